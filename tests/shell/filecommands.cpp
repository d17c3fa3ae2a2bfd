// The file commands in the running window, driven as the user drives them: the menu items with the
// save question, the recent-files dialog and the system's dialogs answered by the test; the file
// named on the command line; the desktop's open requests and dropped files; the picture of the
// page; and a save into a folder its user may not write, run as a user who is not root.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editing/displaymetrics.h"
#include "editing/qe3memo.h"
#include "editing/speclineedit.h"
#include "engine/text/binstream.h"
#include "shell/filecommands.h"
#include "shell/recentfiles.h"
#include "shell/settingsdialogs.h"
#include "support/egethjem.h"
#include "support/fulddisk.h"
#include "support/modalsvar.h"
#include "support/qtprint.h"
#include "support/shelltest.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

QByteArray Laes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Skriv(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs check as a user who is not root, so that the permissions of files and folders hold for it:
// in this process when the test does not run as root, else in a child process that has become
// the user "nobody" (the state of the window and its files is the child's copy). check returns
// what went wrong, empty when nothing did. The result is what went wrong, or "skip" when no such
// user exists.
QString SomAlmindeligBruger(const std::function<QString()>& check)
{
    if (geteuid() != 0)
        return check();
    const passwd* pw = getpwnam("nobody");
    if (pw == nullptr || pw->pw_uid == 0)
        return QStringLiteral("skip");
    const uid_t uid = pw->pw_uid;
    const gid_t gid = pw->pw_gid;
    int fd[2];
    if (pipe(fd) != 0)
        return QStringLiteral("no pipe");
    const pid_t pid = fork();
    if (pid < 0)
        return QStringLiteral("no fork");
    if (pid == 0) {
        close(fd[0]);
        alarm(120);  // a child that hangs ends, and the parent reports it
        QByteArray fejl;
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0)
            fejl = "could not become nobody";
        else
            fejl = check().toUtf8();
        if (!fejl.isEmpty() && write(fd[1], fejl.constData(), size_t(fejl.size())) < 0)
            fejl = "x";
        _exit(fejl.isEmpty() ? 0 : 1);  // no exit handlers: they belong to the parent's run
    }
    close(fd[1]);
    QByteArray svar;
    char buf[512];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;)
        svar.append(buf, n);
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && svar.isEmpty()))
        return QStringLiteral("the child ended with status %1").arg(status);
    return QString::fromUtf8(svar);
}

// The window with a home folder of its own, so that the recent-files list lives in the test's
// Documents folder.
class FilKommandoer : public WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hjem.isValid());
        Mappe = Hjem.filePath(QStringLiteral("data")) + u'/';
        ASSERT_TRUE(QDir().mkpath(Mappe));
        WindowTest::SetUp();
    }
    tQe3Memo* Note(tFeltPos pos, const QString& tekst)
    {
        Pane(1, pos)->OpretNote();
        auto* memo = qobject_cast<tQe3Memo*>(Pane(1, pos)->MyContent.data());
        if (memo != nullptr) {
            ActivateWindow();
            memo->setFocus();
            QTest::keyClicks(memo, tekst);  // typed, so the project counts as changed
        }
        return memo;
    }
    QString NoteTekst(tFeltPos pos) const
    {
        auto* memo = qobject_cast<tQe3Memo*>(Pane(1, pos)->MyContent.data());
        return memo != nullptr ? memo->toPlainText() : QStringLiteral("<ingen note>");
    }
    // Saves the document as a project file name in the test's folder, by "Gem som ...".
    QString GemSom(const QString& name)
    {
        FilSvar.Svar = {Mappe + name};
        EXPECT_TRUE(W->MenuItemSaveasClick());
        return Mappe + name;
    }
    // Gives a table the focus, as a click on it does, and waits until its pane is the page's
    // active one, whose table "Gem som ..." may save alone.
    bool Fokuser(QWidget* tabel)
    {
        tabel->setFocus();
        const TFelt* rude = RudeMedIndhold(tabel);
        return rude != nullptr && QTest::qWaitFor([rude] { return rude->MyLayout->LastAktiv == rude; }, 2000);
    }
    // Opens path by "Åbn" through the system's dialog (no recent list yet, or "Gennemse ...").
    void AabnGennemDialog(const QString& path)
    {
        QFile::remove(RecentListPath());
        FilSvar.Svar = {path};
        W->MenuItemOpenClick();
    }

    tEgetHjem Hjem;
    QString Mappe;
};

