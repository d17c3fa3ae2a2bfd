#pragma once

// The runner test host with what the tests of assignments read: the parser message shown last
// and where the set-up program field selects it, the kinds of program variables and the rows of
// program columns.

#include "support/runnerhost.h"

#include <gtest/gtest.h>

#include <ostream>

class tAssignTest : public tRunnerTest {
public:
    // The parser message shown last (0: the last text shown is none).
    int VistFejl() const
    {
        for (int k = 1; k <= kle_Ukendt; ++k)
            if (SidsteTekst() == KLParserFejlVisning(tKlE_nr(k)))
                return k;
        return KLe_null;
    }
    // Where the set-up program field's selection starts: its line and 0-based column.
    Word FejlLinje() const { return Vaert.Klar.MarkLinje; }
    Word FejlKolonne() const { return Vaert.Klar.MarkKolonne; }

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
};

// A set-up program that does not parse: the parser message it shows and where the program field
// selects it (line and 0-based column).
struct tParseFejl {
    const char* tekst;
    tKlE_nr fejl;
    Word linje;
    Word kolonne;
};

inline void PrintTo(const tParseFejl& t, std::ostream* os)
{
    *os << t.tekst;
}

// Klargør on the text shows its message in the status field and selects its place.
inline void ForventParseFejl(const tParseFejl& t)
{
    tAssignTest p;
    p.Klargoer(QString::fromUtf8(t.tekst));
    EXPECT_EQ(p.VistFejl(), t.fejl);
    EXPECT_EQ(p.FejlLinje(), t.linje);
    EXPECT_EQ(p.FejlKolonne(), t.kolonne);
    EXPECT_EQ(p.SidsteTekst(), KLParserFejlVisning(t.fejl));
}
