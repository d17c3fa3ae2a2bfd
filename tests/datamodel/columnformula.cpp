// Column formulas: the four forms, the edges that decide whether a column is single-valued,
// row-wise or recursive, recursive columns with their iteration limit and stop condition, the
// refusal of texts that cannot be installed, and column-function columns.

#include "support/standin_document.h"
#include "support/standin_tables.h"

#include "engine/expr/emitter.h"
#include "datamodel/columnformula.h"
#include "datamodel/recalcstate.h"
#include "datamodel/rowformula.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/updatequeues.h"
#include "datamodel/valuerow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double Ingen = std::numeric_limits<double>::quiet_NaN();

// A column that counts its whole-column repaints.
class tTegneSoejle : public Top_Soejll {
public:
    void gentegn() override { ++FGentegnet; }
    int FGentegnet = 0;
};

class ColumnFormulas : public ::testing::Test {
protected:
    tStandInDokument doc;

    ~ColumnFormulas() override { ColumnIterMax = ColumnIterMaxAtStart; }

    tTegneSoejle* Sjl(const QString& navn, std::initializer_list<const char*> celler = {})
    {
        return NySoejle<tTegneSoejle>(doc, navn, celler);
    }
    // A column 1, 2, ..., n.
    tTegneSoejle* Raekkefoelge(const QString& navn, int n)
    {
        tTegneSoejle* s = Sjl(navn);
        for (int i = 0; i < n; ++i)
            s->PutTal(Word(i), i + 1);
        return s;
    }
    Top_enkell* Vaerdi(const QString& navn, double v)
    {
        auto* r = new Top_enkell;
        doc.Tilfoej(r);
        Word err = 0;
        r->SetNameOrFunc(navn, err);
        r->PutTal(v);
        return r;
    }
    // Types the expression field as the table does; the error number, with select the position.
    static Word Formel(Top_Soejll* s, const QString& mr, Integer* select = nullptr)
    {
        Integer sel = -1;
        Word err = 99;
        s->PutHData(tb_udtryk, mr, sel, err);
        if (select != nullptr)
            *select = sel;
        return err;
    }
    static double Tal(Top_Soejll* s, Word r)
    {
        double v = 0;
        return s->GetNumOk(r, v) ? v : Ingen;
    }
    // Rows 0 to the last, texts and kinds as NaN.
    static std::vector<double> Raekker(Top_Soejll* s)
    {
        std::vector<double> v;
        for (Integer r = 0; r <= s->SidsteNr(); ++r)
            v.push_back(Tal(s, Word(r)));
        return v;
    }
    static int AntalForaeldre(Top_Soejll* s) { return s->ForaelderLen(); }
};

// Compares rows that may hold NaN for "no number".
::testing::AssertionResult SammeRaekker(const std::vector<double>& fik, const std::vector<double>& ventet)
{
    bool lig = fik.size() == ventet.size();
    for (size_t i = 0; lig && i < fik.size(); ++i)
        lig = (std::isnan(fik[i]) && std::isnan(ventet[i])) || fik[i] == ventet[i];
    if (lig)
        return ::testing::AssertionSuccess();
    auto tekst = [](const std::vector<double>& v) {
        std::string s;
        for (double x : v)
            s += std::to_string(x) + " ";
        return s;
    };
    return ::testing::AssertionFailure() << "got " << tekst(fik) << "expected " << tekst(ventet);
}

// ---- Sequences ----

