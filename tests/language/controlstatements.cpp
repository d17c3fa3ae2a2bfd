// The control statements through set-up programs: what they run is seen through showvalue, whose
// dialog records every value shown.

#include <gtest/gtest.h>

#include "support/runnerhost.h"

namespace {

// Runs small programs in the tested language and compares the texts they show, or the error they
// end in, with tables of expected outcomes. The fixture clears the host's recordings, runs a
// program as the set-up program and returns what it showed; the table runner calls that for each
// row and then reads the closing status text. Programs meant to fail go round this path and call
// Klargoer themselves, because the shared one expects a run without errors. The recordings live in
// the fixture's host, so they must be emptied before a run whose values are to be compared.
class Control : public ::testing::Test, public tRunnerTest {
public:
    // Klargør with program; the texts shown by its showvalue statements, in order.
    QStringList Vist(const QString& program)
    {
        Vaert.Viste.clear();
        Vaert.Log.clear();
        Klargoer(program);
        EXPECT_EQ(Fejl(), 0);
        QStringList t;
        // A recorded text has a part before the first " | " that is dropped here; the rest, such
        // as "v = 1", is kept even if it contains the separator again.
        for (const QString& s : Vaert.Viste)
            t << s.section(QStringLiteral(" | "), 1);
        return t;
    }
};

struct tTilfaelde {
    const char* program;
    QStringList vist;
};

// The expectations are non-fatal, so a failing row does not keep later rows from running, and the
// trace names the program at fault.
void KoerTabel(Control& c, std::initializer_list<tTilfaelde> tabel)
{
    for (const auto& t : tabel) {
        SCOPED_TRACE(t.program);
        EXPECT_EQ(c.Vist(QString::fromUtf8(t.program)), t.vist);
        // Must follow Vist, which emptied the log: the last text then belongs to this row's
        // program.
        EXPECT_EQ(c.SidsteTekst(), QStringLiteral("Klargjort"));
    }
}

}  // namespace

// A negative step swaps the bounds and loses its sign: 10 to 1 step -4 counts 1, 5, 9 and ends
// before 13, while 1 to 10 step -4 would start at 10 and makes no pass. A zero step makes none
// either. After the loop the variable holds the last pass's value, 3 and not 4; without a pass it
// keeps its old one.
TEST_F(Control, ForLoopsEvaluateTheirBoundsOnceAndAlwaysRunUpward)
{
    KoerTabel(*this, {
        {"for v := 1 to 3 do showvalue v\nshowvalue v", {"v = 1", "v = 2", "v = 3", "v = 3"}},
        {"for v := 3 to 1 do showvalue v", {}},
        {"for v := 1 to 3 step 0 do showvalue v", {}},
        {"for v := 10 to 1 step -4 do showvalue v", {"v = 1", "v = 5", "v = 9"}},
        {"for v := 1 to 10 step -4 do showvalue v", {}},
        {"v := 7\nfor v := 3 to 1 do showvalue v\nshowvalue v", {"v = 7"}},
        // The loop keeps its own counter.
        {"for v := 1 to 3 do\n  v := v * 10\n  showvalue v\nnext", {"v = 10", "v = 20", "v = 30"}},
        // The end is read once: changing it in the body changes nothing.
        {"e := 2\nfor v := 1 to e do\n  e := 10\n  showvalue v\nnext", {"v = 1", "v = 2"}},
        // The step accumulates by floating-point addition: 0.1 ten times stays below 1.
        {"n := 0\nfor v := 0 to 1 step 0.1 do n := n + 1\nshowvalue n", {"n = 11"}},
        {"local i\nfor i := 1 to 2 do showvalue i", {"i = 1", "i = 2"}},
    });
}

// The repeat condition is tested after the body, so "until 1" still gives one pass, whereas "while
// 0" gives none.
TEST_F(Control, WhileAndRepeat)
{
    KoerTabel(*this, {
        {"i := 0\nwhile i < 3 do\n  i := i + 1\n  showvalue i\nendwhile", {"i = 1", "i = 2", "i = 3"}},
        {"while 0 do showvalue 1\nshowvalue 2", {"2 = 2"}},
        {"repeat showvalue 1 until 1", {"1 = 1"}},
        {"i := 0\nrepeat\n  i := i + 1\nuntil i >= 3\nshowvalue i", {"i = 3"}},
    });
}

TEST_F(Control, IfAndCase)
{
    KoerTabel(*this, {
        {"if 1 then showvalue 1 else showvalue 2", {"1 = 1"}},
        {"if 0 then showvalue 1 else showvalue 2", {"2 = 2"}},
        {"if 2 > 1 then showvalue 1\nelse showvalue 2", {"1 = 1"}},
        {"if 0 then\n  showvalue 1\nelse\n  showvalue 2\nendif\nshowvalue 3", {"2 = 2", "3 = 3"}},
        {"if 0 then\n  showvalue 1\nendif\nshowvalue 3", {"3 = 3"}},
    });
    // The branches overlap on purpose: 4 lies in 3 .. 5 and also has its own branch, and the first
    // match wins. Ranges include both ends and compare without rounding, so 4.5 matches while
    // 0.999 does not count as 1.
    const QString kase = QStringLiteral(
        "case x of\n"
        "when 1, 3 .. 5: showvalue 1\n"
        "when 4: showvalue 2\n"
        "otherwise showvalue 3\n"
        "endcase");
    const struct {
        const char* x;
        const char* vist;
    } valg[] = {{"4", "1 = 1"}, {"5", "1 = 1"}, {"3", "1 = 1"}, {"1", "1 = 1"}, {"2", "3 = 3"}, {"6", "3 = 3"},
                {"4.5", "1 = 1"}, {"0.999", "3 = 3"}};
    for (const auto& v : valg) {
        SCOPED_TRACE(v.x);
        EXPECT_EQ(Vist(QStringLiteral("x := ") + QLatin1String(v.x) + QLatin1Char('\n') + kase),
                  QStringList{QString::fromUtf8(v.vist)});
    }
}