TEST(FilArter, KindsAreToldByTheWholeExtensionWithoutCase)
{
    const struct {
        const char* path;
        tFilArt art;
    } cases[] = {{"/a/p.qer", tFilArt::Projekt},      {"/a/p.QeR", tFilArt::Projekt},
                 {"/a/t.qev", tFilArt::Vaerditabel},  {"/a/t.QES", tFilArt::Soejletabel},
                 {"/a/p.qerx", tFilArt::Anden},       {"/a/p.qe", tFilArt::Anden},
                 {"/a/x.R.QE", tFilArt::Anden},       {"/a/qer", tFilArt::Anden},
                 {"/a.qer/p", tFilArt::Anden},        {"/a/p.tar.qev", tFilArt::Vaerditabel}};
    for (const auto& c : cases)
        EXPECT_EQ(FilArt(QString::fromUtf8(c.path)), c.art) << c.path;
}

TEST(FilArter, TheSaveDialogProposesARealProjectName)
{
    const struct {
        const char* fileName;
        const char* proposed;
    } cases[] = {{"", "Projekt.qer"},        {"måling", "måling.qer"}, {"x.qes", "x.qer"},
                 {"x.QER", "x.qer"},         {"x.qer", "x.qer"},       {"*", "*.qer"},
                 {"a.b.qev", "a.b.qer"}};
    for (const auto& c : cases)
        EXPECT_EQ(ForeslaaetGemNavn(QString::fromUtf8(c.fileName)), QString::fromUtf8(c.proposed))
            << c.fileName;
}

TEST(FilArter, DialogFiltersInQtForm)
{
    EXPECT_EQ(QtFilter(QStringLiteral("Qemo|*.qer|Værditabel|*.qev")),
              QStringLiteral("Qemo (*.qer);;Værditabel (*.qev)"));
    EXPECT_EQ(QtFilter(QStringLiteral("QEMO|*.qer;*.QER| Andre filer| *")),
              QStringLiteral("QEMO (*.qer *.QER);;Andre filer (*)"));
    EXPECT_EQ(FilterExtension(QStringLiteral("Søjletabel (*.qes)")), QStringLiteral(".qes"));
    EXPECT_EQ(FilterExtension(QStringLiteral("Andre filer (*)")), QString());
}

TEST_F(FilKommandoer, GemSomThenGemWritesTheSameFileAndNamesTheProject)
{
    Note(Ftopleft, QStringLiteral("abc"));
    ASSERT_TRUE(W->FDokument.ProjectChanged());

    // The first "Gem" has no file yet: it is "Gem som ...", proposing a real name.
    FilSvar.Svar = {Mappe + QStringLiteral("forsøg")};
    EXPECT_TRUE(W->MenuItemSaveClick());
    ASSERT_EQ(FilSvar.Kald.size(), 1);
    EXPECT_TRUE(FilSvar.Kald[0].Gem);
    EXPECT_EQ(FilSvar.Kald[0].Name, QStringLiteral("Projekt.qer"));
    EXPECT_EQ(FilSvar.Kald[0].Dir, StandardMappe());
    EXPECT_EQ(FilSvar.Kald[0].Filter, QStringLiteral("Qemo (*.qer)"));
    const QString path = Mappe + QStringLiteral("forsøg.qer");
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 forsøg.qer"));
    EXPECT_EQ(W->FFullName, path);
    EXPECT_EQ(W->FInitialDir, Mappe);
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral("Programmet er gemt"));
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    EXPECT_EQ(LaesSenesteListe(), QStringList{path});
    const QByteArray foer = Laes(path);

    // A change clears the saved mark; "Gem" writes the same file without a dialog.
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("d"));
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral(" "));
    EXPECT_TRUE(W->MenuItemSaveClick());
    EXPECT_EQ(FilSvar.Kald.size(), 1);
    EXPECT_NE(Laes(path), foer);
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral("Programmet er gemt"));

    // The next "Gem som ..." proposes the project's own name.
    FilSvar.Svar.clear();
    EXPECT_FALSE(W->MenuItemSaveasClick());
    EXPECT_EQ(FilSvar.Kald.last().Name, QStringLiteral("forsøg.qer"));
}

