// The recent-files list and the dialog "Åbn fil": the list file in the Documents folder, kept
// newest first, at most 15 paths, each once, the ASCII letters compared without case, the lines
// it keeps written back byte for byte; the dialog listing the files that still exist and
// falling back to the system's open dialog.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/filedialogs.h"
#include "shell/recentfiles.h"
#include "support/egethjem.h"
#include "support/fulddisk.h"
#include "support/modalsvar.h"
#include "support/qtprint.h"

namespace {

class tAabnSvarer : public tFilDialoger {
public:
    // Returned by the next open dialog; left empty, it reads as a cancelled choice.
    QString Svar;
    QStringList Mapper;  // the folder of each open dialog

    QString VaelgAabn(QWidget*, const QString& dir, const QString&) override
    {
        Mapper << dir;
        return Svar;
    }
    // Opening a recent file must not lead to a save dialog, so a call here fails the running test.
    QString VaelgGem(QWidget*, const QString&, const QString&, const QString&, QString&) override
    {
        ADD_FAILURE() << "no save dialog here";
        return QString();
    }
};

// SetFilDialoger returns the dialogs it replaces, and TearDown puts them back so that later tests
// do not reach the Dialog member after it is destroyed.
class SenesteFiler : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hjem.isValid());
        OldDialoger = SetFilDialoger(&Dialog);
    }
    void TearDown() override
    {
        SetFilDialoger(OldDialoger);
    }

    // Writes the bytes untouched, so a test controls line ends and invalid text exactly. The
    // folder is created first, and the file is closed on return, before the code under test reads
    // it.
    void SkrivListe(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(RecentListPath()).absolutePath()));
        QFile f(RecentListPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A list that is missing or cannot be opened gives the same empty result as an empty one.
    QByteArray ListeBytes() const
    {
        QFile f(RecentListPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A project file that exists, in the folder sub of the home folder.
    QString Fil(const QString& sub, const QString& name)
    {
        // The returned path is the one written to the list and later compared with the dialog's
        // answer, so it is built in full from the home folder.
        const QString dir = Hjem.filePath(sub);
        EXPECT_TRUE(QDir().mkpath(dir));
        QFile f(dir + u'/' + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    }
    // Numbers run from 1 and the newest comes first: Stier(3) is /p/f1.qer, /p/f2.qer, /p/f3.qer.
    // None of these is created on disk.
    static QStringList Stier(int n, const char* prefix = "/p/f")
    {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QString::fromUtf8(prefix) + QString::number(i) + QStringLiteral(".qer");
        return l;
    }

    tEgetHjem Hjem;
    tAabnSvarer Dialog;

private:
    tFilDialoger* OldDialoger = nullptr;
};

TEST_F(SenesteFiler, TheListLivesInTheDocumentsFolderWhichIsCreatedWhenMissing)
{
    EXPECT_EQ(RecentListPath(), Hjem.filePath(QStringLiteral("Documents/QEMO/QEMO.QEL")));
    EXPECT_EQ(StandardMappe(), Hjem.filePath(QStringLiteral("Documents/QEMO/")));
    // Neither the folder nor the list exists yet, so this first call has to create both.
    AddToRecentList(QStringLiteral("/a/b.qer"));
    EXPECT_EQ(ListeBytes(), QByteArray("/a/b.qer\n"));
    AddToRecentList(QStringLiteral("/a/æ ø;'.qer"));
    EXPECT_EQ(LaesSenesteListe(), (QStringList{QStringLiteral("/a/æ ø;'.qer"), QStringLiteral("/a/b.qer")}));
}

TEST_F(SenesteFiler, AddingPutsThePathFirstAndDropsItsOneOlderCopyAtMost15)
{
    // With 15 paths, adding /n.qer pushes f15 out and leaves /n.qer and f1 to f14. With 20, adding
    // f20 finds the old copy below the cut and still ends with f20 and f1 to f14. A match at the
    // top leaves the list unchanged, even in its old spelling. Further down, the first match is
    // removed and a second copy stays, as the last case shows.
    const struct {
        const char* what;
        QStringList before;
        QString add;
        QStringList after;
    } cases[] = {
        {"third to the top", {"/a", "/b", "/c", "/d"}, "/c", {"/c", "/a", "/b", "/d"}},
        {"new on top", {"/a", "/b"}, "/n", {"/n", "/a", "/b"}},
        {"ASCII case heading the list: the old form stays", {"/a/P.qer", "/b"}, "/a/p.qer",
         {"/a/P.qer", "/b"}},
        {"ASCII case further down: the new form goes first", {"/b", "/a/P.qer", "/c"}, "/A/p.qer",
         {"/A/p.qer", "/b", "/c"}},
        {"æ and Æ differ", {"/a/æ.qer"}, "/a/Æ.qer", {"/a/Æ.qer", "/a/æ.qer"}},
        {"ø and Ø differ further down", {"/b", "/ø"}, "/Ø", {"/Ø", "/b", "/ø"}},
        {"a longer path is another", {"/b", "/a/p.qer"}, "/a/p.qerx", {"/a/p.qerx", "/b", "/a/p.qer"}},
        {"15 and one more drops the oldest", Stier(15), "/n.qer",
         QStringList{"/n.qer"} + Stier(14)},
        {"20 lines of another program are cut to 15", Stier(20), "/p/f20.qer",
         QStringList{"/p/f20.qer"} + Stier(14)},
        {"the one older copy goes", {"/b", "/a", "/c", "/a"}, "/a", {"/a", "/b", "/c", "/a"}},
    };
    for (const auto& c : cases) {
        // Rewriting the list for each case keeps one case's result from feeding the next.
        SkrivListe(c.before.join(u'\n').toUtf8() + '\n');
        AddToRecentList(c.add);
        EXPECT_EQ(LaesSenesteListe(), c.after) << c.what;
    }
}

TEST_F(SenesteFiler, TheLinesTheUpdateKeepsAreWrittenBackAsTheyWereRead)
{
    // Line ends of other programs, a line of a lone carriage return, a line that is no UTF-8 and
    // a last line without a line end.
    const QByteArray raekker[] = {"/a/p.qer\r\n", "\r\n", "/b/q.qer\n", "/c/\xff.qer\r\n", "/d/r.qer"};
    const QByteArray liste = raekker[0] + raekker[1] + raekker[2] + raekker[3] + raekker[4];
    // An added path gets a plain newline, whatever the other lines use. /B/q.qer replaces /b/q.qer
    // in its new spelling. When the unterminated last line moves up it gains a newline, and the
    // file then ends with the CRLF of the line before it.
    const struct {
        const char* hvad;
        QString ny;
        QByteArray efter;
    } tilfaelde[] = {
        {"a new path", QStringLiteral("/n.qer"), "/n.qer\n" + liste},
        {"a path moved up", QStringLiteral("/B/q.qer"),
         "/B/q.qer\n" + raekker[0] + raekker[1] + raekker[3] + raekker[4]},
        {"the last line moved up", QStringLiteral("/d/r.qer"),
         "/d/r.qer\n" + raekker[0] + raekker[1] + raekker[2] + raekker[3]},
    };
    for (const auto& c : tilfaelde) {
        SkrivListe(liste);
        AddToRecentList(c.ny);
        EXPECT_EQ(ListeBytes(), c.efter) << c.hvad;
    }
    // Cut to 15 lines, the lines kept keep their bytes.
    SkrivListe(QByteArray("/x\r\n").repeated(15));
    AddToRecentList(QStringLiteral("/n"));
    EXPECT_EQ(ListeBytes(), "/n\n" + QByteArray("/x\r\n").repeated(14));
}

TEST_F(SenesteFiler, APathThatHeadsTheListOrHoldsALineBreakLeavesTheFileAlone)
{
    // The CRLF line ends reveal a needless rewrite, since a path put on top afresh would end in a
    // plain newline.
    const QByteArray bytes("/a/p.qer\r\n/b/q.qer\r\n");  // written by another program
    SkrivListe(bytes);
    AddToRecentList(QStringLiteral("/a/p.qer"));
    EXPECT_EQ(ListeBytes(), bytes);
    // One path is one line in the file, so a line break inside a path would be read back as two
    // entries. A lone carriage return is refused as well.
    AddToRecentList(QStringLiteral("/a/ny\nlinje.qer"));
    AddToRecentList(QStringLiteral("/a/ny\rlinje.qer"));
    EXPECT_EQ(ListeBytes(), bytes);
    EXPECT_EQ(LaesSenesteListe(), (QStringList{QStringLiteral("/a/p.qer"), QStringLiteral("/b/q.qer")}));
}

// The list's folder on a file system that is full: an update that cannot be written leaves the
// list as it was, byte for byte, and no temporary file beside it.
TEST_F(SenesteFiler, AListThatCannotBeWrittenOnAFullDiskStaysAsItWas)
{
    tFuldDisk disk(QFileInfo(RecentListPath()).absolutePath());
    // Where the full disk cannot be set up, the test is skipped and the reason is given.
    if (!disk.Ok())
        GTEST_SKIP() << disk.Grund().toStdString();
    const QByteArray bytes = (Stier(12).join(u'\n') + u'\n').toUtf8();
    // The list must be written while there is still room, before the disk is filled.
    SkrivListe(bytes);
    ASSERT_EQ(ListeBytes(), bytes);
    ASSERT_TRUE(disk.Fyld(0));
    AddToRecentList(QStringLiteral("/a/ny.qer"));
    // The new path would make the file longer, but moving f3 up keeps its length. Both updates
    // must fail without touching the old bytes.
    AddToRecentList(QStringLiteral("/p/f3.qer"));
    EXPECT_EQ(ListeBytes(), bytes);
    // Hidden files are included so that a leftover temporary file with a leading dot would show up
    // too.
    EXPECT_EQ(QDir(disk.Mappe()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{tFuldDisk::FyldNavn(), QStringLiteral("QEMO.QEL")}));
}

TEST_F(SenesteFiler, TheDialogListsTheFilesThatExistByName)
{
    const QString a = Fil(QStringLiteral("x"), QStringLiteral("måling.qer"));
    const QString b = Fil(QStringLiteral("y"), QStringLiteral("måling.qer"));
    const QString c = Fil(QStringLiteral("y"), QStringLiteral("a.b.qev"));
    // Four lines give three rows, because /væk/borte.qer does not exist. The order of the file is
    // kept.
    SkrivListe((QStringList{a, QStringLiteral("/væk/borte.qer"), b, c}.join(u'\n') + u'\n').toUtf8());
    TFDListOpen dlg(nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Åbn fil"));
    EXPECT_EQ(dlg.Label1->text(), QStringLiteral("Vælg blandt seneste ..."));
    EXPECT_EQ(dlg.Bopen->text(), QStringLiteral("Gennemse ..."));
    EXPECT_EQ(dlg.SpeedButton1->text(), QStringLiteral("Tilbage"));
    ASSERT_TRUE(dlg.FillList());
    ASSERT_EQ(dlg.ListBox1->count(), 3);
    EXPECT_EQ(dlg.ListBox1->item(0)->text(), QStringLiteral("måling"));
    EXPECT_EQ(dlg.ListBox1->item(1)->text(), QStringLiteral("måling"));
    // Only the last suffix is removed, so a.b.qev is shown as a.b.
    EXPECT_EQ(dlg.ListBox1->item(2)->text(), QStringLiteral("a.b"));

    // Two entries of one name each open their own file; only the first 15 lines count.
    for (int row : {0, 1}) {
        tModalSvar<TFDListOpen> svar([row](TFDListOpen* d) {
            QListWidget* l = d->ListBox1;
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
        });
        EXPECT_EQ(ShowListOpen(nullptr, QStringLiteral("/start/")), row == 0 ? a : b);
        EXPECT_TRUE(svar.Svaret());
    }
    SkrivListe((Stier(15).join(u'\n') + u'\n' + a + u'\n').toUtf8());
    TFDListOpen lang(nullptr);
    EXPECT_TRUE(lang.FillList());
    EXPECT_EQ(lang.ListBox1->count(), 0);
    EXPECT_TRUE(Dialog.Mapper.isEmpty());
}

TEST_F(SenesteFiler, KeysAndButtonsOfTheDialog)
{
    const QString a = Fil(QStringLiteral("x"), QStringLiteral("a.qer"));
    const QString b = Fil(QStringLiteral("x"), QStringLiteral("b.qer"));
    SkrivListe((a + u'\n' + b + u'\n').toUtf8());
    Dialog.Svar = QStringLiteral("/valgt/i/systemet.qer");
    const struct {
        const char* what;
        // Runs on the open dialog and must close it, or ShowListOpen would never return.
        std::function<void(TFDListOpen*)> svar;
        QString result;
        int systemDialogs;
    } cases[] = {
        {"Return on the second entry",
         [](TFDListOpen* d) {
             // Keyboard focus takes effect only in the active window, so activation is awaited
             // before the list is given focus.
             d->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(d));
             d->ListBox1->setFocus();
             // The first row is already current when the dialog opens, so one Down reaches b.qer.
             // The Space case relies on the same start and needs no arrow key.
             QTest::keyClick(d->ListBox1, Qt::Key_Down);
             QTest::keyClick(d->ListBox1, Qt::Key_Return);
         },
         b, 0},
        {"Space on the first", [](TFDListOpen* d) {
             d->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(d));
             d->ListBox1->setFocus();
             QTest::keyClick(d->ListBox1, Qt::Key_Space);
         }, a, 0},
        {"Escape", [](TFDListOpen* d) { QTest::keyClick(d, Qt::Key_Escape); }, QString(), 0},
        {"Tilbage", [](TFDListOpen* d) { d->SpeedButton1->click(); }, QString(), 0},
        {"the close box", [](TFDListOpen* d) { d->close(); }, QString(), 0},
        {"Gennemse ...", [](TFDListOpen* d) { d->Bopen->click(); }, Dialog.Svar, 1},
    };
    for (const auto& c : cases) {
        // Clearing the folders makes the count below belong to the current case alone.
        Dialog.Mapper.clear();
        tModalSvar<TFDListOpen> svar(c.svar);
        EXPECT_EQ(ShowListOpen(nullptr, QStringLiteral("/start/")), c.result) << c.what;
        EXPECT_TRUE(svar.Svaret()) << c.what;
        EXPECT_EQ(Dialog.Mapper.size(), c.systemDialogs) << c.what;
    }
    // "Gennemse ..." is the last case, so its folder is still recorded and shows that the start
    // folder is passed on to the system's dialog.
    EXPECT_EQ(Dialog.Mapper, QStringList{QStringLiteral("/start/")});
}

TEST_F(SenesteFiler, LeavingTheListForAButtonAndComingBackKeepsTheSelection)
{
    SkrivListe((Fil(QStringLiteral("x"), QStringLiteral("a.qer")) + u'\n'
                + Fil(QStringLiteral("x"), QStringLiteral("b.qer")) + u'\n'
                + Fil(QStringLiteral("x"), QStringLiteral("c.qer")) + u'\n').toUtf8());
    TFDListOpen dlg(nullptr);
    ASSERT_TRUE(dlg.FillList());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.activateWindow();
    // The selection depends on focus leaving and entering the list, and those focus changes need
    // an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.ListBox1->setFocus();
    QTest::keyClick(dlg.ListBox1, Qt::Key_Down);
    QTest::keyClick(dlg.ListBox1, Qt::Key_Down);
    ASSERT_EQ(dlg.ListBox1->currentRow(), 2);
    dlg.Bopen->setFocus();
    // Moving to the button clears the visible selection, so that only the focused control looks
    // chosen.
    EXPECT_TRUE(dlg.ListBox1->selectedItems().isEmpty());
    dlg.ListBox1->setFocus();
    // Coming back selects the row that was left, "c", and not the first one. The size is checked
    // first because constFirst needs a non-empty list.
    ASSERT_EQ(dlg.ListBox1->selectedItems().size(), 1);
    EXPECT_EQ(dlg.ListBox1->selectedItems().constFirst()->text(), QStringLiteral("c"));
}

TEST_F(SenesteFiler, WithoutAListOrWithOnlyVanishedFilesTheSystemDialogIsReached)
{
    Dialog.Svar = QStringLiteral("/x.qer");
    // No list file exists at this point, so the call goes straight to the system's dialog, and no
    // answer for the list dialog has to be prepared.
    EXPECT_EQ(ShowListOpen(nullptr, QStringLiteral("/d/")), QStringLiteral("/x.qer"));
    EXPECT_EQ(Dialog.Mapper, QStringList{QStringLiteral("/d/")});

    // Every file is gone: the dialog is empty, "Gennemse ..." still opens the system's dialog.
    SkrivListe("/væk/a.qer\n/væk/b.qer\n");
    tModalSvar<TFDListOpen> svar([](TFDListOpen* d) {
        EXPECT_EQ(d->ListBox1->count(), 0);
        d->Bopen->click();
    });
    EXPECT_EQ(ShowListOpen(nullptr, QStringLiteral("/d/")), QStringLiteral("/x.qer"));
    EXPECT_TRUE(svar.Svaret());
    // The folders were not cleared in between: one comes from the call without a list and one from
    // the button.
    EXPECT_EQ(Dialog.Mapper.size(), 2);
}

}  // namespace
