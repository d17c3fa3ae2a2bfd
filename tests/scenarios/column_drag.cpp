// Whole columns of a column table chosen with the mouse and copied: a press on a column number
// and a drag to another column number, or on into the header band, selects every column
// between them, as a click and a Shift+click on the two numbers do, and Ctrl+C copies them all.

#include "scenarios/scenario.h"

namespace {

class ColumnDrag : public Scenario {
protected:
    // Three named columns, a, b and c, with a value each in data row 1.
    void SetUp() override
    {
        Scenario::SetUp();
        T = SoejleTabel(FbottomLeft);
        ASSERT_NE(T, nullptr);
        const char* navne[] = {"a", "b", "c"};
        for (Integer col = 1; col <= 3; ++col) {
            Indtast(T, {-4, col}, QString::fromLatin1(navne[col - 1]));
            Indtast(T, {1, col}, QString::number(10 * col));
        }
        Indtast(T, {1, 5}, QStringLiteral("99"));  // a fifth column, which no selection reaches
    }

    // The middle of column col's number in the strip above the header band.
    QPoint Nummer(Integer col) const { return QPoint(CelleMidt(T, {1, col}).x(), T->BotHeight / 2); }

    // Ctrl+C, and what it put on the clipboard.
    QString Kopi()
    {
        QGuiApplication::clipboard()->clear();
        EXPECT_EQ(QApplication::focusWidget(), T);
        Tast(Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }

    ttbSoejle* T = nullptr;
};

// The line of a copy that names its columns: "#Navn" and then the names.
QString NavneLinje(const QString& kopi)
{
    for (QString linje : kopi.split(QLatin1Char('\n'))) {
        if (linje.endsWith(QLatin1Char('\r')))
            linje.chop(1);
        if (linje.startsWith(QStringLiteral("#Navn")))
            return linje;
    }
    return QString();
}

}  // namespace

TEST_F(ColumnDrag, ADragFromAColumnNumberSelectsEveryColumnItPasses)
{
    // Click and Shift+click on the numbers of columns 1 and 3: the copy the drags must match.
    QTest::mouseClick(T, Qt::LeftButton, {}, Nummer(1));
    QTest::mouseClick(T, Qt::LeftButton, Qt::ShiftModifier, Nummer(3));
    const QString klikket = Kopi();
    ASSERT_EQ(NavneLinje(klikket), QStringLiteral("#Navn\ta\tb\tc"));
    EXPECT_TRUE(klikket.contains(QStringLiteral("10\t20\t30"))) << klikket.toStdString();
    EXPECT_FALSE(klikket.contains(QStringLiteral("99"))) << klikket.toStdString();

    struct Slut {
        const char* what;
        QPoint at;
    } slut[] = {
        {"along the number strip", Nummer(3)},
        {"down into the header band", CelleMidt(T, {-4, 3})},
        {"into the first header row", CelleMidt(T, {-5, 3})},
    };
    for (const Slut& s : slut) {
        QTest::mouseClick(T, Qt::LeftButton, {}, CelleMidt(T, {1, 5}));  // another selection first
        const QPoint fra = Nummer(1);
        QTest::mousePress(T, Qt::LeftButton, {}, fra);
        // The mouse passes over column 2 on its way, in small steps as a hand moves it.
        const int skridt = 6;
        for (int i = 1; i <= skridt; ++i)
            QTest::mouseMove(T, fra + (s.at - fra) * i / skridt);
        QTest::mouseRelease(T, Qt::LeftButton, {}, s.at);
        ASSERT_FALSE(T->Selection.empty()) << s.what;
        EXPECT_EQ(T->Selection.back().SelTyp, slCol) << s.what;
        EXPECT_EQ(Kopi(), klikket) << s.what;
    }
    GemSkaermbillede("column_drag");
}
