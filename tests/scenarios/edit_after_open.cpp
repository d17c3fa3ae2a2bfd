// A value with more digits than its cell shows, in a value table and in a column table, saved
// with "Gem som ...", the window ended with "Afslut" and started again with the file as
// `qemo3 FILE` starts it. The first cell editor of the new window, opened on the value and left
// without a key that types (by a click, a double click, Space or F2, left by a click on another
// cell, Return or Esc, with the caret moved or the in-text mode toggled meanwhile), leaves the
// value as it was: the status field shows every digit, the value computed from it stays, and the
// project saves to the bytes it was read from. A typed key still stores the text.

#include "scenarios/scenario.h"

#include "support/egethjem.h"
#include "tables/flyedit.h"

#include <QFile>

#include <functional>

namespace {

const QString LangtA = QStringLiteral("1.96382201745");
const QString LangtX = QStringLiteral("0.0453503304159");

// The table whose long value a case edits, with the cell of the value and another cell to
// click on; the other table is left alone.
struct tMaal {
    TtbBasis* Tabel;
    tCell Lang;
    tCell Anden;
};

class EditAfterOpen : public Scenario {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hjem.isValid());
        Scenario::SetUp();
    }

    // A value table with A = 1.96382201745 and B computed from the digits the cell does not show,
    // a column table with x = 0.0453503304159 in its first row and y computed from it likewise.
    // Each table's cursor is left on its long value.
    void LavProjekt()
    {
        ttbEnkel* vt = VaerdiTabel(FtopRight);
        const Integer navn = vt->ColOfKind(tb_navn), udtryk = vt->ColOfKind(tb_udtryk);
        const Integer vaerdi = vt->ColOfKind(tb_value);
        Indtast(vt, {1, navn}, QStringLiteral("A"));
        Indtast(vt, {1, vaerdi}, LangtA);
        Indtast(vt, {2, navn}, QStringLiteral("B"));
        Indtast(vt, {2, udtryk}, QStringLiteral("(A - 1.964)*1000000"));
        KlikCelle(vt, {1, vaerdi});
        ttbSoejle* st = SoejleTabel(FbottomLeft);
        Indtast(st, {-4, 1}, QStringLiteral("x"));
        Indtast(st, {0, 1}, LangtX);
        Indtast(st, {-4, 2}, QStringLiteral("y"));
        Indtast(st, {-2, 2}, QStringLiteral("(x - 0.04535)*1000000000"));
        KlikCelle(st, {0, 1});
        ASSERT_TRUE(Beskeder.isEmpty()) << Beskeder.join(QLatin1Char('|')).toStdString();
    }

    ttbEnkel* Vt() const { return qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data()); }
    ttbSoejle* St() const { return qobject_cast<ttbSoejle*>(Pane(1, FbottomLeft)->MyContent.data()); }
    tMaal VaerdiMaal() const
    {
        ttbEnkel* vt = Vt();
        return {vt, {1, vt->ColOfKind(tb_value)}, {1, vt->ColOfKind(tb_navn)}};
    }
    tMaal SoejleMaal() const { return {St(), {0, 1}, {-4, 1}}; }
    // The values computed from the long ones, as their cells show them.
    QString AfledtB() const { return Celle(Vt(), {2, Vt()->ColOfKind(tb_value)}); }
    QString AfledtY() const { return Celle(St(), {0, 2}); }

    // The clicks go to the window at the cell's place, so that the widget there gets them as the
    // user's do: the table, or the editor when it lies over the cell.
    QPoint IVindue(TtbBasis* t, tCell c) const { return t->mapTo(W.get(), CelleMidt(t, c)); }
    void KlikCelle(TtbBasis* t, tCell c) const
    {
        QTest::mouseClick(W->windowHandle(), Qt::LeftButton, {}, IVindue(t, c));
    }
    void DobbeltklikCelle(TtbBasis* t, tCell c) const
    {
        QTest::mouseDClick(W->windowHandle(), Qt::LeftButton, {}, IVindue(t, c));
    }
    // The cursor put on the cell from another one, without opening the editor: what status
    // field 3 shows of the cell then.
    QString StatusAf(const tMaal& m) const
    {
        KlikCelle(m.Tabel, m.Anden);
        KlikCelle(m.Tabel, m.Lang);
        EXPECT_FALSE(W->FTabEdit->isVisible());
        return W->LabelStatus3->text();
    }

    // The editor as a click on the cursor cell opens it: over the cell, with the cell's text.
    void KlikAabner(const tMaal& m) const
    {
        KlikCelle(m.Tabel, m.Lang);
        ASSERT_TRUE(W->FTabEdit->isVisible());
        EXPECT_EQ(W->FTabEdit->text(), Celle(m.Tabel, m.Lang));
    }
    // The editor as the key opens it on the long value, once the table has the focus with its
    // cursor there and the editor not open.
    void TastAabner(const tMaal& m, Qt::Key k) const
    {
        KlikCelle(m.Tabel, m.Anden);
        KlikCelle(m.Tabel, m.Lang);
        ASSERT_FALSE(W->FTabEdit->isVisible());
        Tast(k);
        ASSERT_TRUE(W->FTabEdit->isVisible());
        EXPECT_EQ(W->FTabEdit->text(), Celle(m.Tabel, m.Lang));
    }

    QByteArray Bytes(const QString& fil) const
    {
        QFile f(fil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    tEgetHjem Hjem;
};

// A way of opening the editor on the long value and leaving it.
struct tMaade {
    const char* Navn;
    std::function<void(const tMaal&)> Goer;
};

}  // namespace

