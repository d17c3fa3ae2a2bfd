// The program lexer and the block parser through set-up program texts: line ends and ";" as
// separators, comments, expressions continued over lines, block words, and the first parse
// error with its position and message.

#include <gtest/gtest.h>

#include "datamodel/tablecolumn.h"
#include "language/parsermessages.h"
#include "support/runnerhost.h"

namespace {

class Lexer : public ::testing::Test, public tRunnerTest {
protected:
    // Klargør with text as the set-up program, with a fresh log.
    void Laes(const QString& tekst)
    {
        Vaert.Log.clear();
        Klargoer(tekst);
    }
    // The values of the program variables named, NaN for one without a value or missing.
    std::vector<double> Vaerdier(std::initializer_list<const char*> navne) const
    {
        std::vector<double> v;
        for (const char* n : navne)
            v.push_back(Tal(QString::fromUtf8(n)));
        return v;
    }
};

// Compares two value lists, NaN equal to NaN.
::testing::AssertionResult SammeVaerdier(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "lengths differ";
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return ::testing::AssertionFailure() << "value " << i << ": " << a[i] << " against " << b[i];
    return ::testing::AssertionSuccess();
}

const double Ingen = std::nan("");

}  // namespace

TEST_F(Lexer, SeparatorsCommentsAndContinuedLines)
{
    const struct {
        const char* tekst;
        std::vector<double> xyz;  // the values of x, y and z afterwards
    } tilfaelde[] = {
        {"", {Ingen, Ingen, Ingen}},
        {"\n\n// only a comment\n{ and another }\n", {Ingen, Ingen, Ingen}},
        {"x := 1;", {1, Ingen, Ingen}},
        {"x := 1; y := 2\nz := 3 // last", {1, 2, 3}},
        {"x := 1 {one} y := 2 {two}", {1, 2, Ingen}},
        {"{}x := 3", {3, Ingen, Ingen}},
        {"(**)x := 4", {4, Ingen, Ingen}},
        {"(* a comment *) x := 5", {5, Ingen, Ingen}},
        {"{ a comment\n\nover lines } x := 6\ny := 7", {6, 7, Ingen}},
        {"x := 1 (* spans\n y := 2 *) z := 3", {1, Ingen, 3}},
        {"// { opens nothing\nx := 8", {8, Ingen, Ingen}},
        {"x := 1 }\ny := 2", {1, Ingen, Ingen}},   // a stray closing mark skips the rest
        {"x := 1 *)\ny := 2", {1, Ingen, Ingen}},
        {"x := 1 { never closed\ny := 2", {1, Ingen, Ingen}},
        {"x := 2\ny := 3", {2, 3, Ingen}},          // no implicit product across a line end
        {"x := 2\n+ 3", {5, Ingen, Ingen}},         // a leading operator continues the line before
        {"x := 2\n* 3\n- 1", {5, Ingen, Ingen}},
        {"x := 2 +\n 3", {5, Ingen, Ingen}},        // broken after an operator
        {"x := (2 +\n {here} 3) * 2", {10, Ingen, Ingen}},
        {"y := 4\nx := 2 y", {8, 4, Ingen}},        // an implicit product on one line
        {"x := 1\nendif\ny := 2", {1, Ingen, Ingen}},  // a block word ends the program silently
        {"x := 1\nuntil\ny := 2", {1, Ingen, Ingen}},
        {"x := 1\r\ny := 2\r\n", {1, 2, Ingen}},     // CR LF line ends
        {"x := 1;\ry := 2;\tz := 3", {1, 2, 3}},    // a lone CR inside a line is a blank
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.tekst);
        Laes(QString::fromUtf8(t.tekst));
        EXPECT_EQ(Fejl(), 0);
        EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
        EXPECT_TRUE(SammeVaerdier(Vaerdier({"x", "y", "z"}), t.xyz));
    }
}

TEST_F(Lexer, AnExpressionBrokenOverLinesKeepsTheBlanksBeforeTheLineEnd)
{
    Laes(QStringLiteral("showvalue 1 +  \n  2"));
    ASSERT_EQ(Vaert.Viste.size(), 1);
    EXPECT_TRUE(Vaert.Viste[0].endsWith(QStringLiteral("| 1 +  2 = 3"))) << Vaert.Viste[0].toStdString();
}