TEST_F(FilKommandoer, AFailedSaveSaysSoAndKeepsTheOldFileAndTheChange)
{
    Note(Ftopleft, QStringLiteral("abc"));
    const QString path = GemSom(QStringLiteral("p.qer"));
    const QByteArray foer = Laes(path);
    // A program too long for its record cannot be written.
    Pane(1, FtopRight)->OpretKlar();
    W->FDokument.FKlar->setPlainText(QString(QChar(u'\n')).repeated(tQe3Memo::MaxLinjer + 1));
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("x"));
    Beskeder.clear();
    EXPECT_FALSE(W->MenuItemSaveClick());
    ASSERT_FALSE(Beskeder.isEmpty());
    EXPECT_EQ(Beskeder.last(), QStringLiteral("Kan ikke åbne filen. Projektet er ikke gemt"));
    EXPECT_EQ(Laes(path), foer);
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    EXPECT_NE(W->LabelStatus1->text(), QStringLiteral("Programmet er gemt"));

    // Closing with Ja: the save fails, so the window stays open with the document.
    Svar.GemSvar = tGemSvar::Ja;
    EXPECT_FALSE(W->close());
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("abcx"));
    // Luk alt with Ja goes on only after a save that succeeded.
    EXPECT_FALSE(W->MenuItemSletClick());
    EXPECT_EQ(Svar.Spurgt.last(), QStringLiteral("<gem>Projektet er ændret! Vil du gemme?"));
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("abcx"));
    EXPECT_EQ(Laes(path), foer);
}

// A click on the table's cell, its text typed and ended with Return: the table is changed as the
// user changes it.
void Indtast(TtbBasis* t, tCell c, const QString& tekst)
{
    QRect r;
    t->CellRect(c, r);
    QTest::mouseClick(t, Qt::LeftButton, {}, r.center());
    for (QChar ch : tekst)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// A project and its two tables saved alone, on a file system that then fills up: the project
// with one block left (less than the project takes), the tables with none. Every save fails; the
// old files keep their bytes, the project its name, its recent list and its changes.
TEST_F(FilKommandoer, ASaveOnAFullDiskKeepsTheOldFilesAndTheChanges)
{
    tFuldDisk disk;
    if (!disk.Ok())
        GTEST_SKIP() << disk.Grund().toStdString();
    Note(Ftopleft, QStringLiteral("abc"));
    W->FDokument.FNoter[1]->setPlainText(QString(2500, u'n'));  // the project takes two blocks
    Pane(1, FtopRight)->OpretEnkel();
    Pane(1, FbottomLeft)->OpretSoejle();
    auto* e = qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data());
    auto* st = qobject_cast<ttbSoejle*>(Pane(1, FbottomLeft)->MyContent.data());
    ASSERT_NE(e, nullptr);
    ASSERT_NE(st, nullptr);
    ActivateWindow();
    Indtast(e, {1, 1}, QStringLiteral("a"));
    Indtast(st, {-4, 1}, QStringLiteral("t"));
    const QString projekt = disk.Sti(QStringLiteral("p.qer"));
    const QString vt = disk.Sti(QStringLiteral("t.qev"));
    const QString sot = disk.Sti(QStringLiteral("s.qes"));
    FilSvar.Svar = {projekt, vt, sot};
    ASSERT_TRUE(W->MenuItemSaveasClick());
    ASSERT_TRUE(Fokuser(e));  // the active pane holds the value table
    W->MenuItemSaveasClick();
    ASSERT_TRUE(Fokuser(st));
    W->MenuItemSaveasClick();
    ASSERT_TRUE(Beskeder.isEmpty()) << Beskeder.join(u'|').toStdString();
    const QByteArray projektFoer = Laes(projekt), vtFoer = Laes(vt), sotFoer = Laes(sot);
    ASSERT_GT(projektFoer.size(), tFuldDisk::Blok);
    ASSERT_GT(vtFoer.size(), 0);
    ASSERT_GT(sotFoer.size(), 0);
    ASSERT_TRUE(disk.Fyld(tFuldDisk::Blok));

    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("x"));
    Indtast(e, {1, 2}, QStringLiteral("2"));
    Indtast(st, {-2, 1}, QStringLiteral("1, 2 .. 5"));
    ASSERT_TRUE(e->Modified());
    ASSERT_TRUE(st->Modified());
    const QString titel = W->windowTitle();

    // "Gem".
    Beskeder.clear();
    EXPECT_FALSE(W->MenuItemSaveClick());
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Kan ikke åbne filen. Projektet er ikke gemt")});
    EXPECT_EQ(Laes(projekt), projektFoer);
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral(" "));

    // "Gem som ..." under a new name: the project keeps its name, and the recent list.
    Beskeder.clear();
    FilSvar.Svar = {disk.Sti(QStringLiteral("ny.qer"))};
    EXPECT_FALSE(W->MenuItemSaveasClick());
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Kan ikke åbne filen. Projektet er ikke gemt")});
    EXPECT_EQ(W->FFullName, projekt);
    EXPECT_EQ(W->windowTitle(), titel);
    EXPECT_EQ(LaesSenesteListe(), QStringList{projekt});
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral(" "));

    // The value table and the column table alone, on a disk without a free block.
    ASSERT_TRUE(disk.Fyld(0));
    const struct {
        TtbBasis* tabel;
        QString path;
        QByteArray foer;
    } tabeller[] = {{e, vt, vtFoer}, {st, sot, sotFoer}};
    for (const auto& t : tabeller) {
        SCOPED_TRACE(t.path.toStdString());
        ASSERT_TRUE(Fokuser(t.tabel));
        Beskeder.clear();
        FilSvar.Svar = {t.path};
        EXPECT_FALSE(W->MenuItemSaveasClick());
        EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Kan ikke åbne filen.")});
        EXPECT_EQ(Laes(t.path), t.foer);
        EXPECT_TRUE(t.tabel->Modified());
    }
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    EXPECT_EQ(LaesSenesteListe(), QStringList{projekt});
    EXPECT_EQ(QDir(disk.Mappe()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{tFuldDisk::FyldNavn(), QStringLiteral("p.qer"), QStringLiteral("s.qes"),
                           QStringLiteral("t.qev")}));

    // With room again "Gem" writes the changed project.
    ASSERT_TRUE(disk.Toem());
    Beskeder.clear();
    EXPECT_TRUE(W->MenuItemSaveClick());
    EXPECT_TRUE(Beskeder.isEmpty());
    EXPECT_EQ(W->LabelStatus1->text(), QStringLiteral("Programmet er gemt"));
    EXPECT_GT(Laes(projekt).size(), projektFoer.size());
    EXPECT_FALSE(W->FDokument.ProjectChanged());
}

