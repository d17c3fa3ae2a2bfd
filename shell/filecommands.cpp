// The file commands of the main window: the file menu (Ny, Åbn, Gem, Gem som ..., Luk alt,
// Udskriv, Afslut), the file named on the command line and the desktop's open requests. Every
// route checks that a file exists, can be read and is of a known kind before it closes the
// current document; a project is saved through a temporary file and counts as saved only when the
// whole file was written; a file that read with an error leaves the document without a file name,
// so that the next "Gem" cannot overwrite it.

#include "shell/filecommands.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "engine/text/besked.h"
#include "engine/text/binstream.h"
#include "engine/text/filenames.h"
#include "shell/desktop.h"
#include "shell/felt.h"
#include "shell/filedialogs.h"
#include "shell/formmsg.h"
#include "shell/mainwindow.h"
#include "shell/questions.h"
#include "shell/recentfiles.h"
#include "shell/split4.h"
#include "shell/tabitem.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

const QString ProjektExt = QStringLiteral(".qer");

// How a file was read.
enum class tLaest { Ok, Laesefejl, Indlaesningsfejl, Afvist };

// The routes that open a file differ in their messages and in the name they keep.
enum class tRute { Aabn, Kommandolinje, Desktop };

bool ErExt(const QString& ext, const char* want)
{
    return ext.compare(QLatin1String(want), Qt::CaseInsensitive) == 0;
}

QString MedSkilletegn(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

Word TabelArt(tFilArt art)
{
    return art == tFilArt::Vaerditabel ? Flt_Enkel : Flt_Sojle;
}

}  // namespace

tFilArt FilArt(const QString& path)
{
    QString folder, name, ext;
    if (!SplitFilnavnOk(path, folder, name, ext))
        return tFilArt::Anden;
    if (ErExt(ext, ".qer"))
        return tFilArt::Projekt;
    if (ErExt(ext, ".qev"))
        return tFilArt::Vaerditabel;
    if (ErExt(ext, ".qes"))
        return tFilArt::Soejletabel;
    return tFilArt::Anden;
}

QString ForeslaaetGemNavn(const QString& fileName)
{
    // A project without a file yet gets a real name, never a pattern.
    if (fileName.isEmpty())
        return QStringLiteral("Projekt") + ProjektExt;
    QString folder, name, ext;
    if (!SplitFilnavnOk(fileName, folder, name, ext) || name.isEmpty())
        return QStringLiteral("Projekt") + ProjektExt;
    return name + ProjektExt;
}

void TegnBilledramme(QImage& img)
{
    const qreal dpr = img.devicePixelRatio();
    img.setDevicePixelRatio(1);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(128, 128, 128, 255), 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    }
    img.setDevicePixelRatio(dpr);
}

// ---- The menu ----

void Tform1::CreateFileMenu()
{
    PopupMenuFiler = new QMenu(this);
    MenFilesNew = PopupMenuFiler->addAction(QStringLiteral("Ny"));
    PopupMenuFiler->addSeparator();
    MenuItemOpen = PopupMenuFiler->addAction(QStringLiteral("Åbn"));
    PopupMenuFiler->addSeparator();
    MenuItemSave = PopupMenuFiler->addAction(QStringLiteral("Gem"));
    MenuItemSaveas = PopupMenuFiler->addAction(QStringLiteral("Gem som ..."));
    PopupMenuFiler->addSeparator();
    MenuItemSlet = PopupMenuFiler->addAction(QStringLiteral("Luk alt"));
    PopupMenuFiler->addSeparator();
    MenuItemPrint = PopupMenuFiler->addAction(QStringLiteral("Udskriv "));
    PopupMenuFiler->addSeparator();
    MIIndstil = PopupMenuFiler->addAction(QStringLiteral("Sidehoveder ..."));
    MenuItemFntSize = PopupMenuFiler->addAction(QStringLiteral("Skriftstørrelse ..."));
    PopupMenuFiler->addSeparator();
    MenuItemAfslut = PopupMenuFiler->addAction(QStringLiteral("&Afslut"));
    // The shortcut works while no menu is open (it is set when the window is first shown).
    addAction(MenuItemSave);

    connect(MenFilesNew, &QAction::triggered, this, [this] { MenFilesNewClick(); });
    connect(MenuItemOpen, &QAction::triggered, this, [this] { MenuItemOpenClick(); });
    connect(MenuItemSave, &QAction::triggered, this, [this] { MenuItemSaveClick(); });
    connect(MenuItemSaveas, &QAction::triggered, this, [this] { MenuItemSaveasClick(); });
    connect(MenuItemSlet, &QAction::triggered, this, [this] { MenuItemSletClick(); });
    connect(MenuItemPrint, &QAction::triggered, this, [this] { SpeedButtonCopyClick(); });
    connect(MIIndstil, &QAction::triggered, this, [this] { MIIndstilClick(); });
    connect(MenuItemFntSize, &QAction::triggered, this, [this] { MenuItemFntSizeClick(); });
    connect(MenuItemAfslut, &QAction::triggered, this, [this] { MenuItemAfslutClick(); });
    connect(SpeedFiler, &QToolButton::clicked, this,
            [this] { PopupMenuFiler->popup(mapToGlobal(QPoint(10, 40))); });
    connect(SpeedButtonCopy, &QToolButton::clicked, this, [this] { SpeedButtonCopyClick(); });
    SpeedFiler->setEnabled(true);
    SpeedButtonCopy->setEnabled(true);
    InstallAppDelegate(this, [this](const QString& path) { MacOpenFileHere(path); });
}