TEST_F(Lexer, TheFirstParseErrorIsShownAndItsPositionSelected)
{
    const struct {
        const char* tekst;
        const char* vist;      // the status text
        const char* markeret;  // the selection in the field: from the error's column to the line end
    } tilfaelde[] = {
        {"x := 1;;", "syntaks fejl", ";"},
        {"x := 1\n;;", "syntaks fejl", ";"},
        {"x := 1 +\n", "syntaks fejl: Fejl i udtryk", "1 +"},
        {"x := (1", "syntaks fejl: Fejl i udtryk", "(1"},
        {"5", "syntaks fejl", "5"},
        {"do", "syntaks fejl", "do"},
        {"x := 1\n  button", "syntaks fejl", "button"},
        {"endfunc", "syntaks fejl", "endfunc"},
        {"endproc", "syntaks fejl", "endproc"},
        {"endmodel", "syntaks fejl", "endmodel"},
        {"if 1 then x := 1 else then", "syntaks fejl", "then"},
        {"if 1 do x := 2", "syntaks fejl: then forventet", "do x := 2"},
        {"while 1\nx := 1", "syntaks fejl: DO forventet", "x := 1"},
        {"for 5 := 1 to 2 do x := 1", "syntaks fejl: Løkke variabel forventet", "5 := 1 to 2 do x := 1"},
        {"return 1", "syntaks fejl: return kan kun bruges i en funktion", "return 1"},
        {"local 5", "syntaks fejl: Variabelnavn forventet", ""},  // a "local" line only shows its error
        {"local a, a", "syntaks fejl: Variabel navn findes allerede", ""},
        // The first error wins: the one of the first line, not the second.
        {"if 1 do x := 2\ndo", "syntaks fejl: then forventet", "do x := 2"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.tekst);
        Laes(QString::fromUtf8(t.tekst));
        EXPECT_EQ(Vaert.Tekster().value(0), QString::fromUtf8(t.vist));
        EXPECT_EQ(Vaert.Tekster().size(), 1);
        EXPECT_EQ(Markeret(Vaert.Klar), QString::fromUtf8(t.markeret));
        EXPECT_FALSE(Runner->Ready());
        EXPECT_NE(Runner->ErrNr(), KLe_null);  // the error stays readable after the clean-up
        EXPECT_EQ(Runner->NumKLs(), 0);  // nothing half-built remains
    }
}

TEST_F(Lexer, TheErrorLineAndColumnOfTheLoopProgram)
{
    const struct {
        const char* tekst;
        tKlE_nr fejl;
        Word linje;
        Word kolonne;
    } tilfaelde[] = {
        {"x := 1;;", KLE_syntax, 0, 7},
        {"x := 1\n\n   y := 2 ;;", KLE_syntax, 2, 11},
        {"x := 1 {\n\n} ;;", KLE_syntax, 2, 3},
        {"if 1 then\n  x := 1\n", KLE_Endif, 0, 0},  // not closed: where the block begins
        {"for v := 1 to 2\n", KLe_do, 2, 0},
        {"repeat x := 1", kle_until, 0, 0},
        {"case 1 of when 1: x := 1", KLE_syntax, 1, 0},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.tekst);
        Koer(QString(), QString::fromUtf8(t.tekst), 1);
        EXPECT_EQ(Fejl(), t.fejl);
        EXPECT_EQ(Runner->ErrLinje(), t.linje);
        EXPECT_EQ(Runner->ErrPos(), t.kolonne);
        EXPECT_FALSE(Runner->LoekkParsed());
    }
}