TEST_F(FilKommandoer, TheSaveQuestionHasThreeAnswers)
{
    Note(Ftopleft, QStringLiteral("abc"));
    const QString path = GemSom(QStringLiteral("p.qer"));
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("d"));

    // Fortryd cancels "Luk alt" and "Åbn".
    Svar.GemSvar = tGemSvar::Fortryd;
    EXPECT_FALSE(W->MenuItemSletClick());
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("abcd"));
    AabnGennemDialog(path);
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("abcd"));
    EXPECT_TRUE(W->FDokument.ProjectChanged());

    // Ja saves to the project's file, then the command goes on.
    Svar.GemSvar = tGemSvar::Ja;
    EXPECT_TRUE(W->MenuItemSletClick());
    EXPECT_TRUE(Pane(1, Ftopleft)->Ertom());
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 "));
    EXPECT_FALSE(W->FHarFil);
    EXPECT_EQ(W->FInitialDir, StandardMappe());
    AabnGennemDialog(path);
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("abcd"));
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 p"));

    // Nej goes on without saving.
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("e"));
    Svar.GemSvar = tGemSvar::Nej;
    EXPECT_TRUE(W->MenuItemSletClick());
    AabnGennemDialog(path);
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("abcd"));
    EXPECT_EQ(Svar.GemSpurgt, 4);
}