TEST_F(EditAfterOpen, TheFirstEditorAfterReadingAProjectStoresOnlyWhatIsTyped)
{
    ASSERT_NO_FATAL_FAILURE(LavProjekt());
    const QString fil = Hjem.filePath(QStringLiteral("p.qer"));
    ASSERT_NO_FATAL_FAILURE(GemSom(fil));
    const QByteArray gemt = Bytes(fil);

    const std::vector<tMaade> maader = {
        {"a click, then a click on another cell",
         [&](const tMaal& m) {
             KlikAabner(m);
             KlikCelle(m.Tabel, m.Anden);
         }},
        {"a double click, then a click on another cell",
         [&](const tMaal& m) {
             DobbeltklikCelle(m.Tabel, m.Lang);
             ASSERT_TRUE(W->FTabEdit->isVisible());
             KlikCelle(m.Tabel, m.Anden);
         }},
        {"a click, then Return",
         [&](const tMaal& m) {
             KlikAabner(m);
             Tast(Qt::Key_Return);
         }},
        {"a click, the caret moved and the in-text mode toggled, then a click on another cell",
         [&](const tMaal& m) {
             KlikAabner(m);
             Tast(Qt::Key_Left);
             Tast(Qt::Key_Home);
             Tast(Qt::Key_F2);
             Tast(Qt::Key_F2);
             KlikCelle(m.Tabel, m.Anden);
         }},
        {"F2, then Return",
         [&](const tMaal& m) {
             TastAabner(m, Qt::Key_F2);
             Tast(Qt::Key_Return);
         }},
        {"Space, then a click on another cell",
         [&](const tMaal& m) {
             TastAabner(m, Qt::Key_Space);
             KlikCelle(m.Tabel, m.Anden);
         }},
        {"a click, then Esc",
         [&](const tMaal& m) {
             KlikAabner(m);
             Tast(Qt::Key_Escape);
         }},
    };

    for (const bool soejle : {false, true}) {
        for (const tMaade& maade : maader) {
            SCOPED_TRACE(std::string(soejle ? "column table: " : "value table: ") + maade.Navn);
            ASSERT_NO_FATAL_FAILURE(Genstart(fil));
            const tMaal m = soejle ? SoejleMaal() : VaerdiMaal();
            ASSERT_NE(m.Tabel, nullptr);
            ASSERT_TRUE(CellsEqual(m.Tabel->CurCell, m.Lang));
            const QString vist = Celle(m.Tabel, m.Lang);
            ASSERT_LT(vist.size(), (soejle ? LangtX : LangtA).size()) << vist.toStdString();
            const QString b = AfledtB(), y = AfledtY();

            ASSERT_NO_FATAL_FAILURE(maade.Goer(m));
            EXPECT_FALSE(W->FTabEdit->isVisible());

            EXPECT_EQ(Celle(m.Tabel, m.Lang), vist);
            EXPECT_EQ(AfledtB(), b);
            EXPECT_EQ(AfledtY(), y);
            // Both values with every digit; the column table is visited last, as when the
            // project was saved, so that the saved bytes can be the same.
            EXPECT_EQ(StatusAf(VaerdiMaal()), LangtA);
            EXPECT_EQ(StatusAf(SoejleMaal()), LangtX);
            EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(QLatin1Char('|')).toStdString();
            const QString igen = Hjem.filePath(QStringLiteral("igen.qer"));
            ASSERT_NO_FATAL_FAILURE(GemSom(igen));
            EXPECT_EQ(Bytes(igen), gemt);
        }
    }

    // The same with the file opened by "Åbn" as the first thing a new window does.
    ASSERT_NO_FATAL_FAILURE(Genstart(QString()));
    ASSERT_NO_FATAL_FAILURE(Aabn(fil));
    const tMaal m = VaerdiMaal();
    ASSERT_NE(m.Tabel, nullptr);
    KlikAabner(m);
    GemSkaermbillede("edit_after_open");
    KlikCelle(m.Tabel, m.Anden);
    EXPECT_EQ(StatusAf(m), LangtA);
    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(QLatin1Char('|')).toStdString();
}