// ---- The document's file ----

void Tform1::IngenFil()
{
    FHarFil = false;
    FFileName.clear();
    FFullName.clear();
    setWindowTitle(FCaption0);
}

void Tform1::SaetFil(const QString& path, const QString& name)
{
    QString folder, stem, ext;
    SplitFilnavnOk(path, folder, stem, ext);
    FHarFil = true;
    FFileName = name;
    FFullName = path;
    FInitialDir = MedSkilletegn(folder);
    setWindowTitle(FCaption0 + name);
}

bool Tform1::GemEfterJa()
{
    MenuItemSaveClick(true);
    return !FDokument.ProjectChanged();
}

bool Tform1::SpoergOmGem()
{
    if (!FDokument.ProjectChanged())
        return true;
    switch (Spoergsmaal().AskGem(this, FormMsg(4))) {
    case tGemSvar::Ja:
        // The command goes on only when the save left nothing unsaved.
        return GemEfterJa();
    case tGemSvar::Nej:
        return true;
    case tGemSvar::Fortryd:
        break;
    }
    return false;
}

namespace {

// Opens f for reading; when its path names no file, or one that cannot be read, shows mangler or
// ulaeselig and gives false. The routes do this before they close the current document, so a
// file that cannot be read costs nothing.
bool AabnForLaesning(QFile& f, const QString& mangler, const QString& ulaeselig)
{
    bool readOnly = false;
    if (!FilFindes(f.fileName(), readOnly)) {
        Besked(mangler);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        Besked(ulaeselig);
        return false;
    }
    return true;
}

// Reads the open file f of kind art into w: a project into the closed document, a table into
// the first empty pane. LoadError is cleared first.
tLaest LaesFil(Tform1& w, QFile& f, tFilArt art)
{
    LoadError = false;
    const bool ok = art == tFilArt::Projekt ? w.ReadFromStream(f) : w.ReadTableFromStream(f, TabelArt(art));
    if (f.error() != QFileDevice::NoError)
        return tLaest::Laesefejl;
    if (LoadError)
        return tLaest::Indlaesningsfejl;
    return ok ? tLaest::Ok : tLaest::Afvist;
}

// The file names the desktop's requests speak of.
QString DesktopBesked(const QString& name, const char* rest)
{
    return QStringLiteral("Filen ") + name + QString::fromUtf8(rest);
}

// Opens path of kind art by route r after every check was passed and the document was made ready
// for it (closed for a project). The messages and names differ by route.
void LaesOgMeld(Tform1& w, QFile& f, const QString& path, tFilArt art, tRute r)
{
    const QFileInfo info(path);
    const tLaest laest = LaesFil(w, f, art);
    if (laest == tLaest::Laesefejl)
        Besked(r == tRute::Desktop ? DesktopBesked(info.fileName(), " kunne ikke åbnes?") : FormMsg(6));
    else if (laest == tLaest::Indlaesningsfejl)
        Besked(FormMsg(7));
    if (art != tFilArt::Projekt)
        return;  // a table read into the document leaves the project's name and marks alone
    if (laest == tLaest::Ok) {
        // The open command and the command line name the project without its extension.
        w.SaetFil(path, r == tRute::Desktop ? info.fileName() : info.completeBaseName());
        AddToRecentList(path);
    } else {
        // What was read is no copy of the file: it gets no name, so "Gem" asks for a new one.
        w.IngenFil();
        w.FInitialDir = MedSkilletegn(info.absolutePath());
    }
    w.FDokument.ProjectSetUnchanged();
}

}  // namespace

