// A project with every kind of pane, saved with "Gem som ...", opened again with "Åbn" and saved
// once more: the second file has the same bytes as the first, and the panes come back with their
// contents; a graph whose axes equal scale stretches opens as it was saved.

#include "scenarios/scenario.h"

#include "graphs/dialogs/akserdialog.h"
#include "support/egethjem.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ProjectRoundTrip : public Scenario {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hjem.isValid());
        Scenario::SetUp();
    }
    QByteArray Bytes(const QString& navn) const
    {
        QFile f(Hjem.filePath(navn));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    tEgetHjem Hjem;
};

}  // namespace

TEST_F(ProjectRoundTrip, EveryKindOfPaneIsSavedReadAndSavedToTheSameBytes)
{
    ttbEnkel* vt = VaerdiTabel(FtopRight);
    Indtast(vt, {1, 1}, QStringLiteral("f(x)"));
    Indtast(vt, {1, 2}, QStringLiteral("x/2 - 3"));
    Skriv(KlarProgram(FbottomLeft), QStringLiteral("i := 0"));
    Skriv(LoekkeProgram(FbottomRight), QStringLiteral("i := i + 1"));
    tTGraf* g = Graf(Ftopleft);
    ShowPage(2);
    ttbSoejle* st = Indsaet<ttbSoejle>(Ftopleft, W->MISoejle, 2);
    Indtast(st, {-4, 1}, QStringLiteral("t"));
    Indtast(st, {-2, 1}, QStringLiteral("0, 1 .. 4"));
    Indtast(st, {-4, 2}, QStringLiteral("s"));
    Indtast(st, {-2, 2}, QStringLiteral("f(t)"));
    Skriv(Indsaet<tQe3Memo>(FtopRight, W->MINote, 2), QStringLiteral("Målt den 3. maj"));
    ShowPage(1);
    NyKurve(g, QStringLiteral("t"), QStringLiteral("s"), 1, 1);

    GemSom(Hjem.filePath(QStringLiteral("første.qer")));
    Aabn(Hjem.filePath(QStringLiteral("første.qer")));
    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(QLatin1Char('|')).toStdString();
    GemSom(Hjem.filePath(QStringLiteral("anden.qer")));
    EXPECT_FALSE(Bytes(QStringLiteral("første.qer")).isEmpty());
    EXPECT_EQ(Bytes(QStringLiteral("anden.qer")), Bytes(QStringLiteral("første.qer")));

    // What came back is what was made.
    EXPECT_EQ(Pane(1, Ftopleft)->FeltType(), Flt_Graf);
    EXPECT_EQ(Pane(1, FbottomLeft)->FeltType(), Flt_Klar);
    EXPECT_EQ(Pane(1, FbottomRight)->FeltType(), Flt_Lokke);
    EXPECT_EQ(W->FDokument.FKlar->toPlainText(), QStringLiteral("i := 0"));
    auto* vt2 = qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data());
    ASSERT_NE(vt2, nullptr);
    EXPECT_EQ(Celle(vt2, {1, 2}), QStringLiteral("x/2 - 3"));
    auto* st2 = qobject_cast<ttbSoejle*>(Pane(2, Ftopleft)->MyContent.data());
    ASSERT_NE(st2, nullptr);
    EXPECT_EQ(Celle(st2, {4, 2}), QStringLiteral("-1"));
    auto* note = qobject_cast<tQe3Memo*>(Pane(2, FtopRight)->MyContent.data());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Målt den 3. maj"));
    auto* g2 = qobject_cast<tTGraf*>(Pane(1, Ftopleft)->MyContent.data());
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g2->FGrafStyr->GrafLen(), 1);
}

// Equal scale on two log axes, set in the axes dialog: the layout stretches the horizontal range
// in the small pane. Saved, opened and saved again, the file keeps its bytes and the graph shows
// what it showed.
TEST_F(ProjectRoundTrip, AGraphWithEqualScaleOpensAsItWasSaved)
{
    tTGraf* g = Graf(Ftopleft);
    tModalSvar<TFDAkser> svar([](TFDAkser* d) {
        for (QCheckBox* log : {d->CBxLog, d->CByLog})
            log->setChecked(true);
        for (QLineEdit* fra : {d->Editx1, d->Edity1})
            fra->setText(QStringLiteral("0.1"));
        for (QLineEdit* til : {d->Editx2, d->Edity2})
            til->setText(QStringLiteral("10"));
        d->CBSkalatro->setChecked(true);
        d->Button1->click();
    });
    g->KoordinatakseClick(tAkseStartFelt::da_fgx1);
    ASSERT_TRUE(svar.Svaret());
    GemSkaermbillede("skalatro_foer_gem");
    const QImage vist = g->grab().toImage();
    const double strakt = g->FAkse1->FR2;
    EXPECT_GT(strakt, 10 * (1 + 1e-9));

    const QString filer[] = {QStringLiteral("første.qer"), QStringLiteral("anden.qer"), QStringLiteral("tredje.qer")};
    GemSom(Hjem.filePath(filer[0]));
    for (int i = 1; i < 3; ++i) {
        Aabn(Hjem.filePath(filer[i - 1]));
        GemSom(Hjem.filePath(filer[i]));
        EXPECT_EQ(Bytes(filer[i]).toHex(), Bytes(filer[0]).toHex()) << filer[i].toStdString();
    }
    auto* g2 = qobject_cast<tTGraf*>(Pane(1, Ftopleft)->MyContent.data());
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g2->FAkse1->FR2, strakt);
    EXPECT_TRUE(g2->grab().toImage() == vist);
    GemSkaermbillede("skalatro_aabnet");
}