// A stop ends the whole program, not just the loop: 99 is not shown, yet the run still closes
// without an error. A return leaves the function from inside an endless loop, and the statements
// after it do not run, so y stays 0.
TEST_F(Control, StopAndReturnEndTheirLoops)
{
    KoerTabel(*this, {
        {"for v := 1 to 5 do\n  showvalue v\n  if v = 2 then stop\nnext\nshowvalue 99", {"v = 1", "v = 2"}},
        {"while 1 do\n  showvalue 1\n  stop\nendwhile", {"1 = 1"}},
        {"func f(x)\n  while 1 do\n    return x * 2\n  endwhile\n  return 0\nendfunc\nshowvalue f(4)",
         {"f(4) = 8"}},
        {"y := 0\nfunc f(x)\n  return x\n  y := 5\nendfunc\nshowvalue f(3)\nshowvalue y", {"f(3) = 3", "y = 0"}},
    });
}

TEST_F(Control, APendingRunErrorStopsLoopsAndElseBranchesButNotAThenBranch)
{
    // The division fails on the second line, which is number 1 because lines count from 0. The
    // statement under test follows with that error still pending.
    const QString fejl = QStringLiteral("nul := 0\na := 1 / nul\n");
    const struct {
        const char* resten;
        QStringList vist;
    } tilfaelde[] = {
        {"if 1 then showvalue 1", {"1 = 1"}},
        {"if 1 then showvalue 1 else showvalue 2", {"1 = 1"}},
        {"if 0 then showvalue 1 else showvalue 2", {}},
        {"for v := 1 to 3 do showvalue v", {}},
        {"while 1 do showvalue 1", {}},
        {"case 1 of when 1: showvalue 1\notherwise showvalue 2\nendcase", {}},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.resten);
        Vaert.Viste.clear();
        Klargoer(fejl + QString::fromUtf8(t.resten));
        QStringList vist;
        for (const QString& s : Vaert.Viste)
            vist << s.section(QStringLiteral(" | "), 1);
        EXPECT_EQ(vist, t.vist);
        EXPECT_EQ(KLFejlLinje, 1);  // the first error's line stays
        EXPECT_TRUE(SidsteTekst().startsWith(QStringLiteral("Kørselsfejl: ")));
    }
}

// The variable w has no value, so the condition fails before the body can run: x keeps 0, and y
// gets no value from the line after the loop.
TEST_F(Control, AWhileWhoseConditionFailsRecordsItsOwnLine)
{
    Klargoer(QStringLiteral("x := 0\nwhile w do x := 1\ny := 2"));
    EXPECT_EQ(KLFejlLinje, 1);
    EXPECT_EQ(Markeret(Vaert.Klar), QStringLiteral("while w do x := 1"));
    EXPECT_EQ(Tal("x"), 0);
    EXPECT_TRUE(std::isnan(Tal("y")));
}

// Another block's end word does not close a block: a for body ended by endwhile still asks for
// next. Messages are compared exactly, including the capitals of ENDWHILE, and a column is refused
// as loop variable.
TEST_F(Control, ParsedBranchesAndBodiesNeedTheirEndWords)
{
    const struct {
        const char* program;
        const char* vist;
    } tilfaelde[] = {
        {"if 1 then\n  x := 1\n", "syntaks fejl: endif forventet"},
        {"if 1 then\n  x := 1\nelse\n  x := 2\nnext", "syntaks fejl: endif forventet"},
        {"for v := 1 to 2 do\n  x := 1\nendwhile", "syntaks fejl: next forventet"},
        {"for v := 1 2 do x := 1", "syntaks fejl: to forventet"},
        {"for v = 1 to 2 do x := 1", "syntaks fejl: := forventet"},
        {"for v :+ 1 to 2 do x := 1", "syntaks fejl: := forventet"},
        {"while 1 do\n  x := 1\nnext", "syntaks fejl: ENDWHILE forventet"},
        {"repeat\n  x := 1\nendif", "syntaks fejl: until forventet"},
        {"case 1 when 1: x := 1\nendcase", "syntaks fejl: of forventet"},
        {"case 1 of when 1 x := 1\nendcase", "syntaks fejl: : forventet"},
        {"case 1 of when 1: x := 1\n", "syntaks fejl"},
        {"local s[]\nfor s := 1 to 2 do x := 1", "syntaks fejl: Løkke variabel forventet"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.program);
        Vaert.Log.clear();
        Klargoer(QString::fromUtf8(t.program));
        EXPECT_EQ(SidsteTekst(), QString::fromUtf8(t.vist));
        EXPECT_FALSE(Runner->Ready());
    }
}
