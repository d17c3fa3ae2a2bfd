#pragma once

// What a run of the set-up and loop programs leaves that anyone can see, for tests that run one
// program two ways (a faster path and the general one it must agree with) and compare.

#include "support/runnerhost.h"

#include "language/runstate.h"

#include <QStringList>

#include <bit>
#include <functional>

struct tUdfald {
    QStringList variable;  // name, kind and number of every program variable
    QStringList soejler;   // name and rows of every program column
    QStringList log;
    QStringList viste;
    QString markeret;  // the line selected for a run error
    int slip = 0;
    Word stak = 0;

};

inline QString UdfaldTal(double x)
{
    return QString::number(x, 'g', 17);
}

// Runs the programs (at most 3 passes of the loop program); klargoer may prepare the runner
// first (a hook at the yields, say).
inline tUdfald KoerUdfald(const char* klar, const char* lokke,
                          const std::function<void(tRunnerTest&)>& klargoer = {})
{
    tUdfald u;
    tRunnerTest t;
    if (klargoer)
        klargoer(t);
    t.Koer(QString::fromUtf8(klar), QString::fromUtf8(lokke), 3);
    for (Word i = 0; i < t.Runner->NumKLs(); ++i) {
        top_Loekk* v = t.Runner->GetKLvar(i);
        if (v != nullptr)
            u.variable << v->GetNavn() + QLatin1Char(' ') + QString::number(v->GetVali()) + QLatin1Char(' ') +
                              UdfaldTal(v->GetVaerdi(0));
    }
    for (Word i = 0; i < t.Runner->NumKlSjl(); ++i) {
        Top_LoekkSjl* s = t.Runner->GetKLSjl(i);
        if (s == nullptr)
            continue;
        QString linje = s->GetNavn();
        for (Integer r = 0; r <= s->SidsteNr() && r < 50; ++r)
            linje += QLatin1Char(' ') + QString::number(s->Goergyldig(Word(r))) + QLatin1Char(':') +
                     UdfaldTal(s->GetVaerdi(Word(r)));
        // Every row beyond them, as one fingerprint of their kinds and bit patterns.
        if (s->SidsteNr() >= 50) {
            quint64 h = 14695981039346656037ULL;
            for (Integer r = 50; r <= s->SidsteNr(); ++r) {
                h = (h ^ s->Goergyldig(Word(r))) * 1099511628211ULL;
                h = (h ^ std::bit_cast<quint64>(s->GetVaerdi(Word(r)))) * 1099511628211ULL;
            }
            linje += QStringLiteral(" .. %1 rows, %2").arg(s->SidsteNr() + 1).arg(h, 16, 16, QLatin1Char('0'));
        }
        u.soejler << linje;
    }
    u.log = t.Vaert.Log;
    u.viste = t.Vaert.Viste;
    u.markeret = tRunnerTest::Markeret(t.Vaert.Klar) + QLatin1Char('|') + tRunnerTest::Markeret(t.Vaert.Lokke);
    u.slip = t.Vaert.Slip;
    u.stak = KLStak != nullptr ? KLStak->Cnt() : 0;
    return u;
}

// Preparations of the runner for KoerUdfald: at every yield the program variable navn grows by
// 1; Stop is clicked at yield n.
inline std::function<void(tRunnerTest&)> OegVedSlip(const QString& navn)
{
    return [navn](tRunnerTest& t) {
        t.Vaert.VedSlip = [&t, navn] {
            if (top_Loekk* v = t.Var(navn))
                v->GemVaerdi(v->Vaerdi0() + 1);
        };
    };
}
inline std::function<void(tRunnerTest&)> StopVedSlip(int n)
{
    return [n](tRunnerTest& t) {
        t.Vaert.VedSlip = [&t, n] {
            if (t.Vaert.Slip == n)
                t.Runner->StopLoekken();
        };
    };
}

// A part of an outcome as Forskelle shows it.
inline QString Vist(const QStringList& l) { return l.join(QStringLiteral(" / ")); }
inline QString Vist(const QString& s) { return s; }
inline QString Vist(int n) { return QString::number(n); }
inline QString Vist(Word n) { return QString::number(n); }

// The parts in which two outcomes differ, each with both values; empty when they agree.
inline QStringList Forskelle(const tUdfald& a, const tUdfald& b)
{
    QStringList f;
    const auto del = [&f](const char* navn, const auto& x, const auto& y) {
        if (!(x == y))
            f << QStringLiteral("%1: %2 | %3").arg(QLatin1String(navn), Vist(x), Vist(y));
    };
    del("variable", a.variable, b.variable);
    del("soejler", a.soejler, b.soejler);
    del("log", a.log, b.log);
    del("viste", a.viste, b.viste);
    del("markeret", a.markeret, b.markeret);
    del("slip", a.slip, b.slip);
    del("stak", a.stak, b.stak);
    return f;
}