TEST_F(Lexer, AnErrorFoundPastItsStatementMarksThatStatement)
{
    // Names that no program may assign: a value-table row r and a table column u with values.
    Dok.NyTal(QStringLiteral("r"), 2);
    auto* u = new Top_Soejll;
    u->SetNavn(QStringLiteral("u"));
    u->PutTal(0, 1);
    Dok.TilfoejSoejle(u);

    const struct {
        const char* tekst;     // "%1" stands for what follows the faulty statement
        const char* vist;      // the status text
        Word linje;            // the line marked
        const char* markeret;  // the selection: from the error's column to the line's end
    } tilfaelde[] = {
        // A target resolved after its right-hand side has been read.
        {"aa := 1\nbb := 2\nu := 5%1", "syntaks fejl: Løkke variabel forventet", 2, "u := 5"},
        {"local k[]\nk := 1 +\n  2%1", "syntaks fejl: Løkke variabel forventet", 1, "k := 1 +"},
        {"singlevalue(s, 1)\ns :+ 1%1", "syntaks fejl: Løkke variabel forventet", 1, "s :+ 1"},
        {"T := 1, 2\nr := sort(T, 1)%1", "syntaks fejl: Søjle forventet", 1, "r := sort(T, 1)"},
        {"r := 0, 1 .. 3%1", "syntaks fejl: Søjle forventet", 0, "r := 0, 1 .. 3"},
        {"polyline(px, r)%1", "syntaks fejl: Søjle forventet", 0, "r)"},
        // While the current token is still on the statement's line, the mark starts there.
        {"local k[]\nk := 5; zz := 1%1", "syntaks fejl: Løkke variabel forventet", 1, "; zz := 1"},
        // Counts compared after the last expression.
        {"a, b := 1%1", "syntaks fejl: Forkert antal variable", 0, "a, b := 1"},
        {"model m\n  y1', y2' := 1\nendmodel%1", "syntaks fejl: Forkert antal variable", 1, "y1', y2' := 1"},
        // Other checks made past the statement's last token.
        {"model m\n  y := 1\nendmodel%1", "syntaks fejl: Ingen afledede i model", 0, "model m"},
        {"rk4(t, 0.1) y := 1%1", "syntaks fejl: Ingen afledede i model", 0, "rk4(t, 0.1) y := 1"},
        {"model m\n  y' := 1\nendmodel\nmodel m\n  z' := 1\nendmodel%1",
         "syntaks fejl: Variabel navn findes allerede", 3, "m"},
        {"a := 1\nsinglevalue(a, 2)%1", "syntaks fejl: Enkeltværdi variabel forventet", 1, "a, 2)"},
        {"func f(x) := x\ny := 1; func f(a, b)\n  return a\nendfunc%1", "syntaks fejl: programfejl", 1, "f(a, b)"},
        // A statement that its line end cuts short: the caret at the end of that line.
        {"aa := 1\nfoo%1", "syntaks fejl", 1, ""},
        {"pause%1", "syntaks fejl: ( forventet", 0, ""},
    };
    // The statement last with a final Return, followed by an empty line, followed by another.
    const char* efter[] = {"\n", "\n\nzz := 1", "\nzz := 1"};
    for (const auto& t : tilfaelde) {
        for (const char* e : efter) {
            const QString tekst = QString::fromUtf8(t.tekst).arg(QString::fromUtf8(e));
            SCOPED_TRACE(tekst.toStdString());
            Laes(tekst);
            EXPECT_EQ(Vaert.Tekster().value(0), QString::fromUtf8(t.vist));
            EXPECT_EQ(Vaert.Klar.MarkLinje, t.linje);
            EXPECT_EQ(Markeret(Vaert.Klar), QString::fromUtf8(t.markeret));
        }
    }
}

TEST_F(Lexer, EveryParserMessageHasItsText)
{
    EXPECT_EQ(KLFejlTekst(KLe_null), QStringLiteral("Ingen fejl"));
    EXPECT_EQ(KLFejlTekst(KLE_KLVar), QStringLiteral("Løkke variabel forventet"));
    EXPECT_EQ(KLFejlTekst(kle_EV), QStringLiteral("Enkeltværdi variabel forventet"));
    EXPECT_EQ(KLFejlTekst(kle_Ukendt), QStringLiteral("Ikke implementeret"));
    EXPECT_EQ(KLFejlTekst(tKlE_nr(KlEAntal)), QString());
    for (int i = 0; i < KlEAntal; ++i)
        EXPECT_FALSE(KLFejlTekst(tKlE_nr(i)).isEmpty()) << i;
    EXPECT_EQ(KLParserFejlVisning(KLE_syntax), QStringLiteral("syntaks fejl"));
    EXPECT_EQ(KLParserFejlVisning(KLE_then), QStringLiteral("syntaks fejl: then forventet"));
}

TEST_F(Lexer, NestingTooDeepIsAnErrorNotACrash)
{
    QString ifs;
    for (int i = 0; i < 300; ++i)
        ifs += QStringLiteral("if 1 then\n");
    Laes(ifs + QStringLiteral("x := 1"));
    EXPECT_EQ(Vaert.Tekster().value(0), QStringLiteral("syntaks fejl"));
    EXPECT_FALSE(Runner->Ready());

    Laes(QStringLiteral("x := ") + QString(5000, QLatin1Char('(')) + QStringLiteral("1") + QString(5000, QLatin1Char(')')));
    EXPECT_EQ(Vaert.Tekster().value(0), QStringLiteral("syntaks fejl: Fejl i udtryk"));

    // Nesting within the bounds parses and runs.
    QString dybt;
    for (int i = 0; i < 50; ++i)
        dybt += QStringLiteral("if 1 then\n");
    dybt += QStringLiteral("x := 1\n");
    for (int i = 0; i < 50; ++i)
        dybt += QStringLiteral("endif\n");
    Laes(dybt);
    EXPECT_EQ(SidsteTekst(), QStringLiteral("Klargjort"));
    EXPECT_EQ(Tal("x"), 1);
}
