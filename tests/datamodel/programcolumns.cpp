// Program columns: rows of numbers, texts and kinds of their own, clearing, the dependants of a
// row, and the reference to a table column of the same name (read, written and cleared through,
// handed over when the table column takes the name, given back when it leaves it or goes); the
// elements that the evaluator's thin runs read themselves.

#include "support/exprnavne.h"
#include "support/standin_document.h"
#include "support/standin_tables.h"

#include "datamodel/programcolumn.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/valuerow.h"
#include "engine/expr/evaluator.h"
#include "engine/numlib/guarded.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace {

class ProgramColumns : public ::testing::Test {
protected:
    tStandInDokument doc;

    Top_LoekkSjl* KLSjl(const QString& navn)
    {
        auto* p = new Top_LoekkSjl;
        doc.TilfoejKLSjl(p);
        p->SetNavn(navn);
        return p;
    }
    Top_enkell* Raekke(const QString& udtryk)
    {
        auto* r = new Top_enkell;
        doc.Tilfoej(r);
        Integer select = 0;
        Word err = 0;
        r->PutData(tb_udtryk, udtryk, select, err);
        EXPECT_EQ(err, 0) << udtryk.toStdString();
        return r;
    }
    static double Tal(Top_Beregnn* r)
    {
        double v = 0;
        return r->GetNumOk(0, v) ? v : -1e300;
    }
    static QString Celle(Top_Soejll* s, Word r)
    {
        QString mr = QStringLiteral("?");
        s->GetNData(r, mr, 12);
        return mr;
    }
    static double Raek(Top_LoekkSjl* p, Word r)
    {
        double v = 0;
        return p->GetTalok(r, v) ? v : -1e300;
    }
};

