// A project saved on a disk that then fills up: the user types a change and presses Ctrl+S. The
// file cannot be written whole, so the window says "Kan ikke åbne filen. Projektet er ikke
// gemt", status field 1 does not claim the project saved, the file on the disk is the project it
// was, byte for byte, and the change is still unsaved. With room again Ctrl+S saves it.

#include "scenarios/scenario.h"

#include "support/egethjem.h"
#include "support/fulddisk.h"

#include <QFile>

namespace {

class FullDisk : public Scenario {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hjem.isValid());
        Scenario::SetUp();
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    tEgetHjem Hjem;  // the recent-files list is the test's own
};

}  // namespace

TEST_F(FullDisk, CtrlSOnAFullDiskSaysTheProjectIsNotSavedAndKeepsTheFile)
{
    tFuldDisk disk;
    if (!disk.Ok())
        GTEST_SKIP() << disk.Grund().toStdString();
    tQe3Memo* note = Note(Ftopleft);
    ASSERT_NE(note, nullptr);
    Skriv(note, QStringLiteral("Målt den 3. maj"));
    ttbEnkel* vt = VaerdiTabel(FtopRight);
    Indtast(vt, {1, 1}, QStringLiteral("g"));
    Indtast(vt, {1, 3}, QStringLiteral("9.82"));
    const QString path = disk.Sti(QStringLiteral("måling.qer"));
    FilSvar.Svar = {path};
    FilPunkt(W->MenuItemSaveas);
    ASSERT_EQ(W->LabelStatus1->text(), QStringLiteral("Programmet er gemt"));
    const QByteArray foer = Bytes(path);
    ASSERT_FALSE(foer.isEmpty());
    ASSERT_TRUE(disk.Fyld(0));

    Indtast(vt, {2, 1}, QStringLiteral("h"));
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral(" "));
    Tast(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Kan ikke åbne filen. Projektet er ikke gemt")});
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral(" "));
    EXPECT_EQ(Bytes(path), foer);
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 måling.qer"));
    EXPECT_EQ(Celle(vt, {2, 1}), QStringLiteral("h"));
    GemSkaermbillede("full_disk");

    // The user makes room and presses Ctrl+S again.
    ASSERT_TRUE(disk.Toem());
    Beskeder.clear();
    Tast(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral("Programmet er gemt"));
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    EXPECT_GT(Bytes(path).size(), foer.size());
}