// ---- The commands ----

void Tform1::MenFilesNewClick()
{
    StartNyInstans();
}

void Tform1::MenuItemOpenClick()
{
    if (NaegtHvisLoekkenKoerer())
        return;
    LoadError = false;
    QDir().mkpath(FInitialDir);
    const QString chosen = ShowListOpen(this, FInitialDir);
    if (chosen.isEmpty())
        return;
    QString folder, name, ext;
    if (!SplitFilnavnOk(chosen, folder, name, ext)) {
        Besked(FormMsg(3));
        return;
    }
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const tFilArt art = FilArt(path);
    if (art == tFilArt::Anden) {
        ShellOpen(path);
        return;
    }
    QFile f(path);
    if (!AabnForLaesning(f, FormMsg(5), FormMsg(6)))
        return;
    if (art == tFilArt::Projekt) {
        if (!SpoergOmGem())
            return;
        LukFelter();
    }
    LaesOgMeld(*this, f, path, art, tRute::Aabn);
}

bool Tform1::MenuItemSaveClick(bool ogsaaTomt)
{
    if (!FHarFil || FilArt(FFullName) != tFilArt::Projekt)
        return MenuItemSaveasClick(ogsaaTomt);
    bool readOnly = false;
    if (FilFindes(FFullName, readOnly) && readOnly) {
        Besked(FormMsg(11));
        return MenuItemSaveasClick(ogsaaTomt);
    }
    if (!GemProjekt(FFullName)) {
        Besked(FormMsg(12));
        return false;
    }
    SetStatus1(FormMsg(19));
    return true;
}

namespace {

// The table "Gem som ..." may save alone: the content of the active page's last active pane when
// it is a value table or a column table; suffix := the save dialog's filter for it.
TFelt* GetSaveFilter(const Tform1& w, QString& suffix)
{
    suffix.clear();
    const int tab = w.TabControl1->currentIndex() + 1;
    if (tab < 1 || tab > w.FTablast)
        return nullptr;
    TFelt* felt = w.FpTabs[tab]->F4Split->LastAktiv;
    if (felt == nullptr)
        return nullptr;
    if (qobject_cast<ttbEnkel*>(felt->MyContent.data()))
        suffix = FormMsg(8);
    else if (qobject_cast<ttbSoejle*>(felt->MyContent.data()))
        suffix = FormMsg(9);
    return suffix.isEmpty() ? nullptr : felt;
}

}  // namespace

bool Tform1::MenuItemSaveasClick(bool ogsaaTomt)
{
    if (!ogsaaTomt && FTablast == 1 && FpTabs[1]->ErTom())
        return false;  // nothing to save
    if (NaegtHvisLoekkenKoerer())
        return false;
    QString suffix;
    TFelt* tabelFelt = GetSaveFilter(*this, suffix);
    const tFilArt tabelArt = suffix == FormMsg(8) ? tFilArt::Vaerditabel : tFilArt::Soejletabel;
    const QString filter = QtFilter(QStringLiteral("Qemo|*.qer") + suffix);
    QString forslag = ForeslaaetGemNavn(FHarFil ? FFileName : QString());
    for (;;) {
        QDir().mkpath(FInitialDir);
        QString valgtFilter;
        const QString chosen = FilDialoger().VaelgGem(this, FInitialDir, forslag, filter, valgtFilter);
        if (chosen.isEmpty())
            return false;
        QString folder, name, ext;
        if (!SplitFilnavnOk(chosen, folder, name, ext)) {
            Besked(FormMsg(10));
            return false;
        }
        if (name.isEmpty())
            return false;
        if (ext.isEmpty())
            ext = FilterExtension(valgtFilter).isEmpty() ? ProjektExt : FilterExtension(valgtFilter);
        // A table is saved alone only as a file of its own kind; anything else saves the project,
        // which always gets the extension .qer.
        tFilArt art = FilArt(name + ext);
        if (art != tFilArt::Projekt && !(tabelFelt != nullptr && art == tabelArt)) {
            art = tFilArt::Projekt;
            ext = ProjektExt;
        }
        const QString path = QFileInfo(MedSkilletegn(folder) + name + ext).absoluteFilePath();
        bool readOnly = false;
        const bool findes = FilFindes(path, readOnly);
        if (findes && readOnly) {
            forslag = name + ext;
            continue;  // the dialog opens again for another name
        }
        // The dialog asked before a file it named was replaced, not before one with the
        // extension changed.
        if (findes && path != QFileInfo(chosen).absoluteFilePath()
            && !Spoergsmaal().AskOk(this, QStringLiteral("Filen ") + name + ext
                                              + QStringLiteral(" findes. Vil du erstatte den?")))
            return false;
        if (art != tFilArt::Projekt) {
            if (!GemTabel(tabelFelt, path))
                Besked(FormMsg(6));
            return false;  // the project itself is not saved
        }
        if (!GemProjekt(path)) {
            Besked(FormMsg(12));
            return false;
        }
        SaetFil(path, name + ext);
        AddToRecentList(path);
        SetStatus1(FormMsg(19));
        return true;
    }
}

