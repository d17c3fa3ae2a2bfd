/*
 * Checks the expression compiler from text to finished code, including folding, name lookup, error
 * numbers and positions. A test compiles through Kompiler with the name table navne and compares
 * the array, printed by KodeTekst, with a listing. The table hands out slots in the order names
 * are added and logs each question from the compiler in kald, so both the order and the clearing
 * of that log matter. A failed compilation gives an empty array; its number is read through
 * UdtrFejlNr, which must happen before the next compilation starts.
 */
#include "engine/expr/compiler.h"

#include "engine/expr/codearr.h"
#include "engine/expr/compileerrors.h"
#include "engine/expr/emitter.h"
#include "support/exprnavne.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

namespace {

// A data object whose kind and parameter types are chosen by the test. The type string has one
// letter for each argument of a function.
class tObj : public tDataObjekt {
public:
    tObj(tObjSlags s, QString typer = {}) : mSlags(s), mTyper(std::move(typer)) {}
    tObjSlags GetSlags() const override { return mSlags; }
    QString ParamTyper() const override { return mTyper; }

private:
    tObjSlags mSlags;
    QString mTyper;
};

class Compiler : public ::testing::Test {
protected:
    // The order is part of the tests: it fixes slots 0 to 2, so the next name or running variable
    // gets slot 3.
    Compiler()
    {
        navne.Tal(QStringLiteral("x"), 3);        // slot 0
        navne.Tal(QStringLiteral("y"), 0.5);      // slot 1
        navne.Objekt(QStringLiteral("t"), &sjl);  // slot 2, a table column
    }
    QString Kode(const QString& text) { return KodeTekst(Kompiler(navne, text)); }