TEST_F(FilKommandoer, JaToTheCloseQuestionSavesEvenAnEmptyPageAndAFontSizeAsksNothing)
{
    // Only the font size changed: "Afslut" closes without a question.
    {
        tModalSvar<TDFontSize> svar([](TDFontSize* d) {
            d->NumberBox1->setValue(20);
            d->ButtonOk->click();
        });
        W->MenuItemFntSize->trigger();
        ASSERT_TRUE(svar.Svaret());
    }
    ASSERT_EQ(FontSize, 20);
    W->MenuItemAfslut->trigger();
    EXPECT_FALSE(W->isVisible());
    EXPECT_EQ(Svar.GemSpurgt, 0);
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));

    // The caption of the one empty page changed: Ja saves the project through the save dialog.
    {
        tModalSvar<TFDTitler> svar([](TFDTitler* d) {
            d->EdSide->setText(QStringLiteral("Forsøg"));
            d->ButtonOk->click();
        });
        W->MIIndstil->trigger();
        ASSERT_TRUE(svar.Svaret());
    }
    ASSERT_TRUE(W->FDokument.ProjectChanged());
    Svar.GemSvar = tGemSvar::Ja;
    FilSvar.Svar = {Mappe + QStringLiteral("tom.qer")};
    W->MenuItemAfslut->trigger();
    EXPECT_EQ(Svar.GemSpurgt, 1);
    ASSERT_EQ(FilSvar.Kald.size(), 1);
    EXPECT_TRUE(FilSvar.Kald[0].Gem);
    EXPECT_TRUE(QFileInfo::exists(Mappe + QStringLiteral("tom.qer")));
    EXPECT_FALSE(W->isVisible()) << "saved, so closed";
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    AabnGennemDialog(Mappe + QStringLiteral("tom.qer"));
    EXPECT_EQ(W->TabControl1->tabText(0), QStringLiteral("Forsøg"));
    EXPECT_TRUE(Beskeder.isEmpty());
}

TEST_F(FilKommandoer, OpenChecksTheFileBeforeItClosesTheDocument)
{
    Note(Ftopleft, QStringLiteral("behold"));
    const struct {
        const char* name;
        QByteArray bytes;  // empty: no file
        const char* besked;
    } cases[] = {{"mangler.qer", QByteArray(), "Kan ikke finde den angivne fil"},
                 {"mappe.qer", QByteArray("dir"), "Kan ikke finde den angivne fil"}};
    ASSERT_TRUE(QDir().mkpath(Mappe + QStringLiteral("mappe.qer")));
    for (const auto& c : cases) {
        Beskeder.clear();
        AabnGennemDialog(Mappe + QString::fromUtf8(c.name));
        EXPECT_EQ(Beskeder, QStringList{QString::fromUtf8(c.besked)}) << c.name;
        EXPECT_EQ(Svar.GemSpurgt, 0) << c.name;
        EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("behold")) << c.name;
    }
    // A file of another kind goes to the system, the document stays.
    const QString andet = Mappe + QStringLiteral("-n billede.png");
    ASSERT_TRUE(Skriv(andet, "png"));
    AabnGennemDialog(andet);
    EXPECT_EQ(Startet, (QList<QStringList>{{QStringLiteral("xdg-open"), andet}}));
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("behold"));
    // The open dialog offered the kinds of the open command.
    EXPECT_EQ(FilSvar.Kald.last().Filter,
              QStringLiteral("QEMO (*.qer *.QER);;Søjletabel (*.qes *.QES);;Værditabel (*.qev *.QEV);;"
                             "Andre filer (*)"));
}

TEST_F(FilKommandoer, ADamagedProjectLeavesNoNameToOverwrite)
{
    Note(Ftopleft, QStringLiteral("abc"));
    Note(FtopRight, QStringLiteral("def"));
    const QString hel = GemSom(QStringLiteral("hel.qer"));
    const QByteArray bytes = Laes(hel);
    const QString skadet = Mappe + QStringLiteral("skadet.qer");
    ASSERT_TRUE(Skriv(skadet, bytes.left(bytes.size() - 30)));
    EXPECT_TRUE(W->MenuItemSletClick());

    AabnGennemDialog(skadet);
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Der er sket en fejl ved indlæsningen")});
    EXPECT_FALSE(W->FHarFil);
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 "));
    EXPECT_TRUE(LaesSenesteListe().isEmpty());
    // "Gem" asks for a name instead of writing over the damaged file.
    FilSvar.Svar.clear();
    EXPECT_FALSE(W->MenuItemSaveClick());
    EXPECT_TRUE(FilSvar.Kald.last().Gem);
    EXPECT_EQ(Laes(skadet), bytes.left(bytes.size() - 30));

    // The whole file reads back and enters the list.
    Beskeder.clear();
    AabnGennemDialog(hel);
    EXPECT_TRUE(Beskeder.isEmpty());
    EXPECT_EQ(NoteTekst(FtopRight), QStringLiteral("def"));
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 hel"));
    EXPECT_EQ(LaesSenesteListe(), QStringList{hel});
    EXPECT_FALSE(W->FDokument.ProjectChanged());
}