TEST_F(ProgramColumns, RowsHoldNumbersTextsAndKinds)
{
    Top_LoekkSjl* p = KLSjl("p");
    EXPECT_EQ(p->SidsteNr(), -1);
    EXPECT_TRUE(p->NoValues());
    EXPECT_EQ(p->Goergyldig(HeleRaekker), va_tal);  // the whole column, even empty
    EXPECT_EQ(p->Goergyldig(0), va_tom);

    p->SetVaerdi(2, 7.5);
    p->setText(3, "abc");
    p->SetValiditet(4, va_na);
    EXPECT_EQ(p->SidsteNr(), 4);
    EXPECT_FALSE(p->NoValues());
    EXPECT_EQ(p->GetVali(0), va_tom);  // rows below stay absent
    EXPECT_EQ(Raek(p, 2), 7.5);
    EXPECT_EQ(p->GetVaerdi(2), 7.5);
    EXPECT_EQ(p->Goergyldig(2), va_tal);
    QString t;
    EXPECT_TRUE(p->GetTxtOk(3, t));
    EXPECT_EQ(t, "abc");
    EXPECT_FALSE(p->GetTxtOk(2, t));
    EXPECT_EQ(p->Goergyldig(3), va_tekst);
    EXPECT_EQ(p->Goergyldig(4), va_na);
    double v = 1;
    EXPECT_FALSE(p->GetVaerdiOk(9, v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(p->GetVaerdi(SelvAdresse), ObjektTilTal(p));
    EXPECT_EQ(p->GetVaerdi(HeleRaekker), ObjektTilTal(p));

    // No row beyond the last a column has.
    p->SetVaerdi(MaxRaekke + 1, 1);
    EXPECT_EQ(p->SidsteNr(), 4);
}

TEST_F(ProgramColumns, ClearingRowsCutsAtTheEndAndAnnouncesNothing)
{
    Top_LoekkSjl* p = KLSjl("p");
    for (Word r = 0; r < 6; ++r)
        p->SetVaerdi(r, r);
    p->Rydfelter(4, 100);
    EXPECT_EQ(p->SidsteNr(), 3);
    p->Rydfelter(1, 2);
    EXPECT_EQ(p->GetVali(1), va_tom);
    EXPECT_EQ(p->GetVali(2), va_tom);
    EXPECT_EQ(Raek(p, 3), 3);
    p->Rydfelter(9, 1);  // beyond the end: nothing
    p->Rydfelter(0, 0);
    EXPECT_EQ(Raek(p, 0), 0);
    p->RydAlle();
    EXPECT_EQ(p->SidsteNr(), -1);
}

TEST_F(ProgramColumns, StoringARowInvalidatesItsDependantsForTheNextUpdate)
{
    Top_LoekkSjl* p = KLSjl("p");
    p->SetVaerdi(2, 1);
    Top_enkell* a = Raekke("p[2]*10");
    Top_enkell* b = Raekke("p[1]");
    EXPECT_EQ(Tal(a), 10);

    p->SetVaerdi(2, 4);
    EXPECT_FALSE(a->GetValPk(0)->IsGyldig());
    EXPECT_TRUE(b->GetValPk(0)->IsGyldig());  // another row: not concerned
    p->Goerfaerdig(2);
    EXPECT_EQ(Tal(a), 40);
}

TEST_F(ProgramColumns, AReferenceReadsWritesAndClearsTheTableColumn)
{
    Top_Soejll* x = NySoejle(doc, "x", {"1", "2", "3", "4", "5", "6", "7", "8"});
    Top_enkell* r3 = Raekke("x[3]");
    Top_LoekkSjl* p = KLSjl("");
    p->SetHenvis(x);
    EXPECT_EQ(p->GetNavn(), "x");
    EXPECT_EQ(p->SidsteNr(), 7);
    EXPECT_EQ(Raek(p, 1), 2);
    EXPECT_EQ(p->GetVaerdi(1), 2);
    EXPECT_EQ(p->Goergyldig(1), va_tal);
    EXPECT_EQ(p->GetVaerdi(SelvAdresse), ObjektTilTal(p));

    // Written through and announced: the table's dependants follow.
    p->SetVaerdi(3, 9);
    EXPECT_EQ(Celle(x, 3), "9");
    EXPECT_EQ(Tal(r3), 9);
    p->setText(0, "abc");
    EXPECT_EQ(Celle(x, 0), "abc");
    QString t;
    EXPECT_TRUE(p->GetTxtOk(0, t));
    EXPECT_EQ(t, "abc");
    p->SetValiditet(1, va_na);
    EXPECT_EQ(x->GetVali(1), va_na);

    p->Rydfelter(2, 5);
    for (Word r = 2; r <= 6; ++r)
        EXPECT_EQ(x->GetVali(r), va_tom) << r;
    EXPECT_EQ(Celle(x, 7), "8");
    EXPECT_FALSE(p->NoValues());
    p->RydAlle();
    EXPECT_EQ(x->SidsteNr(), -1);
    EXPECT_TRUE(p->NoValues());
}

TEST_F(ProgramColumns, AComputedTableColumnRefusesKindsButTakesNumbers)
{
    NySoejle(doc, "a", {"1", "2"});
    Top_Soejll* y = NySoejle(doc, "y");
    Integer select = 0;
    Word err = 0;
    y->PutHData(tb_udtryk, "a*2", select, err);
    ASSERT_EQ(err, 0);
    Top_LoekkSjl* p = KLSjl("");
    p->SetHenvis(y);
    EXPECT_EQ(Raek(p, 1), 4);
    p->SetValiditet(1, va_na);  // the rows of a computed column are not edited
    EXPECT_EQ(y->GetVali(1), va_tal);
}

TEST_F(ProgramColumns, ATableColumnTakingTheNameTakesTheValuesAndGivesThemBack)
{
    Top_LoekkSjl* p = KLSjl("p");
    p->SetVaerdi(0, 10);
    p->SetVaerdi(1, 11);
    Top_Soejll* x = NySoejle(doc, "x");
    Integer select = 0;
    Word err = 99;
    x->PutHData(tb_navn, "p", select, err);
    ASSERT_EQ(err, 0);
    top_datt* h = nullptr;
    ASSERT_TRUE(p->GetHenvisOk(h));
    EXPECT_EQ(h, x);
    EXPECT_EQ(p->GetNavn(), "p");
    EXPECT_EQ(Celle(x, 1), "11");
    top_datt* found = nullptr;
    ASSERT_TRUE(doc.FindKLSjl("p", found));
    EXPECT_EQ(found, p);

    p->SetVaerdi(1, 12);
    EXPECT_EQ(Celle(x, 1), "12");
    x->PutHData(tb_navn, "q", select, err);
    ASSERT_EQ(err, 0);
    EXPECT_FALSE(p->GetHenvisOk(h));
    EXPECT_EQ(p->GetNavn(), "p");
    EXPECT_EQ(Raek(p, 0), 10);
    EXPECT_EQ(Raek(p, 1), 12);
}

TEST_F(ProgramColumns, DeletingTheTableColumnLeavesTheProgramColumnWhole)
{
    Top_Soejll* x = NySoejle(doc, "x", {"1", "2"});
    Top_LoekkSjl* p = KLSjl("");
    p->SetHenvis(x);
    doc.Slet(x);
    top_datt* h = nullptr;
    EXPECT_FALSE(p->GetHenvisOk(h));
    EXPECT_EQ(p->GetNavn(), "x");
    EXPECT_EQ(Raek(p, 1), 2);
    p->SetVaerdi(1, 5);
    EXPECT_EQ(Raek(p, 1), 5);
}

}  // namespace

// The thin runs of the evaluator read an element of a program column's own rows themselves and
// leave every other case to the usual read (the column's SjlTalOk): each run of one value gives,
// bit for bit, the value, status, CalcErr and stack of the usual run, for rows holding numbers
// (zero of both signs, NaN), texts, other kinds or nothing, for rows in the leaves the column has
// at hand and in others, for indexes that are no whole row number or no row at all, for a column
// that refers to a table column, an empty one, a table column and an object that is no column;
// and, for the code that read the last two, when program columns stand in their slots later.
TEST_F(ProgramColumns, AnElementReadByAThinRunIsTheUsualRead)
{
    Top_LoekkSjl* p = KLSjl("p");
    for (Word r = 0; r <= 40; ++r)
        p->SetVaerdi(r, r * 1.25 - 3);
    p->SetVaerdi(3, -0.0);
    p->setText(5, "abc");
    p->SetValiditet(6, va_na);
    p->Rydfelter(7, 1);
    p->SetValiditet(8, va_tom);
    p->SetVaerdi(9, std::numeric_limits<double>::quiet_NaN());
    for (Word r = 100; r <= 140; ++r)
        p->SetVaerdi(r, r / 4.0);
    p->SetVaerdi(16000, 7.5);
    Top_Soejll* x = NySoejle(doc, "x", {"1", "2", "abc", "4"});
    // A column that refers keeps its own rows, which it does not read.
    Top_LoekkSjl* q = KLSjl("");
    for (Word r = 0; r <= 40; ++r)
        q->SetVaerdi(r, 1000 + r);
    q->SetHenvis(x);
    Top_LoekkSjl* e = KLSjl("e");
    Top_enkell* ikke = Raekke("1");

    tTestNavne navne;
    navne.Tal("i", 0);
    navne.Tal("y", 0.5);
    navne.Objekt("p", p);
    navne.Objekt("q", q);
    navne.Objekt("x", x);
    navne.Objekt("e", e);
    navne.Objekt("v", ikke);
    std::vector<tCodeArr> koder;
    for (const char* text : {"p[i]", "p[i]*y + 1", "y - p[i]/2", "p[i] + p[i + 100]", "p[i + 100]*p[i]",
                             "p[p[i] + 4]", "q[i]*y", "x[i] + p[i]", "e[i]", "v[i] + 1", "sqrt(p[i])*y",
                             "when(i > 4, p[i], p[i + 1] - 1)"}) {
        koder.push_back(Kompiler(navne, QString::fromUtf8(text)));
        ASSERT_FALSE(koder.back().IsEmpty()) << text;
        ASSERT_TRUE(KanKoereUdenStak(koder.back())) << text;
    }
    const double inf = std::numeric_limits<double>::infinity();
    const double indekser[] = {0,    1,     2,    3,    5,   6,      7,       8,       9,     16,  31,  32,
                               40,   41,    100,  105,  140, 141,    15999,   16000,   16000.4, 16000.5, 16001,
                               -0.0, -0.1,  -0.5, -1,   2.5, 3.5,    2.4999,  1e10,    -1e10, inf, -inf, 1e-300,
                               std::numeric_limits<double>::quiet_NaN()};
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    const auto sammenlign = [&](const tCodeArr& code) {
        SCOPED_TRACE(KodeTekst(code).toStdString());
        for (const double indeks : indekser) {
            SCOPED_TRACE(indeks);
            navne.navne[0].vaerdi = indeks;
            const std::vector<double> ramme = navne.RammeVaerdier();
            // Each run twice, the leaves at hand as the run before left them.
            for (int gang = 0; gang < 2; ++gang) {
                tStackArr usualStak, vaerdiStak, kodeStak;
                navne.Ramme(usualStak);
                navne.Ramme(vaerdiStak);
                navne.Ramme(kodeStak);
                CalcErr = 5;
                double usual = -1;
                Integer usualErr = -99;
                const bool usualOk = UdregnVaerdierOk(code, usualStak, 0, std::span<double>(&usual, 1), usualErr);
                EXPECT_EQ(usualOk, usualErr == 0);
                double v = -1;
                Integer err = -99;
                EXPECT_EQ(UdregnVaerdiOk(code, vaerdiStak, 0, v, err), usualOk);
                EXPECT_EQ(err, usualErr);
                EXPECT_EQ(bits(v), bits(usualOk ? usual : -1.0));
                err = -99;
                EXPECT_EQ(UdregnKodeOk(code, kodeStak, 0, err), usualOk);
                EXPECT_EQ(err, usualErr);
                if (usualOk) {
                    EXPECT_EQ(bits(kodeStak.Pop()), bits(usual));
                }
                ASSERT_EQ(vaerdiStak.Cnt(), usualStak.Cnt());
                ASSERT_EQ(kodeStak.Cnt(), usualStak.Cnt());
                for (int k = 0; k < usualStak.Cnt(); ++k) {
                    EXPECT_EQ(bits(vaerdiStak.GetDVal(Word(k))), bits(usualStak.GetDVal(Word(k)))) << k;
                    EXPECT_EQ(bits(kodeStak.GetDVal(Word(k))), bits(usualStak.GetDVal(Word(k)))) << k;
                }
                double r = -1;
                err = -99;
                EXPECT_EQ(UdregnRammeOk(code, ramme.data(), r, err), usualOk);
                EXPECT_EQ(err, usualErr);
                EXPECT_EQ(bits(r), bits(usualOk ? usual : -1.0));
                EXPECT_EQ(CalcErr, 5);
            }
        }
    };
    for (const tCodeArr& code : koder)
        sammenlign(code);
    // Code that met the table column and the row, which the thin runs leave to the usual ones
    // from then on, reading program columns in their slots afterwards.
    navne.navne[4].vaerdi = ObjektTilTal(p);
    navne.navne[6].vaerdi = ObjektTilTal(e);
    for (const tCodeArr& code : koder)
        sammenlign(code);
    CalcErr = 0;
}
