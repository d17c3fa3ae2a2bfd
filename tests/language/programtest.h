#pragma once

// A set-up and a loop program run by the real runner, for tests that drive the language through
// program texts: a window stand-in that records the status texts and the shown values, and a
// document stand-in whose name lookups see the runner's program objects (as the main window's
// do), so that names are handed over between the tables and the programs as in the application.

#include "datamodel/programcolumn.h"
#include "datamodel/recalcstate.h"
#include "datamodel/userfunction.h"
#include "datamodel/programobjects.h"
#include "language/klokke.h"
#include "language/qe3memo.h"
#include "support/standin_document.h"

#include <QStringList>
#include <QTextBlock>

#include <cmath>
#include <memory>

class tProgramDokument : public tStandInDokument {
public:
    ~tProgramDokument() override { Luk(); }

    top_Klokke* Runner = nullptr;

    bool FindKL(const QString& MR, top_datt*& aVar) override
    {
        aVar = Runner != nullptr ? Runner->FindKL(MR) : nullptr;
        return aVar != nullptr;
    }
    bool FindKLSjl(const QString& MR, top_datt*& aVar) override
    {
        aVar = Runner != nullptr ? Runner->FindKLSjl(MR) : nullptr;
        return aVar != nullptr;
    }
    bool FindKLFunc(const QString& MR, top_datt*& aVar) override
    {
        aVar = Runner != nullptr ? Runner->FindKlFunc(MR) : nullptr;
        return aVar != nullptr;
    }
    bool FindKLProc(const QString& MR, top_datt*& aVar) override
    {
        aVar = Runner != nullptr ? Runner->FindKlProc(MR) : nullptr;
        return aVar != nullptr;
    }
};

class tProgramVaert : public tKlokkeHost {
public:
    tQe3Memo Klar{nullptr};
    tQe3Memo Lokke{nullptr};
    QStringList Tekster;  // the third status field, in order
    QStringList Viste;    // the texts of the value dialog, in order

    tQe3Memo* KlarFelt() const override { return const_cast<tQe3Memo*>(&Klar); }
    tQe3Memo* LokkeFelt() const override { return const_cast<tQe3Memo*>(&Lokke); }
    void ToggleStop(bool) override {}
    void ToggleReady(bool) override {}
    void ToggleRun(bool) override {}
    void TestRunReady() override {}
    void SetFejlText(const QString& s) override { Tekster << s; }
    void SetFejlNr(Word) override {}
    void DoProcessMessages() override {}
    Word PaintWaitingTicks() const override { return 0; }
    void ServePaintQueue() override {}
    bool ShowValueOK(const QString&, const QString& lUdtryk) override
    {
        Viste << lUdtryk;
        return true;
    }
};

// The document, the window and the runner, made and freed in the order of the application.
class tProgramTest {
public:
    tProgramTest() : Runner(std::make_unique<top_Klokke>(&Vaert, nullptr)) { Dok.Runner = Runner.get(); }
    ~tProgramTest()
    {
        Runner.reset();
        Dok.Runner = nullptr;
    }

    tProgramDokument Dok;
    tProgramVaert Vaert;
    std::unique_ptr<top_Klokke> Runner;

    // Klargør with this set-up program (and loop program).
    void Klargoer(const QString& klar, const QString& lokke = QString())
    {
        SaetTekst(Vaert.Klar, klar);
        SaetTekst(Vaert.Lokke, lokke);
        Runner->RunReady();
    }
    // Kør with this loop program, after the set-up program klar; maxPas passes at most.
    void Koer(const QString& klar, const QString& lokke, Word maxPas)
    {
        LoopMax = maxPas;
        SaetTekst(Vaert.Klar, klar);
        SaetTekst(Vaert.Lokke, lokke);
        Runner->RunLoekke();
    }

    // The parser message shown last (0: the last text shown is none).
    int Fejl() const
    {
        for (int k = 1; k <= kle_Ukendt; ++k)
            if (SidsteTekst() == KLParserFejlVisning(tKlE_nr(k)))
                return k;
        return KLe_null;
    }
    // Where the set-up program field selects a parse error: its line and 0-based column.
    Word FejlLinje() const { return Word(Vaert.Klar.document()->findBlock(MarkeringStart()).blockNumber()); }
    Word FejlKolonne() const
    {
        return Word(MarkeringStart() - Vaert.Klar.document()->findBlock(MarkeringStart()).position());
    }
    QString SidsteTekst() const { return Vaert.Tekster.isEmpty() ? QString() : Vaert.Tekster.last(); }

    top_Loekk* Var(const QString& navn) const { return Runner->FindKL(navn); }
    // The number of a program variable; NaN when it has none (or does not exist).
    double Tal(const QString& navn) const
    {
        top_Loekk* v = Var(navn);
        double x = 0;
        return v != nullptr && v->LoekkTalOk(x) ? x : std::nan("");
    }
    tValiditet Vali(const QString& navn) const
    {
        top_Loekk* v = Var(navn);
        return v != nullptr ? v->GetVali() : va_ukendt;
    }
    Top_LoekkSjl* Sjl(const QString& navn) const { return Runner->FindKLSjl(navn); }
    // Row r of a program column; NaN for an empty row or a missing column.
    double Raekke(const QString& navn, Word r) const
    {
        Top_LoekkSjl* s = Sjl(navn);
        double x = 0;
        return s != nullptr && s->GetTalok(r, x) ? x : std::nan("");
    }

private:
    int MarkeringStart() const { return Vaert.Klar.textCursor().selectionStart(); }
    static void SaetTekst(tQe3Memo& felt, const QString& tekst)
    {
        felt.setPlainText(tekst);
        felt.FTextModified = true;
    }
};