TEST_F(FilKommandoer, TablesSaveAndOpenAloneWithoutTouchingTheProject)
{
    Note(Ftopleft, QStringLiteral("n"));
    Pane(1, FtopRight)->OpretEnkel();
    auto* e = qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data());
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(Fokuser(e));  // the active pane holds the value table
    const QString projekt = GemSom(QStringLiteral("p.qer"));
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("m"));
    ASSERT_TRUE(Fokuser(e));

    // .qev with a value table active saves the table alone; the project stays modified.
    FilSvar.Svar = {Mappe + QStringLiteral("t.qev")};
    EXPECT_FALSE(W->MenuItemSaveasClick());
    EXPECT_EQ(FilSvar.Kald.last().Filter, QStringLiteral("Qemo (*.qer);;Værditabel (*.qev)"));
    EXPECT_EQ(Laes(Mappe + QStringLiteral("t.qev")).at(0), '\x01');
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    EXPECT_EQ(W->FFullName, projekt);
    EXPECT_EQ(LaesSenesteListe(), QStringList{projekt});

    // .qes with a value table active saves the project, as x.qer.
    FilSvar.Svar = {Mappe + QStringLiteral("x.qes")};
    EXPECT_TRUE(W->MenuItemSaveasClick());
    EXPECT_FALSE(QFileInfo::exists(Mappe + QStringLiteral("x.qes")));
    EXPECT_EQ(W->FFullName, Mappe + QStringLiteral("x.qer"));
    EXPECT_EQ(Laes(Mappe + QStringLiteral("x.qer")).left(38), Laes(projekt).left(38));  // the header
    EXPECT_FALSE(W->FDokument.ProjectChanged());

    // Opening the table file into a modified project leaves the project's name and mark.
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("k"));
    AabnGennemDialog(Mappe + QStringLiteral("t.qev"));
    EXPECT_EQ(Pane(1, FbottomLeft)->FeltType(), Flt_Enkel);
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 x.qer"));
    EXPECT_EQ(W->FFullName, Mappe + QStringLiteral("x.qer"));
    EXPECT_EQ(Svar.GemSpurgt, 0);
}

TEST_F(FilKommandoer, RefusedWhileALoopRuns)
{
    Note(Ftopleft, QStringLiteral("abc"));
    const QString path = GemSom(QStringLiteral("p.qer"));
    W->ToggleStop(true);  // the runner enables Stop while a loop runs
    Beskeder.clear();
    const int kald = FilSvar.Kald.size();
    W->MenuItemOpenClick();
    EXPECT_FALSE(W->MenuItemSaveasClick());
    EXPECT_FALSE(W->MenuItemSletClick());
    EXPECT_EQ(Beskeder, QStringList(3, QStringLiteral("Løkken kører. Stop kørslen først")));
    EXPECT_EQ(FilSvar.Kald.size(), kald);

    // A desktop request names the file on the first line, the reason on the second.
    Beskeder.clear();
    W->MacOpenFileHere(path);
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Kan ikke åbne projekt p.qer lige nu\n\r"
                                                   "Løkken kører. Stop kørslen først")});
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("abc"));
    // "Gem" still writes the document as it stands.
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("d"));
    EXPECT_TRUE(W->MenuItemSaveClick());
    W->ToggleStop(false);
}

