// The main window's settings and help commands: the font size, the loop limit, the iteration
// limit and stop condition of recursive columns, the titles of the current page, the help menu
// with the help window, the About box and the demonstration projects, and the two settings items
// at the top of the run menu. The settings travel in the project file, so changing one marks the
// project changed.

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <memory>

#include "datamodel/recalcstate.h"
#include "datamodel/rowformula.h"
#include "datamodel/updatequeues.h"
#include "editing/displaymetrics.h"
#include "editing/qe3memo.h"
#include "engine/expr/compileerrors.h"
#include "engine/text/besked.h"
#include "shell/dabout.h"
#include "shell/felt.h"
#include "shell/mainwindow.h"
#include "shell/qehelp.h"
#include "shell/settingsdialogs.h"
#include "shell/split4.h"
#include "shell/tabitem.h"
#include "tables/columntable.h"
#include "tables/flyedit.h"
#include "tables/valuetable.h"

void Tform1::CreateSettingsMenus()
{
    // The two limits open the run menu, above the run items.
    QAction* first = MenuItem12;
    MILokkeMax = new QAction(QStringLiteral("Løkke stop"), PopupMenuAfvikl);
    MITildemax = new QAction(QStringLiteral("Søjleiteration stop"), PopupMenuAfvikl);
    PopupMenuAfvikl->insertAction(first, MILokkeMax);
    PopupMenuAfvikl->insertAction(first, MITildemax);
    PopupMenuAfvikl->insertSeparator(first);
    connect(MILokkeMax, &QAction::triggered, this, &Tform1::MILokkeMaxClick);
    connect(MITildemax, &QAction::triggered, this, &Tform1::MITildemaxClick);

    PopupMenuHelp = new QMenu(this);
    MIHelp = PopupMenuHelp->addAction(QStringLiteral("Hjælp"));
    MIHelp->setShortcut(Qt::Key_F1);
    addAction(MIHelp);  // F1 works while no menu is open
    PopupMenuHelp->addSeparator();
    MIOm = PopupMenuHelp->addAction(QStringLiteral("Om Qemo3"));
    MHDemoProj = PopupMenuHelp->addAction(QStringLiteral("Projekter ..."));
    MenuItemUpdates = PopupMenuHelp->addAction(QStringLiteral("Check for opdateringer ..."));
    MenuItemUpdates->setVisible(false);
    MenuItemUpdates->setEnabled(false);
    connect(MIHelp, &QAction::triggered, this, &Tform1::MIHelpClick);
    connect(MIOm, &QAction::triggered, this, &Tform1::MIOmClick);
    connect(MHDemoProj, &QAction::triggered, this, &Tform1::MHDemoProjClick);
    SBHelp->setEnabled(true);
    connect(SBHelp, &QToolButton::clicked, this, &Tform1::SBHelpClick);

    CopyProjForm = new TCopyProjForm(this);
    HelpDir = GetResourcesDir();
}

void Tform1::MarkerIndstillingAendret()
{
    FDokument.FForm1Changed = true;
    SetGlobalModified();
}

// ---- Font size ----

void Tform1::MenuItemFntSizeClick()
{
    TDFontSize d(this);
    d.SetFontSize(FontSize);
    if (d.exec() != QDialog::Accepted || d.FontSize() == FontSize)
        return;
    // A matter of display: the size travels with the next save, but it alone does not make the
    // document one that must be saved before it is closed.
    SaetFontStoerrelse(d.FontSize());
}

namespace {

// The new font size reaches a content: a program or note field takes it at once; a table lays
// itself out again at its next paint, which the repaint asks for; a graph repaints.
void NyFont(tQe3Memo& m)
{
    QFont f = m.font();
    f.setPixelSize(FontSize);
    m.setFont(f);
}

void NyFont(TtbBasis& t)
{
    t.NyFontOk = false;
    t.update();
}

void NyFont(tTGraf& g)
{
    g.update();
}

}  // namespace

