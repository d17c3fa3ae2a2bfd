// A column whose formula is a statistic of the column itself: its pane closes, alone and with a
// value row that reads the same statistic; the row then waits for a column of that name, and a
// new column table with the name gives the row its value again.

#include "scenarios/scenario.h"

namespace {

class ColumnStatistic : public Scenario {
protected:
    // A column table in the top left pane with the column a computed as sum(a).
    ttbSoejle* SumAfSigSelv()
    {
        ttbSoejle* t = SoejleTabel(Ftopleft);
        if (t != nullptr) {
            Indtast(t, {RNavn, 1}, QStringLiteral("a"));
            Indtast(t, {RUdtryk, 1}, QStringLiteral("sum(a)"));
        }
        return t;
    }

    static constexpr Integer RNavn = -4;
    static constexpr Integer RUdtryk = -2;
};

}  // namespace

TEST_F(ColumnStatistic, AColumnReadingItsOwnSumClosesAndItsReaderWaitsForTheNextColumn)
{
    ttbSoejle* t = SumAfSigSelv();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Celle(t, {RUdtryk, 1}), QStringLiteral("sum(a)"));
    ClosePane(Pane(1, Ftopleft));

    ASSERT_NE(SumAfSigSelv(), nullptr);
    ttbEnkel* v = VaerdiTabel(FtopRight);
    ASSERT_NE(v, nullptr);
    Indtast(v, {1, 1}, QStringLiteral("s"));
    Indtast(v, {1, 2}, QStringLiteral("sum(a)+1"));
    ClosePane(Pane(1, Ftopleft));
    EXPECT_EQ(Celle(v, {1, 2}), QStringLiteral("sum(a)+1"));
    EXPECT_EQ(Celle(v, {1, 3}), QString());

    ttbSoejle* ny = SoejleTabel(Ftopleft);
    ASSERT_NE(ny, nullptr);
    Indtast(ny, {RNavn, 1}, QStringLiteral("a"));
    Indtast(ny, {1, 1}, QStringLiteral("1"));
    Indtast(ny, {2, 1}, QStringLiteral("2"));
    EXPECT_EQ(Celle(v, {1, 3}), QStringLiteral("4"));
    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(u'|').toStdString();
    GemSkaermbillede("column_statistic");
}