TEST_F(EditAfterOpen, AKeyTypedInTheFirstEditorAfterReadingAProjectIsStored)
{
    ASSERT_NO_FATAL_FAILURE(LavProjekt());
    const QString fil = Hjem.filePath(QStringLiteral("p.qer"));
    ASSERT_NO_FATAL_FAILURE(GemSom(fil));

    // The editor opens on the shown text with the caret at its end: a digit typed there and
    // the editor left by a click, or the last digit taken back with Backspace in an editor that
    // F2 opened and Return ends.
    struct tRettelse {
        bool F2;
        Qt::Key Tast;
        QString (*Ny)(const QString& vist);
    };
    const tRettelse rettelser[] = {
        {false, Qt::Key_1, [](const QString& v) { return v + QLatin1Char('1'); }},
        {true, Qt::Key_Backspace, [](const QString& v) { return v.chopped(1); }},
    };
    for (const bool soejle : {false, true}) {
        for (const tRettelse& r : rettelser) {
            SCOPED_TRACE(std::string(soejle ? "column table, " : "value table, ") + (r.F2 ? "F2" : "a click"));
            ASSERT_NO_FATAL_FAILURE(Genstart(fil));
            const tMaal m = soejle ? SoejleMaal() : VaerdiMaal();
            ASSERT_NE(m.Tabel, nullptr);
            const QString vist = Celle(m.Tabel, m.Lang);
            const QString afledt = soejle ? AfledtY() : AfledtB();

            if (r.F2)
                ASSERT_NO_FATAL_FAILURE(TastAabner(m, Qt::Key_F2));
            else
                ASSERT_NO_FATAL_FAILURE(KlikAabner(m));
            Tast(r.Tast);
            if (r.F2)
                Tast(Qt::Key_Return);
            else
                KlikCelle(m.Tabel, m.Anden);

            EXPECT_FALSE(W->FTabEdit->isVisible());
            EXPECT_EQ(StatusAf(m), r.Ny(vist));
            EXPECT_NE(soejle ? AfledtY() : AfledtB(), afledt);
        }
    }
}