TEST(Sequences, ValuesAreComputedFromTheStartAndEndWithinRounding)
{
    struct tTilfaelde {
        double s, a, b;
        std::vector<double> ventet;
    };
    const tTilfaelde tilfaelde[] = {
        {0, 0.5, 2, {0, 0.5, 1, 1.5, 2}},
        {0, 0.1, 0.3, {0, 0.1, 0.2, 0.3}},
        {1, 0.7, 0, {1, 0.7, 0.4, 0.1}},  // downwards, stops before passing the end
        {5, 6, 1, {}},                    // the start lies past the end already
        {0.1, 0.2, 1, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
    };
    for (const tTilfaelde& t : tilfaelde) {
        std::vector<double> ud;
        EXPECT_TRUE(SekvensVaerdierOk(t.s, t.a, t.b, ud)) << t.s << ", " << t.a << " .. " << t.b;
        ASSERT_EQ(ud.size(), t.ventet.size()) << t.s << ", " << t.a << " .. " << t.b;
        for (size_t i = 0; i < ud.size(); ++i)
            EXPECT_NEAR(ud[i], t.ventet[i], 1e-12) << t.s << ", " << t.a << " .. " << t.b;
        // The last value is the end itself when it reaches it.
        if (!ud.empty() && std::fabs(t.ventet.back() - t.b) < 1e-12) {
            EXPECT_EQ(ud.back(), t.b);
        }
    }
    std::vector<double> ud;
    EXPECT_TRUE(SekvensVaerdierOk(0, 1, 1e9, ud));
    EXPECT_EQ(ud.size(), size_t(MaxSekvensRaekker));
    EXPECT_EQ(ud.back(), 15999);
    EXPECT_FALSE(SekvensVaerdierOk(2, 2, 5, ud));           // no step
    EXPECT_FALSE(SekvensVaerdierOk(-1e308, 1e308, 0, ud));  // the step overflows
    EXPECT_TRUE(ud.empty());
}

TEST(Sequences, TheTextIsSplitOutsideParentheses)
{
    tSoejleFormelDele f = DelSoejleFormel("0, 0.5 .. 2");
    EXPECT_EQ(f.form, tSoejleFormelDele::tForm::Sekvens);
    EXPECT_EQ(f.start, 0);
    EXPECT_EQ(f.fra, 0.5);
    EXPECT_EQ(f.til, 2);

    f = DelSoejleFormel("1, max(2, 3), x~ + f(1, 2)");
    EXPECT_EQ(f.form, tSoejleFormelDele::tForm::Udtryk);
    EXPECT_EQ(f.ledende, (std::vector<QString>{"1", " max(2, 3)"}));
    EXPECT_EQ(f.rest, " x~ + f(1, 2)");
    EXPECT_EQ(f.restStart, 13);

    // A closing parenthesis without its opening one ends the splitting.
    f = DelSoejleFormel("1), 2, 3");
    EXPECT_TRUE(f.ledende.empty());
    EXPECT_EQ(DelSoejleFormel("sort(x, 1)").form, tSoejleFormelDele::tForm::SjlFunktion);
}

TEST_F(ColumnFormulas, ASequenceGivesTypedRowsAndNoFormula)
{
    tTegneSoejle* y = Sjl("y", {"7", "7", "7", "7", "7", "7", "7"});
    EXPECT_EQ(Formel(y, "0, 0.5 .. 2"), 0);
    EXPECT_TRUE(SammeRaekker(Raekker(y), {0, 0.5, 1, 1.5, 2}));
    EXPECT_FALSE(y->Harformel());
    EXPECT_EQ(y->Udtryk(), "0, 0.5 .. 2");
    EXPECT_FALSE(y->EditNOk(1));

    // A new sequence replaces every row; the end is the one typed.
    EXPECT_EQ(Formel(y, "0, 0.1 .. 0.3"), 0);
    EXPECT_EQ(Raekker(y), (std::vector<double>{0, 0.1, 0.2, 0.3}));
}

TEST_F(ColumnFormulas, ASequenceIsInTheColumnsUnit)
{
    tTegneSoejle* y = Sjl("y");
    y->SetEnhed("km");
    ASSERT_EQ(y->FEnhedsFaktor, 1000);
    EXPECT_EQ(Formel(y, "1, 2 .. 3"), 0);
    EXPECT_EQ(Raekker(y), (std::vector<double>{1000, 2000, 3000}));
}

// ---- Refused texts ----

TEST_F(ColumnFormulas, ARefusedTextLeavesRowsEdgesAndCodeAsTheyWere)
{
    tTegneSoejle* x = Raekkefoelge("x", 4);
    tTegneSoejle* y = Sjl("y");
    ASSERT_EQ(Formel(y, "x*10"), 0);
    const std::vector<double> foer = Raekker(y);
    ASSERT_EQ(foer, (std::vector<double>{10, 20, 30, 40}));
    const int foraeldre = AntalForaeldre(y);
    // A sequence from -10^308 through 10^308: its step overflows.
    const QString enorm = "1" + QString(308, QChar(u'0'));
    const QByteArray overloeb = ("-" + enorm + ", " + enorm + " .. 0").toUtf8();
    struct tTilfaelde {
        const char* tekst;
        Word fejl;
        Integer select;
    };
    const tTilfaelde tilfaelde[] = {
        {overloeb.constData(), 2, 0},
        {"0, 0 .. 2", 2, 0},                                            // no step
        {"1, 2+*3, x~*2", 2, 6},                                        // a cell formula fails
        {"1, , x~", 2, 0},                                              // an empty leading part
        {"1, 2, x~ *", 2, 0},                                           // the expression fails
        {"sort(x)", 3, 0},                                               // the call fails
    };
    for (const tTilfaelde& t : tilfaelde) {
        Integer select = -1;
        const Word fejl = Formel(y, QString::fromUtf8(t.tekst), &select);
        EXPECT_EQ(fejl, t.fejl) << t.tekst;
        if (t.select != 0) {
            EXPECT_EQ(select, t.select) << t.tekst;
        }
        EXPECT_EQ(UdtrFejlNr(), t.fejl) << t.tekst;
        EXPECT_EQ(Raekker(y), foer) << t.tekst;
        EXPECT_EQ(y->Udtryk(), "x*10") << t.tekst;
        EXPECT_TRUE(y->Harformel());
        EXPECT_EQ(AntalForaeldre(y), foraeldre) << t.tekst;
    }
    // Still computed from x; and a valid text after a refusal reports no error.
    x->PutTal(0, 5);
    EXPECT_EQ(Tal(y, 0), 50);
    EXPECT_EQ(Formel(y, "0, 1 .. 2"), 0);
    EXPECT_EQ(UdtrFejlNr(), 0);
    EXPECT_EQ(Raekker(y), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(doc.AntalPladsholdere(), 0);
}

TEST_F(ColumnFormulas, TheErrorPositionIsInTheWholeText)
{
    tTegneSoejle* y = Sjl("y");
    Integer select = 0;
    EXPECT_EQ(Formel(y, "1, 2, 3 + )", &select), 2);
    EXPECT_EQ(select, 11);
}

TEST_F(ColumnFormulas, AFormulaWaitingForANameIsInstalled)
{
    tTegneSoejle* y = Sjl("y");
    EXPECT_EQ(Formel(y, "1, q~ + 1"), 0);
    EXPECT_EQ(y->Udtryk(), "1, q~ + 1");
    EXPECT_EQ(doc.AntalPladsholdere(), 1);
    EXPECT_EQ(y->Goergyldig(1), va_na);
    // Defining the name sets the column up again; it now reads the rows of q, shifted by one.
    Sjl("q", {"5", "6", "7"});
    EXPECT_EQ(doc.AntalPladsholdere(), 0);
    EXPECT_EQ(Raekker(y), (std::vector<double>{1, 6, 7, 8}));
}

// ---- Row-wise and single-valued columns ----

TEST_F(ColumnFormulas, ARowWiseFormulaFollowsTheRowsOfItsColumn)
{
    tTegneSoejle* x = Raekkefoelge("x", 10);
    tTegneSoejle* y = Sjl("y");
    EXPECT_EQ(Formel(y, "x*2"), 0);
    EXPECT_FALSE(y->FEnkSoejll);
    EXPECT_EQ(Raekker(y), (std::vector<double>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));

    // Deleting row 3 of x moves the later rows up, and y follows; its last row has no x left.
    x->Sletfelter(3, 1);
    EXPECT_TRUE(SammeRaekker(Raekker(y), {2, 4, 6, 10, 12, 14, 16, 18, 20, Ingen}));
    EXPECT_EQ(y->GetVali(9), va_na);
    // A new row of x gives y a new row.
    x->PutTal(9, 100);
    x->PutTal(10, 200);
    EXPECT_EQ(Tal(y, 9), 200);
    EXPECT_EQ(Tal(y, 10), 400);
}

TEST_F(ColumnFormulas, ASingleValueColumnStandsForEveryRowUntilItReadsRows)
{
    Raekkefoelge("x", 3);
    tTegneSoejle* y = Sjl("y");
    EXPECT_EQ(Formel(y, "3.5"), 0);
    EXPECT_TRUE(y->FEnkSoejll);
    EXPECT_EQ(y->SidsteNr(), 0);
    EXPECT_EQ(Tal(y, 500), 3.5);
    QString info;
    y->GetInfoMR(77, info);
    EXPECT_EQ(info, "3.5");

    // A column reading y row by row sees the one value in each of its rows.
    tTegneSoejle* z = Sjl("z");
    EXPECT_EQ(Formel(z, "y + x"), 0);
    EXPECT_EQ(Raekker(z), (std::vector<double>{4.5, 5.5, 6.5}));

    // y becomes row-wise: z binds again and reads y's rows; y repaints as a whole.
    EXPECT_EQ(Formel(y, "x*10"), 0);
    EXPECT_FALSE(y->FEnkSoejll);
    EXPECT_EQ(y->FGentegnet, 1);
    EXPECT_EQ(Raekker(z), (std::vector<double>{11, 22, 33}));
}

TEST_F(ColumnFormulas, ValuesRowsOfColumnsAndStatisticsReachTheRowsThatReadThem)
{
    tTegneSoejle* x = Raekkefoelge("x", 4);
    Top_enkell* a = Vaerdi("a", 10);
    tTegneSoejle* y = Sjl("y");
    EXPECT_EQ(Formel(y, "x*a + x[3]"), 0);
    EXPECT_EQ(Raekker(y), (std::vector<double>{14, 24, 34, 44}));
    a->PutTal(100);
    EXPECT_EQ(Raekker(y), (std::vector<double>{104, 204, 304, 404}));
    x->PutTal(3, 5);
    EXPECT_EQ(Raekker(y), (std::vector<double>{105, 205, 305, 505}));

    // x - mean(x) follows every change of x.
    tTegneSoejle* z = Sjl("z");
    EXPECT_EQ(Formel(z, "x - mean(x)"), 0);
    EXPECT_EQ(Raekker(z), (std::vector<double>{-1.75, -0.75, 0.25, 2.25}));
    x->PutTal(0, 9);
    EXPECT_EQ(Raekker(z), (std::vector<double>{4.25, -2.75, -1.75, 0.25}));
    x->Sletfelter(0, 1);
    ASSERT_EQ(z->SidsteNr(), 3);
    EXPECT_NEAR(Tal(z, 0), 2 - 10.0 / 3, 1e-12);
    EXPECT_NEAR(Tal(z, 2), 5 - 10.0 / 3, 1e-12);
    EXPECT_EQ(z->GetVali(3), va_na);
}

// ---- Leading parts ----

TEST_F(ColumnFormulas, LeadingPartsAreTypedValuesOrCellFormulas)
{
    Top_enkell* a = Vaerdi("a", 3);
    tTegneSoejle* y = Sjl("y");
    EXPECT_EQ(Formel(y, "a*2, 10, y~ + 1"), 0);
    EXPECT_EQ(y->FDirNiv, 2);
    // The iterations count from the first row computed from the row before.
    EXPECT_EQ(y->SidsteNr(), ColumnIterMax);
    EXPECT_EQ(Tal(y, 0), 6);
    EXPECT_EQ(Tal(y, 1), 10);
    EXPECT_EQ(Tal(y, 2), 11);
    EXPECT_FALSE(y->EditNOk(0));
    EXPECT_FALSE(y->EditNOk(1));
    // The cell formula follows its value.
    a->PutTal(4);
    EXPECT_EQ(Tal(y, 0), 8);
    // A new formula drops the cell formula (the column's only Hformel parent).
    EXPECT_EQ(Formel(y, "5"), 0);
    EXPECT_EQ(AntalForaeldre(y), 0);
    EXPECT_EQ(Tal(y, 40), 5);
    a->PutTal(1);
    EXPECT_EQ(Tal(y, 0), 5);
}

// ---- Recursive columns ----

TEST_F(ColumnFormulas, FibonacciFromTwoLeadingValues)
{
    tTegneSoejle* x = Sjl("x");
    EXPECT_EQ(Formel(x, "1, 1, x~ + x~~"), 0);
    EXPECT_TRUE(x->FTildeformel);
    EXPECT_TRUE(x->FRekursivOk);
    EXPECT_EQ(x->FtildeNiv, 2);
    EXPECT_EQ(Tal(x, 10), 89);
    EXPECT_FALSE(x->EditNOk(0));
}

TEST_F(ColumnFormulas, ARecursiveColumnStopsAtTheIterationLimit)
{
    ASSERT_EQ(ColumnIterMax, 150);
    tTegneSoejle* x = Sjl("x");
    EXPECT_EQ(Formel(x, "1, x~ * 2"), 0);
    EXPECT_EQ(x->SidsteNr(), 150);
    EXPECT_EQ(Tal(x, 150), std::ldexp(1.0, 150));
    EXPECT_EQ(x->Goergyldig(151), va_na);

    // The start value changes every row.
    x->PutTal(0, 3);
    EXPECT_EQ(Tal(x, 150), 3 * std::ldexp(1.0, 150));

    // A raised limit takes effect when the column is computed again.
    ColumnIterMax = 300;
    EXPECT_EQ(Formel(x, "1, x~ * 2 + 0"), 0);
    EXPECT_EQ(x->SidsteNr(), 300);
    EXPECT_EQ(Tal(x, 300), std::ldexp(1.0, 300));
}

TEST_F(ColumnFormulas, TheStopConditionEndsARecursiveColumn)
{
    tTegneSoejle* x = Sjl("x");
    auto* stop = new top_SFormell;
    stop->FSlags = plott;
    doc.Tilfoej(stop);
    stop->SetUdtryk("x > 100");
    StopBetingelse = stop;
    EXPECT_EQ(Formel(x, "1, x~ * 2"), 0);
    EXPECT_EQ(StopBetingelse, stop);
    std::vector<double> r = Raekker(x);
    r.resize(9);
    EXPECT_TRUE(SammeRaekker(r, {1, 2, 4, 8, 16, 32, 64, 128, Ingen}));
    EXPECT_EQ(x->GetVali(8), va_na);
    EXPECT_EQ(x->GetVali(20), va_na);
    StopBetingelse = nullptr;
}

TEST_F(ColumnFormulas, ATildeOfAnotherColumnIsNotRecursiveAndNotCut)
{
    tTegneSoejle* x = Raekkefoelge("x", 400);
    tTegneSoejle* y = Sjl("y");
    EXPECT_EQ(Formel(y, "x~"), 0);
    EXPECT_TRUE(y->FTildeformel);
    EXPECT_FALSE(y->FRekursivOk);
    EXPECT_TRUE(y->EditNOk(0));   // the start value
    EXPECT_FALSE(y->EditNOk(1));
    EXPECT_EQ(y->SidsteNr(), 400);
    EXPECT_EQ(y->Goergyldig(0), va_na);
    EXPECT_EQ(Tal(y, 1), 1);
    EXPECT_EQ(Tal(y, 399), 399);
    EXPECT_EQ(Tal(y, 400), 400);
    x->PutTal(200, -1);
    EXPECT_EQ(Tal(y, 201), -1);
}

TEST_F(ColumnFormulas, ATildeFartherThanTheRowLimitIsRefused)
{
    tTegneSoejle* y = Sjl("y");
    QString mr = "y";
    for (int i = 0; i < MaxRaekke + 1; ++i)
        mr += QChar(u'~');
    EXPECT_EQ(Formel(y, mr), 13);
    EXPECT_FALSE(y->Harformel());
}

// ---- Column functions ----

TEST_F(ColumnFormulas, AColumnFunctionFillsTheColumnOnce)
{
    tTegneSoejle* x = Sjl("x", {"3", "1", "'b", "2", "'a"});
    tTegneSoejle* y = Sjl("y");
    tTegneSoejle* z = Sjl("z");
    EXPECT_EQ(Formel(y, "sort(x, 1)"), 0);
    EXPECT_TRUE(y->FSjlFOk);
    EXPECT_TRUE(SammeRaekker(Raekker(y), {1, 2, 3, Ingen, Ingen}));
    QString t;
    y->GetNData(3, t, 10);
    EXPECT_EQ(t, "a");
    y->GetNData(4, t, 10);
    EXPECT_EQ(t, "b");

    // A row-wise dependant sees every row of the result.
    EXPECT_EQ(Formel(z, "y*10"), 0);
    EXPECT_TRUE(SammeRaekker(Raekker(z), {10, 20, 30, Ingen, Ingen}));
    x->PutTal(0, 0.5);
    EXPECT_TRUE(SammeRaekker(Raekker(y), {0.5, 1, 2, Ingen, Ingen}));
    EXPECT_TRUE(SammeRaekker(Raekker(z), {5, 10, 20, Ingen, Ingen}));

    // When x shrinks the surplus rows go.
    x->Sletfelter(2, 3);
    EXPECT_EQ(Raekker(y), (std::vector<double>{0.5, 1}));
    EXPECT_EQ(Tal(z, 1), 10);
    EXPECT_EQ(z->GetVali(2), va_na);
    EXPECT_EQ(y->FGemSjl, nullptr);
}

TEST_F(ColumnFormulas, AColumnFunctionReadingAColumnRowWiseIsComputedAgainAtOnce)
{
    Sjl("x", {"3", "1", "2"});
    tTegneSoejle* d = Sjl("d", {"1", "5"});
    tTegneSoejle* y = Sjl("y");
    ASSERT_EQ(Formel(y, "sort(x, d)"), 0);  // d's row 0 picks the order
    EXPECT_EQ(Raekker(y), (std::vector<double>{1, 2, 3}));
    d->PutTal(1, 6);  // concerns row 1, which the one call stands for as well
    EXPECT_TRUE(y->GetValPk(0)->IsGyldig());
    d->PutTal(0, 0);
    EXPECT_EQ(Raekker(y), (std::vector<double>{3, 2, 1}));
}

TEST_F(ColumnFormulas, AColumnFunctionWaitingForItsColumnKeepsNoOldResult)
{
    tTegneSoejle* x = Sjl("x", {"3", "1", "2"});
    tTegneSoejle* y = Sjl("y");
    tTegneSoejle* z = Sjl("z");
    ASSERT_EQ(Formel(y, "sort(x, 0)"), 0);
    ASSERT_EQ(Formel(z, "y + 1"), 0);
    EXPECT_EQ(Raekker(y), (std::vector<double>{3, 2, 1}));
    // x gives up its name: y waits for a column x and shows nothing of the old result.
    Integer select = 0;
    Word err = 0;
    x->PutHData(tb_navn, "x2", select, err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(y->Udtryk(), "sort(x, 0)");
    for (Word r = 0; r < 3; ++r)
        EXPECT_EQ(y->GetVali(r), va_na) << r;
    EXPECT_TRUE(SammeRaekker(Raekker(z), {Ingen, Ingen, Ingen}));
    EXPECT_EQ(doc.AntalPladsholdere(), 1);
    // A column of that name comes.
    Sjl("x", {"5", "7"});
    EXPECT_EQ(Raekker(y), (std::vector<double>{7, 5}));
    EXPECT_TRUE(SammeRaekker(Raekker(z), {8, 6, Ingen}));
}

TEST_F(ColumnFormulas, FiveNumberSummaryAndALinearSystem)
{
    tTegneSoejle* x = Sjl("x", {"5", "1", "4", "2", "3"});
    tTegneSoejle* s = Sjl("s");
    EXPECT_EQ(Formel(s, "box5stat(x)"), 0);
    EXPECT_EQ(s->SidsteNr(), 4);
    EXPECT_EQ(Raekker(s), (std::vector<double>{1, 1.5, 3, 4.5, 5}));
    // Too few numbers: the function fails and leaves no rows of its own.
    x->Sletfelter(3, 2);
    EXPECT_EQ(s->GetVali(0), va_ukendt);

    // 2a + b = 5, a + 3b = 10 (the matrix column after column).
    tTegneSoejle* A = Sjl("A", {"2", "1", "1", "3"});
    Sjl("b", {"5", "10"});
    tTegneSoejle* l = Sjl("l");
    EXPECT_EQ(Formel(l, "lineq(A, b)"), 0);
    ASSERT_EQ(l->SidsteNr(), 1);
    EXPECT_NEAR(Tal(l, 0), 1, 1e-12);
    EXPECT_NEAR(Tal(l, 1), 3, 1e-12);

    // A matrix with a row of zeros: the function fails, row 0 shows the failure and the rest
    // have no value.
    A->PutTal(0, 0);
    A->PutTal(2, 0);
    EXPECT_EQ(l->GetVali(0), va_ukendt);
    EXPECT_EQ(l->GetVali(1), va_na);
}

}  // namespace