TEST_F(FilKommandoer, DesktopRequestsAndDroppedFilesOpenThroughOneRoutine)
{
    Note(Ftopleft, QStringLiteral("første"));
    const QString path = GemSom(QStringLiteral("a b;'c\".qer"));
    EXPECT_TRUE(W->MenuItemSletClick());

    // The platform's open event, with a path of blanks, quotes and a semicolon.
    QFileOpenEvent open(path);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &open);
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("første"));
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 a b;'c\".qer"));
    EXPECT_EQ(W->FFullName, path);
    EXPECT_FALSE(W->FDokument.ProjectChanged());

    // A dropped file replaces the project, asking about the unsaved change first.
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("x"));
    Svar.GemSvar = tGemSvar::Nej;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(W.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(W.get(), &drop);
    EXPECT_EQ(Svar.GemSpurgt, 1);
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("første"));

    // A request for a file that does not exist is dropped without a word, the document kept.
    Beskeder.clear();
    W->MacOpenFileHere(Mappe + QStringLiteral("væk.qer"));
    EXPECT_TRUE(Beskeder.isEmpty());
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("første"));
    // A file of another kind closes the document, asking about its unsaved change, and is
    // handed on to the system.
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("y"));
    const QString andet = Mappe + QStringLiteral("notat.txt");
    ASSERT_TRUE(Skriv(andet, "tekst"));
    W->MacOpenFileHere(andet);
    EXPECT_EQ(Svar.GemSpurgt, 2);
    EXPECT_TRUE(Pane(1, Ftopleft)->Ertom());
    EXPECT_EQ(Startet, (QList<QStringList>{{QStringLiteral("xdg-open"), andet}}));
    // A file that goes while the document is being closed is reported by its name.
    const QString flygtig = Mappe + QStringLiteral("flygtig.qer");
    ASSERT_TRUE(Skriv(flygtig, "x"));
    Note(Ftopleft, QStringLiteral("z"));
    Svar.GemSvar = tGemSvar::Nej;
    Svar.VedGemSpoergsmaal = [&] { QFile::remove(flygtig); };
    Beskeder.clear();
    W->MacOpenFileHere(flygtig);
    Svar.VedGemSpoergsmaal = nullptr;
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Filen flygtig.qer blev ikke fundet?")});
    EXPECT_TRUE(Pane(1, Ftopleft)->Ertom());
    // Kept when the question is cancelled: nothing is closed, nothing handed on.
    Note(Ftopleft, QStringLiteral("ny"));
    Svar.GemSvar = tGemSvar::Fortryd;
    W->MacOpenFileHere(andet);
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("ny"));
    EXPECT_EQ(Startet.size(), 1);
}

TEST_F(FilKommandoer, TheCommandLineFileOpensSilentlyUnderItsAbsolutePath)
{
    Note(Ftopleft, QStringLiteral("fra kommandolinjen"));
    const QString path = GemSom(QStringLiteral("k.qer"));
    EXPECT_TRUE(W->MenuItemSletClick());
    Beskeder.clear();
    Svar.Spurgt.clear();

    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Mappe));
    W->TestParamStr(QStringLiteral("k.qer"));
    QDir::setCurrent(old);
    EXPECT_TRUE(Beskeder.isEmpty());
    EXPECT_TRUE(Svar.Spurgt.isEmpty());
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("fra kommandolinjen"));
    EXPECT_EQ(W->FFullName, path);
    EXPECT_EQ(W->windowTitle(), QStringLiteral("Qemo3 k"));

    // A damaged file is reported on this route too, and leaves no name.
    const QString skadet = Mappe + QStringLiteral("s.qer");
    ASSERT_TRUE(Skriv(skadet, Laes(path).left(40)));
    W->TestParamStr(skadet);
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Der er sket en fejl ved indlæsningen")});
    EXPECT_FALSE(W->FHarFil);
}

TEST_F(FilKommandoer, ASaveIntoAFolderItsUserMayNotWriteFailsAndKeepsTheOldFile)
{
    Note(Ftopleft, QStringLiteral("abc"));
    const QString ro = Hjem.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(ro));
    const QString path = ro + QStringLiteral("/p.qer");
    FilSvar.Svar = {path};
    ASSERT_TRUE(W->MenuItemSaveasClick());
    const QByteArray foer = Laes(path);
    const QString hemmelig = ro + QStringLiteral("/hemmelig.qer");
    ASSERT_TRUE(QFile::copy(path, hemmelig));
    QTest::keyClicks(W->FDokument.FNoter[1], QStringLiteral("d"));
    // The file may be written by the user, its folder not; the other file may not be read.
    const QFileDevice::Permissions rx = QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                        | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(Hjem.path(), rx | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(hemmelig, QFileDevice::Permissions()));
    const passwd* pw = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    if (pw != nullptr) {
        ASSERT_EQ(chown(path.toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid), 0);
    }
    ASSERT_TRUE(QFile::setPermissions(ro, rx));
    QFile::remove(RecentListPath());  // "Åbn" goes to the system's dialog
    Beskeder.clear();

    const QString fejl = SomAlmindeligBruger([&]() -> QString {
        QStringList fejl;
        if (W->MenuItemSaveClick())
            fejl << QStringLiteral("Gem succeeded");
        if (Beskeder != QStringList{QStringLiteral("Kan ikke åbne filen. Projektet er ikke gemt")})
            fejl << QStringLiteral("Gem said: ") + Beskeder.join(u'|');
        if (!W->FDokument.ProjectChanged())
            fejl << QStringLiteral("the project counts as saved");
        if (Laes(path) != foer)
            fejl << QStringLiteral("the old file changed");
        if (QDir(ro).entryList(QDir::Files | QDir::Hidden).size() != 2)
            fejl << QStringLiteral("the folder changed");
        // "Gem som ..." into the same folder fails the same way.
        Beskeder.clear();
        FilSvar.Svar = {ro + QStringLiteral("/ny.qer")};
        if (W->MenuItemSaveasClick() || W->FFullName != path
            || Beskeder != QStringList{QStringLiteral("Kan ikke åbne filen. Projektet er ikke gemt")})
            fejl << QStringLiteral("Gem som: ") + Beskeder.join(u'|');
        // A project the user may not read is refused before the document is closed.
        Beskeder.clear();
        FilSvar.Svar = {hemmelig};
        W->MenuItemOpenClick();
        if (Beskeder != QStringList{QStringLiteral("Kan ikke åbne filen.")} || W->FDokument.FNoter[1] == nullptr
            || W->FDokument.FNoter[1]->toPlainText() != QStringLiteral("abcd") || Svar.GemSpurgt != 0)
            fejl << QStringLiteral("Åbn said: ") + Beskeder.join(u'|');
        return fejl.join(QStringLiteral("; "));
    });
    QFile::setPermissions(ro, rx | QFileDevice::WriteOwner);
    if (fejl == QStringLiteral("skip"))
        GTEST_SKIP() << "no user who is not root";
    EXPECT_TRUE(fejl.isEmpty()) << fejl.toStdString();
}