bool Tform1::MenuItemSletClick()
{
    if (NaegtHvisLoekkenKoerer())
        return false;
    if (!SpoergOmGem())
        return false;
    LukFelter();
    IngenFil();
    FInitialDir = StandardMappe();
    TabControl1->setTabText(0, FormMsg(2) + QString::number(1));
    FDokument.ProjectSetUnchanged();
    return true;
}

QImage Tform1::SidensBillede() const
{
    const int t = TabControl1->tabBar()->height();
    const QRect area(0, t, TabControl1->width(), TabControl1->height() - t);
    QImage img = TabControl1->grab(area).toImage();
    TegnBilledramme(img);
    return img;
}

void Tform1::SpeedButtonCopyClick()
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setImage(SidensBillede());
}

void Tform1::MenuItemAfslutClick()
{
    close();
}

// ---- The command line and the desktop ----

void Tform1::TestParamStr(const QString& aFileName)
{
    const QString given = !FStartFile.isEmpty() ? std::exchange(FStartFile, QString()) : aFileName;
    QString folder, name, ext;
    if (given.isEmpty())
        return;
    if (!SplitFilnavnOk(given, folder, name, ext)) {
        Besked(FormMsg(3));
        return;
    }
    // The path is kept absolute, so that "Gem" still finds it when the working folder changes.
    const QString path = QFileInfo(given).absoluteFilePath();
    QFile f(path);
    if (!AabnForLaesning(f, FormMsg(5), FormMsg(6)))
        return;
    // Any file that is no table is read as a project; its header tells whether it is one.
    tFilArt art = FilArt(path);
    if (art == tFilArt::Anden)
        art = tFilArt::Projekt;
    if (art == tFilArt::Projekt)
        LukFelter();
    LaesOgMeld(*this, f, path, art, tRute::Kommandolinje);
}

void Tform1::MacOpenFileHere(const QString& aFileName)
{
    // Requests that come while one is being served (its questions and messages run event loops)
    // are dropped.
    if (FBusyLoading)
        return;
    FBusyLoading = true;
    struct tFri {
        bool& b;
        ~tFri() { b = false; }
    } fri{FBusyLoading};

    // A request for no file that exists is dropped without a word.
    const QString path = aFileName.isEmpty() ? QString() : QFileInfo(aFileName).absoluteFilePath();
    bool readOnly = false;
    if (path.isEmpty() || !FilFindes(path, readOnly))
        return;
    const QString name = QFileInfo(path).fileName();
    if (LoekkenKoerer()) {
        // The name, then a line feed and a carriage return before the reason.
        Besked(QStringLiteral("Kan ikke åbne projekt ") + name + QStringLiteral(" lige nu\n\r")
               + FormMsg(1));
        return;
    }
    // Every request closes the document first, asking about unsaved changes; the file may be
    // gone when that is done.
    if (!MenuItemSletClick())
        return;
    const QString mangler = DesktopBesked(name, " blev ikke fundet?");
    if (!FilFindes(path, readOnly)) {
        Besked(mangler);
        return;
    }
    const tFilArt art = FilArt(path);
    if (art == tFilArt::Anden) {
        ShellOpen(path);
        return;
    }
    QFile f(path);
    if (!AabnForLaesning(f, mangler, DesktopBesked(name, " kunne ikke åbnes?")))
        return;
    LaesOgMeld(*this, f, path, art, tRute::Desktop);
    TestRunReady();
}