    // The table holds the address of this object, so it is declared first and destroyed last.
    tObj sjl{soejll};
    tTestNavne navne;
};

// An expression and its listing, with the constants after the bar. A bracket there is a jump
// record that counts words. In [4 2 1] for when(x>1, 7, 9), the condition with its SpringNul is
// four words, the first value with its Spring two, and the other value one. For integrate, [6 9 7]
// begins with distances from op_Integral itself: the limits start 6 words on and the code
// continues 9 on.
struct tKodeCase {
    const char* text;
    const char* kode;
};

// The code the compiler writes, after folding, as instructions and constants.
TEST_F(Compiler, WritesTheFoldedCodeOfEachExpression)
{
    // Whole numbers from -127 to 127 fit in an instruction, others go to the pool, where equal
    // constants share a place. Chained operands are merged: x-2+3 becomes Add 1 and x/4*2 a
    // multiplication by 0.5. Operand 0 means that the value is on the stack, which is why x^0
    // keeps a separate Heltal 0. In integrate the running variable y gets slot 3 and hides the y
    // in slot 1.
    const tKodeCase cases[] = {
        {"2", "Heltal 2; Slut"},
        {"2.5", "Konst 0; Slut | 2.5"},
        {"-127", "Heltal -127; Slut"},
        {"127", "Heltal 127; Slut"},
        {"128", "Konst 0; Slut | 128"},
        {"-128", "Konst 0; Slut | -128"},
        {"2.5+2.5*x", "Konst 0; Slot 0; Konst 0; Mul 0; Add 0; Slut | 2.5"},
        {"2*3+x", "Slot 0; Add 6; Slut"},
        {"x-2+3", "Slot 0; Add 1; Slut"},
        {"x/4*2", "Slot 0; Konst 0; Mul 0; Slut | 0.5"},
        {"x+3-3", "Slot 0; Slut"},
        {"x*1", "Slot 0; Slut"},
        {"x+0", "Slot 0; Slut"},
        {"x/1", "Slot 0; Slut"},
        {"1*x", "Slot 0; Slut"},
        {"0-x", "Slot 0; Neg; Slut"},
        {"(-1)*x", "Slot 0; Neg; Slut"},
        {"0*x", "Heltal 0; Slut"},
        {"(x+y)*0", "Heltal 0; Slut"},
        {"3+x", "Slot 0; Add 3; Slut"},
        {"3-x", "Heltal 3; Slot 0; Sub 0; Slut"},
        {"x^2", "Slot 0; Potens 2; Slut"},
        {"x^0", "Slot 0; Heltal 0; Potens 0; Slut"},
        {"(x*2)*3", "Slot 0; Mul 6; Slut"},
        {"(x+2)-5", "Slot 0; Sub 3; Slut"},
        {"(x/2)*4", "Slot 0; Mul 2; Slut"},
        {"(x/2)/4", "Slot 0; Div 8; Slut"},
        {"(x-2)-5", "Slot 0; Sub 7; Slut"},
        {"2.5*x*2", "Slot 0; Mul 5; Slut"},
        {"x*2.5*3", "Slot 0; Konst 0; Mul 0; Slut | 7.5"},
        {"2*t[200]", "Heltal 2; Konst 0; SjlElem 2; Mul 0; Slut | 200"},
        {"random(3)", "Heltal 3; Funk 35; Slut"},
        {"sin(0)+2^-1", "Konst 0; Slut | 0.5"},
        {"30°", "Konst 0; Slut | 0.52359877559829882"},
        {"x²", "Slot 0; Potens 2; Slut"},
        {"x⁻¹", "Slot 0; Potens -1; Slut"},
        {"³√8", "Heltal 2; Slut"},
        {"³√x", "Slot 0; Rod 3; Slut"},
        {"√x", "Slot 0; Funk 16; Slut"},
        {"2x", "Slot 0; Mul 2; Slut"},
        {"2 sin(x)", "Heltal 2; Slot 0; Funk 4; Mul 0; Slut"},
        {"2pi", "Konst 0; Slut | 6.2831853071795862"},
        {"pi", "Pi; Slut"},
        {"x<y", "Slot 0; Slot 1; Rel 1; Slut"},
        {"x and y or 0", "Slot 0; Slot 1; And; Heltal 0; Or; Slut"},
        {"not x", "Slot 0; Not; Slut"},
        {"when(x>1, 7, 9)",
         "When 0; Slot 0; Heltal 1; Rel 4; SpringNul 0; Heltal 7; Spring 0; Heltal 9; Slut | [4 2 1]"},
        {"when(x<1, 7)",
         "When 0; Slot 0; Heltal 1; Rel 1; SpringNul 0; Heltal 7; Spring 0; IngenVaerdi; Slut | [4 2 1]"},
        {"when(x, 7, y+1)",
         "When 0; Slot 0; SpringNul 0; Heltal 7; Spring 0; Slot 1; Add 1; Slut | [2 2 2]"},
        // The end of a region is no operand of what follows it.
        {"-when(1,7,9)", "When 0; Heltal 1; SpringNul 0; Heltal 7; Spring 0; Heltal 9; Neg; Slut | [2 2 1]"},
        {"sqrt(when(1,16,9))",
         "When 0; Heltal 1; SpringNul 0; Heltal 16; Spring 0; Heltal 9; Funk 16; Slut | [2 2 1]"},
        {"when(1,1,2)*3", "When 0; Heltal 1; SpringNul 0; Heltal 1; Spring 0; Heltal 2; Mul 3; Slut | [2 2 1]"},
        {"when(1,1,2)*0", "When 0; Heltal 1; SpringNul 0; Heltal 1; Spring 0; Heltal 2; Heltal 0; Mul 0; Slut | [2 2 1]"},
        {"integrate(x*y, y, 0, 1)",
         "Integral 0; Slot 3; Slot 0; Slot 3; Mul 0; SlutSub; Heltal 0; Heltal 1; SlutSub; Slut | [6 9 7]"},
    };
    for (const tKodeCase& c : cases)
        EXPECT_EQ(Kode(QString::fromUtf8(c.text)), QString::fromUtf8(c.kode)) << c.text;
}

// In the first array, 3 is the index of the constant count, 0x0102 is Heltal 2 and 0x3200 ends the
// code. An array without constants still ends in an extra zero word after the count.
TEST_F(Compiler, TheWordsOfACodeArrayAreLaidOutExactly)
{
    EXPECT_EQ(Kompiler(navne, QStringLiteral("2")), (tCodeArr{3, 0x0102, 0x3200, 0, 0}));
    EXPECT_EQ(Kompiler(navne, QStringLiteral("-127")), (tCodeArr{3, 0x0181, 0x3200, 0, 0}));
    EXPECT_EQ(Kompiler(navne, QStringLiteral("2.5")),
              (tCodeArr{3, 0x0300, 0x3200, 1, 0, 0, 0, 0x4004, 0}));
    EXPECT_EQ(Kompiler(navne, QStringLiteral("x-2+3")), (tCodeArr{4, 0x0400, 0x1601, 0x3200, 0, 0}));
    EXPECT_EQ(Kompiler(navne, QStringLiteral("when(x,1,2)")),
              (tCodeArr{8, 0x2500, 0x0400, 0x2700, 0x0101, 0x2600, 0x0102, 0x3200, 1, 2, 2, 1, 0, 0}));
}

// An expression, the error number, and the position counted from 1.
struct tFejlCase {
    const char* text;
    Word nr;
    Word pos;
};

TEST_F(Compiler, ReportsTheFirstErrorWithItsTextAndPosition)
{
    // The position is where the compiler stopped: for (x+1 it is 5, one past the end, and for
    // mod(5,1,2) it is 8, the comma before the argument too many. A malformed number is reported
    // at its first character instead, so 1.2.3 gives 1.
    const tFejlCase cases[] = {
        {"(x+1", 4, 5},       {"sin(x", 4, 6},     {"sin x", 3, 5},     {"mod(5)", 4, 6},
        {"mod(5,1,2)", 4, 8}, {"1.2.3", 1, 1},     {"x/0", 1, 4},       {"ln(0)", 1, 6},
        {"(x+1)/(2-2)", 1, 12}, {"", 2, 1},        {"2+", 2, 3},        {"@", 5, 1},
        {"x^", 2, 3},         {"²", 2, 2},         {"when(1)", 4, 7},   {"when 1", 2, 6},
        {"nix+1", 10, 4},     {"t[1", 4, 4},       {"integrate(x, 0, 1)", 2, 11},
        {"x*(2+", 2, 6},      {"x ≤", 2, 4},
    };
    for (const tFejlCase& c : cases) {
        Word pos = 0;
        bool notAll = false;
        tCodeArr code;
        EXPECT_FALSE(CompileUdtrykOk(QString::fromUtf8(c.text), navne, pos, notAll, code)) << c.text;
        EXPECT_EQ(UdtrFejlNr(), c.nr) << c.text;
        EXPECT_EQ(pos, c.pos) << c.text;
        // The output array has to be empty after each failure, so a caller cannot run half-written
        // code.
        EXPECT_TRUE(code.IsEmpty()) << c.text;
    }
    Kompiler(navne, QStringLiteral("(x+1"));
    EXPECT_EQ(UdtrFejlTekst(UdtrFejlNr()), QStringLiteral("Højreparantes forventet"));
    Kompiler(navne, QStringLiteral("1.2.3"));
    EXPECT_EQ(UdtrFejlTekst(UdtrFejlNr()), QStringLiteral("Fejl i tal"));
    // The next compilation starts with a clear error word.
    EXPECT_FALSE(Kompiler(navne, QStringLiteral("x+1")).IsEmpty());
    EXPECT_EQ(UdtrFejlNr(), 0);
}

TEST_F(Compiler, TextLeftOverIsReportedAsNotAllWithoutAnError)
{
    // The part that was understood is still compiled, and pos is the first character left over:
    // the 3 in 2 3 is at 3, the second < in x<y<1 at 4. The error number is not used here.
    const tFejlCase cases[] = {{"2 3", 0, 3}, {"x<y<1", 0, 4}, {"x)", 0, 2}, {"2x 3", 0, 4}};
    for (const tFejlCase& c : cases) {
        bool notAll = false;
        Word pos = 0;
        const tCodeArr code = Kompiler(navne, QString::fromUtf8(c.text), &notAll, &pos);
        EXPECT_FALSE(code.IsEmpty()) << c.text;
        EXPECT_TRUE(notAll) << c.text;
        EXPECT_EQ(pos, c.pos) << c.text;
    }
    // Starts as true to show that the compiler clears it; blanks after the expression do not count
    // as text left over.
    bool notAll = true;
    Kompiler(navne, QStringLiteral("2 + 3 "), &notAll);
    EXPECT_FALSE(notAll);
}

TEST_F(Compiler, NestingBeyondTheLimitIsAMemoryErrorNotACrash)
{
    // One text for each way of nesting: parentheses, not, root signs (U+221A) and when. Each level
    // would go deeper into a recursive parser, so the depth must be checked before the call stack
    // runs out. The when text is never closed, but the limit is reached before that is noticed.
    const QString dybe[] = {
        QString(30000, QLatin1Char('(')) + QLatin1Char('1') + QString(30000, QLatin1Char(')')),
        QStringLiteral("not ").repeated(10000) + QLatin1Char('1'),
        QString(30000, QChar(0x221A)) + QLatin1Char('x'),
        QStringLiteral("when(1,").repeated(5000) + QLatin1Char('1'),
    };
    for (const QString& t : dybe) {
        EXPECT_TRUE(Kompiler(navne, t).IsEmpty());
        EXPECT_EQ(UdtrFejlNr(), 6);
    }
    // Well inside the limit it compiles.
    const QString ok = QString(100, QLatin1Char('(')) + QLatin1Char('x') + QString(100, QLatin1Char(')'));
    EXPECT_EQ(KodeTekst(Kompiler(navne, ok)), QStringLiteral("Slot 0; Slut"));
}

TEST_F(Compiler, OperandsThatDoNotFitTheirByteAreAMemoryError)
{
    // Put in directly to give the name slot 300, which is more than the 255 an operand byte can
    // hold.
    navne.navne.push_back({QStringLiteral("fjern"), 0, nullptr, 'u', 300});
    EXPECT_TRUE(Kompiler(navne, QStringLiteral("fjern+1")).IsEmpty());
    EXPECT_EQ(UdtrFejlNr(), 6);

    // 256 distinct constants fit; the 257th does not.
    QString s = QStringLiteral("x*0.5");
    // Adds 1.5 to 255.5 to the first 0.5, which makes 256 constants with indexes 0 to 255. They
    // have to differ, because equal ones would share a place and the pool would not fill.
    for (int i = 1; i < 256; ++i)
        s += QStringLiteral("+x*%1.5").arg(i);
    EXPECT_EQ(Kompiler(navne, s).KonstAntal(), 256);
    EXPECT_TRUE(Kompiler(navne, s + QStringLiteral("+x*999.5")).IsEmpty());
    EXPECT_EQ(UdtrFejlNr(), 6);
}

TEST_F(Compiler, ATextTooLongToScanIsAnErrorAtItsStart)
{
    // Positions are 16-bit words, so one past 65535 could not be reported; the text is refused as
    // a whole and the position is its start.
    Word pos = 0;
    Kompiler(navne, QString(70000, QLatin1Char('1')), nullptr, &pos);
    EXPECT_EQ(UdtrFejlNr(), 5);
    EXPECT_EQ(pos, 1);
}

// In the listing below, [6 9 12] counts from Nulpunkt: the derivative 2x starts 6 words on, the
// limits 9 on, and the code goes on at 12. Slot 3 is the running variable, which hides the x in
// slot 0.
TEST_F(Compiler, SearchFormsNeedTheDerivativeAndReportItsError)
{
    // The derivative of the function by the running variable follows the function.
    EXPECT_EQ(KodeTekst(Kompiler(navne, QStringLiteral("zero(x^2-2, x, 0, 2)"))),
              QStringLiteral("Nulpunkt 0; Slot 3; Slot 3; Potens 2; Sub 2; SlutSub; Slot 3; Mul 2; "
                             "SlutSub; Heltal 0; Heltal 2; SlutSub; Slut | [6 9 12]"));
    EXPECT_EQ(UdtrFejlNr(), 0);
    // A function without a derivative is error 9, whatever the derivative builder found.
    for (const char* t : {"zero(int(x)-1, x, 0, 2)", "minpos(x^x, x, 1, 2)", "maxpos((-2)^x, x, 0, 3)"}) {
        EXPECT_TRUE(Kompiler(navne, QString::fromUtf8(t)).IsEmpty()) << t;
        EXPECT_EQ(UdtrFejlNr(), 9) << t;
    }
    EXPECT_EQ(UdtrFejlTekst(9), QStringLiteral("Fejl ved differentiation"));
}

// What the call-back is asked for each form of name, and what is emitted for its answer.
TEST_F(Compiler, NamesAreResolvedThroughTheCallBackByTheirForm)
{
    // The last argument is the type letter; 0x10000 added to it marks a local of the function
    // being compiled, which gives Lokal or LokSjlElem instead of Slot or SjlElem.
    navne.Tal(QStringLiteral("c"), 0, 's');             // slot 3: a column parameter
    navne.Tal(QStringLiteral("lc"), 0, 's' | 0x10000);  // slot 4: a column local
    navne.Tal(QStringLiteral("l"), 0, 'u' | 0x10000);   // slot 5: a local number
    navne.Tal(QStringLiteral("v"), 0, 'v');             // slot 6: a reference parameter
    // A constant index into the table column t is settled by the call-back, so t[3] is a plain
    // slot. A column parameter is not known until the call, so c[3] keeps its index on the stack.
    const tKodeCase cases[] = {
        {"t[3]", "Slot 2; Slut"},
        {"t[x]", "Slot 0; SjlElem 2; Slut"},
        {"c[3]", "Heltal 3; SjlElem 3; Slut"},
        {"lc[x]", "Slot 0; LokSjlElem 4; Slut"},
        {"l", "Lokal 5; Slut"},
        {"v", "Deref 6; Slut"},
        {"t~~", "Slot 2; Slut"},
        {"mean(t)", "Slot 0; Slut"},
        {"median(t)", "RefObj 2; SjlAFunk 3; Slut"},
        {"polval(c, 2)", "Slot 3; Heltal 2; SjlAFunk 2; Slut"},
    };
    for (const tKodeCase& c : cases)
        EXPECT_EQ(Kode(QString::fromUtf8(c.text)), QString::fromUtf8(c.kode)) << c.text;

    // The cases above have filled the log, so it is emptied to make the indexes below start at
    // this expression. An argument list is asked for as text with its parentheses, and the row in
    // t[3] is passed in k.
    navne.kald.clear();
    Kode(QStringLiteral("t[3] + t~~ + mean(t) + slope(t, x)"));
    ASSERT_EQ(navne.kald.size(), 4u);
    EXPECT_EQ(navne.kald[0].indir, Dirbracket);
    EXPECT_EQ(navne.kald[0].k, 3);
    EXPECT_EQ(navne.kald[1].indir, Dirbracket);
    EXPECT_EQ(navne.kald[1].k, -2);
    EXPECT_EQ(navne.kald[2].navn, QStringLiteral("(t)"));
    EXPECT_EQ(navne.kald[2].indir, DirColf);
    EXPECT_EQ(navne.kald[2].k, 12);
    EXPECT_EQ(navne.kald[3].navn, QStringLiteral("(t, x)"));
    EXPECT_EQ(navne.kald[3].k, 20);

    // A statistic takes exactly its number of columns.
    Kompiler(navne, QStringLiteral("mean(t, x)"));
    EXPECT_EQ(UdtrFejlNr(), 3);
    // A bare column parameter is no value.
    Kompiler(navne, QStringLiteral("c+1"));
    EXPECT_EQ(UdtrFejlNr(), 23);
}

// The number given with an object holds the argument count in its low 16 bits and one bit for each
// typed argument above them, so 5 | (0x1F << 16) means five arguments, all typed.
TEST_F(Compiler, CallsCheckTheirArgumentsAndTypedArgumentsHaveTheirOwnSyntax)
{
    tObj f(enkell);
    tObj nul(funkk);
    tObj typet(funkk, QStringLiteral("vgtnm"));
    tObj row(enkell);
    navne.Objekt(QStringLiteral("f"), &f, 1);                  // slot 3, one argument
    navne.Objekt(QStringLiteral("nul"), &nul, 0);              // slot 4, a function of nothing
    navne.Objekt(QStringLiteral("h"), &typet, 5 | (0x1F << 16));  // slot 5, five typed
    navne.Objekt(QStringLiteral("r"), &row, 0);                // slot 6, a value row
    EXPECT_EQ(Kode(QStringLiteral("f(x+1)")), QStringLiteral("Slot 0; Add 1; Kald 3; Slut"));
    EXPECT_EQ(Kode(QStringLiteral("nul")), QStringLiteral("Kald 4; Slut"));
    EXPECT_EQ(Kode(QStringLiteral("f'(x)")), QStringLiteral("Slot 0; Kald 3; Slut"));
    // Each argument is read by its type letter. For v, the number x goes as RefRel and the row r
    // below as RefObj. Fe becomes 26, the atomic number of iron, and maj becomes 5, the number of
    // the month.
    EXPECT_EQ(Kode(QStringLiteral("h(x, Fe, 'abc', any text, maj)")),
              QStringLiteral("RefRel 0; Heltal 26; Slot 0; Slot 0; Heltal 5; Kald 5; Slut"));
    EXPECT_EQ(Kode(QStringLiteral("h(r, 103, x, y, 12)")),
              QStringLiteral("RefObj 6; Heltal 103; Slot 0; Slot 0; Heltal 12; Kald 5; Slut"));

    // The first question is for h itself, so its arguments start at index 1. Quotes are removed
    // from a text, and an unquoted text runs to the comma with its blank kept.
    navne.kald.clear();
    Kode(QStringLiteral("h(x, Fe, 'abc', any text, maj)"));
    ASSERT_EQ(navne.kald.size(), 4u);
    EXPECT_EQ(navne.kald[1].navn, QStringLiteral("x"));
    EXPECT_EQ(navne.kald[1].indir, DirParam);
    EXPECT_EQ(navne.kald[1].k, 'v');
    EXPECT_EQ(navne.kald[2].navn, QStringLiteral("abc"));
    EXPECT_EQ(navne.kald[2].indir, dirTekst);
    EXPECT_EQ(navne.kald[3].navn, QStringLiteral("any text"));
    EXPECT_EQ(navne.kald[3].k, 'n');

    // An argument of the wrong form is reported where it starts, so the 2 in the third typed place
    // gives 10. A name of the wrong kind is reported just after it, as t at 4. The numbers 103 and
    // 12 are accepted above, 104 and 13 are not.
    const tFejlCase fejl[] = {
        {"f(1,2)", 3, 4},  {"f()", 2, 3},      {"f 1", 3, 3},
        {"h(1, Fe, x, y, maj)", 18, 3},  {"h(x, Xx, x, y, maj)", 13, 6},
        {"h(x, 104, x, y, maj)", 13, 6}, {"h(x, Fe, 2, y, maj)", 19, 10},
        {"h(x, Fe, x, y, 13)", 13, 16},  {"h(t, 1, x, y, 1)", 23, 4},
    };
    for (const tFejlCase& c : fejl) {
        Word pos = 0;
        Kompiler(navne, QString::fromUtf8(c.text), nullptr, &pos);
        EXPECT_EQ(UdtrFejlNr(), c.nr) << c.text;
        EXPECT_EQ(pos, c.pos) << c.text;
    }
    // A type letter the compiler does not know is an error of its own, whatever the argument is.
    tObj ukendt(funkk, QStringLiteral("z"));
    navne.Objekt(QStringLiteral("z"), &ukendt, 1 | (1 << 16));
    Kompiler(navne, QStringLiteral("z(1)"));
    EXPECT_EQ(UdtrFejlNr(), 10);
}

// A column named as an argument: of a column aggregate, where a column object goes by reference,
// or of a user function's parameter of type "s", where it goes as its slot; a column parameter
// or local of the function being compiled goes as its slot or program local.
TEST_F(Compiler, ColumnNameArgumentsPushTheColumnTheirPlaceWants)
{
    tObj medSoejle(funkk, QStringLiteral("s"));
    navne.Tal(QStringLiteral("c"), 0, 's');                        // slot 3: a column parameter
    navne.Tal(QStringLiteral("lc"), 0, 's' | 0x10000);             // slot 4: a column local
    navne.Objekt(QStringLiteral("h"), &medSoejle, 1 | (1 << 16));  // slot 5, one column argument
    const tKodeCase cases[] = {
        {"median(t)", "RefObj 2; SjlAFunk 3; Slut"}, {"median(c)", "Slot 3; SjlAFunk 3; Slut"},
        {"median(lc)", "Lokal 4; SjlAFunk 3; Slut"}, {"h(t)", "Slot 2; Kald 5; Slut"},
        {"h(c)", "Slot 3; Kald 5; Slut"},            {"h(lc)", "Lokal 4; Kald 5; Slut"},
    };
    for (const tKodeCase& c : cases)
        EXPECT_EQ(Kode(QString::fromUtf8(c.text)), QString::fromUtf8(c.kode)) << c.text;

    // The same column is asked for in two ways: with IndBracket for the aggregate, and with
    // DirParam and the type letter for the user function.
    navne.kald.clear();
    Kode(QStringLiteral("median(t) + h(t)"));
    ASSERT_EQ(navne.kald.size(), 3u);  // median's column, h, h's column
    EXPECT_EQ(navne.kald[0].indir, IndBracket);
    EXPECT_EQ(navne.kald[0].k, 0);
    EXPECT_EQ(navne.kald[2].indir, DirParam);
    EXPECT_EQ(navne.kald[2].k, 's');

    // No name, or the name of no column.
    const tFejlCase fejl[] = {
        {"median(2)", 27, 8}, {"median(x)", 23, 9}, {"h(2)", 18, 3}, {"h(x)", 23, 4},
    };
    for (const tFejlCase& c : fejl) {
        Word pos = 0;
        Kompiler(navne, QString::fromUtf8(c.text), nullptr, &pos);
        EXPECT_EQ(UdtrFejlNr(), c.nr) << c.text;
        EXPECT_EQ(pos, c.pos) << c.text;
    }
}

TEST_F(Compiler, ColumnFormulasCompileInTheirOwnMode)
{
    // Compiles in column mode and hands back the listing and the error number together. The locals
    // are emptied first, so a running variable left by an earlier formula cannot move the next one
    // away from slot 3.
    const auto kode = [&](const char* t, Word& fejl) {
        tCodeArr code;
        Word pos = 0;
        bool notAll = false;
        navne.lokale.clear();
        CompileUdtrykExOk(QString::fromUtf8(t), navne, pos, notAll, code, 1);
        fejl = UdtrFejlNr();
        return KodeTekst(code);
    };
    Word fejl = 0;
    // The record belongs to the Spring after SjlFunk and counts from it: the limits start 5 words
    // on and the code continues 8 on.
    EXPECT_EQ(kode("seq(i^2, i, 1, 4)", fejl),
              QStringLiteral("SjlFunk 1; Spring 0; Slot 3; Slot 3; Potens 2; SlutSub; Heltal 1; "
                             "Heltal 4; SlutSub; Slut | [5 5 8]"));
    EXPECT_EQ(kode("sort(t, 1)", fejl), QStringLiteral("RefObj 2; Heltal 1; SjlFunk 2; Slut"));
    EXPECT_EQ(kode("mmult(t, t, 2, 3, x)", fejl),
              QStringLiteral("RefObj 2; RefObj 2; Heltal 2; Heltal 3; Slot 0; SjlFunk 6; Slut"));
    // An ordinary expression is no column formula, so it fails here although it compiles in the
    // normal mode.
    kode("x+1", fejl);
    EXPECT_EQ(fejl, 17);
    // Text left over is an error in this mode, where an ordinary expression would only set notAll.
    kode("sort(t, 1) x", fejl);
    EXPECT_EQ(fejl, 5);
    kode("sort(t)", fejl);
    EXPECT_EQ(fejl, 3);
    kode("sort(2, 1)", fejl);
    EXPECT_EQ(fejl, 27);
    // zeroes needs the derivative of its function just as zero does, so int(x) fails and sin(x)
    // does not.
    kode("zeroes(sin(x), x, 0, 10, 1)", fejl);
    EXPECT_EQ(fejl, 0);
    kode("zeroes(int(x), x, 0, 10, 1)", fejl);
    EXPECT_EQ(fejl, 9);
}

// A call-back that compiles something of its own (as a definition it installs may) leaves the
// error word of the compilation that called it alone.
TEST_F(Compiler, ACompilationInsideTheCallBackDoesNotTouchTheOuterErrorWord)
{
    // Runs a failing compilation with a name table of its own before it answers each question. If
    // the outer error word were not kept apart, x+1 would end with error 4 from the inner text.
    class tIndre : public tTestNavne {
    public:
        Word IdHandle(const QString& n, Word& Err, tIndirection Indir, Integer& k,
                      tDataObjekt*& avar) override
        {
            tTestNavne andre;
            Kompiler(andre, QStringLiteral("(1"));  // fails with error 4
            return tTestNavne::IdHandle(n, Err, Indir, k, avar);
        }
    } indre;
    indre.Tal(QStringLiteral("x"), 1);
    EXPECT_EQ(KodeTekst(Kompiler(indre, QStringLiteral("x+1"))), QStringLiteral("Slot 0; Add 1; Slut"));
    EXPECT_EQ(UdtrFejlNr(), 0);
}

}  // namespace