void Tform1::SaetFontStoerrelse(Word size)
{
    FontSize = size;
    MetricsValid = false;  // measured again at the next paint
    QFont f = FTabEdit->font();
    f.setPixelSize(FontSize);
    FTabEdit->setFont(f);
    FDokument.ForHvertIndhold([](auto* c, Word) { NyFont(*c); });
    TabControl1->update();
}

// ---- Loop limit, iteration limit and stop condition ----

void Tform1::MILokkeMaxClick()
{
    TDStopLokke d(this);
    d.SetLokkeMax(LoopMax);
    if (d.exec() != QDialog::Accepted || d.LokkeMax() == LoopMax)
        return;
    LoopMax = d.LokkeMax();
    MarkerIndstillingAendret();
}

QString Tform1::StopBetingelseTekst() const
{
    const QString* t = StopBetingelse != nullptr ? StopBetingelse->FormelTekst() : nullptr;
    return t != nullptr ? *t : QString();
}

void Tform1::MITildemaxClick()
{
    TDTildestop d(this);
    d.SetTildeMax(ColumnIterMax);
    d.SetTildeUdtryk(StopBetingelseTekst());
    if (d.exec() != QDialog::Accepted)
        return;
    SaetSoejleIteration(d.TildeMax(), d.TildeUdtryk());
}

void Tform1::SaetSoejleIteration(Word iterMax, const QString& stop)
{
    const QString foer = StopBetingelseTekst();
    const bool graenseAendret = iterMax != ColumnIterMax;
    ColumnIterMax = iterMax;
    bool stopAendret = false;
    if (ErBlank(stop)) {
        if (Top_Beregnn* gammel = std::exchange(StopBetingelse, nullptr)) {
            SletDataObjekt(gammel);
            stopAendret = true;
        }
    } else if (stop != foer) {
        auto* betingelse = dynamic_cast<top_formell*>(StopBetingelse);
        if (betingelse == nullptr) {
            auto* ny = new top_SFormell;
            ny->FSlags = plott;
            StopBetingelse = betingelse = ny;
        }
        betingelse->SetUdtryk(stop);
        if (const Word fejl = betingelse->FejlNr(); fejl != 0) {
            // A condition that does not compile says why; the one before stays in force.
            Besked(QStringLiteral("Stopbetingelsen: ") + UdtrFejlTekst(fejl));
            if (foer.isEmpty()) {
                StopBetingelse = nullptr;
                SletDataObjekt(betingelse);
            } else {
                betingelse->SetUdtryk(foer);
            }
        } else {
            stopAendret = true;
        }
    }
    // A new limit or condition changes how far recursive columns run.
    if (graenseAendret || stopAendret) {
        GenberegnSoejletabeller();
        MarkerIndstillingAendret();
    }
}

void Tform1::GenberegnSoejletabeller()
{
    bool old;
    StopAutoOpdater(old);
    tDocument::ForHver(FDokument.FTabSoejle, [](ttbSoejle* t, Word) { t->OpdaterTilder(); });
    SetAutoOpdater(old);
}

// ---- Page titles ----

void Tform1::MIIndstilClick()
{
    const int side = TabControl1->currentIndex();
    if (side < 0 || side >= FTablast)
        return;
    tMyTabItem* tab = FpTabs[side + 1];
    QString titler[4];
    bool edok[4];
    tab->GetLabels(titler, edok);
    TFDTitler d(this);
    d.SetTitler(TabControl1->tabText(side), titler, edok);
    if (d.exec() != QDialog::Accepted)
        return;
    MarkerIndstillingAendret();
    QString sidenavn;
    d.GetTitler(sidenavn, titler);
    tab->SetLabels(titler, edok);
    TabControl1->setTabText(side, sidenavn);
}

// ---- Help menu ----

void Tform1::SBHelpClick()
{
    PopupMenuHelp->popup(mapToGlobal(QPoint(290, 40)));
}

void Tform1::MIHelpClick()
{
    if (QeHelp == nullptr)
        QeHelp = new TQeHelp(this);
    QeHelp->show();
    QeHelp->raise();
    QeHelp->activateWindow();
}

void Tform1::MIOmClick()
{
    TDAbout d(this);
    d.exec();
}

void Tform1::MHDemoProjClick()
{
    CopyProjForm->exec();
}