TEST(FilKommandoStart, TheIdleTimerOpensTheStartFile)
{
    tEgetHjem hjem;  // opening the file adds it to the recent list, the test's own
    ASSERT_TRUE(hjem.isValid());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("start.qer"));
    {
        Tform1 w;
        w.FpTabs[1]->F4Split->GetFelt(Ftopleft)->OpretNote();
        w.FDokument.FNoter[1]->setPlainText(QStringLiteral("startfil"));
        ASSERT_TRUE(w.GemProjekt(path));
    }
    Tform1 w;
    w.SetStartFile(path);
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.FDokument.FNoter[1] != nullptr; }, 2000));
    EXPECT_EQ(w.FDokument.FNoter[1]->toPlainText(), QStringLiteral("startfil"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Qemo3 start"));
}

TEST_F(FilKommandoer, NyStartsTheExecutableItselfWithoutTouchingTheDocument)
{
    Note(Ftopleft, QStringLiteral("her"));
    W->MenFilesNew->trigger();
    EXPECT_EQ(Startet, QList<QStringList>{{QCoreApplication::applicationFilePath()}});
    EXPECT_EQ(NoteTekst(Ftopleft), QStringLiteral("her"));
    EXPECT_EQ(Svar.GemSpurgt, 0);
}

TEST_F(FilKommandoer, ThePictureOfThePageHasAGreyFrameAndGoesOnTheClipboard)
{
    Pane(1, Ftopleft)->OpretEnkel();
    W->SpeedButtonCopy->click();
    const QImage img = QGuiApplication::clipboard()->image();
    const int t = W->TabControl1->tabBar()->height();
    ASSERT_EQ(img.size() / img.devicePixelRatio(),
              QSize(W->TabControl1->width(), W->TabControl1->height() - t));
    const QRgb grey = qRgba(128, 128, 128, 255);
    for (const QPoint p : {QPoint(0, 0), QPoint(img.width() - 1, img.height() - 1),
                           QPoint(img.width() / 2, 0), QPoint(0, img.height() / 2),
                           QPoint(img.width() - 1, img.height() / 3)})
        EXPECT_EQ(img.pixel(p), grey) << p.x() << "," << p.y();
    EXPECT_NE(img.pixel(1, 1), grey);

    // At a device pixel ratio of 2 the frame is one pixel of the picture, on its edge.
    QImage hd(40, 30, QImage::Format_ARGB32);
    hd.fill(Qt::white);
    hd.setDevicePixelRatio(2);
    TegnBilledramme(hd);
    EXPECT_EQ(hd.pixel(39, 29), grey);
    EXPECT_EQ(hd.pixel(0, 15), grey);
    EXPECT_EQ(hd.pixel(1, 1), qRgba(255, 255, 255, 255));
    EXPECT_EQ(hd.pixel(38, 28), qRgba(255, 255, 255, 255));
    EXPECT_EQ(hd.devicePixelRatio(), 2);
}

}  // namespace
