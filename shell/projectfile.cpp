// The project file's container: the version header, the document-wide settings in sections
// tagged 4 (font size), 3 (stop condition), 2 (run limits) and 1 (the window), the active page,
// the page records and the tab captions; and the placing of a single-table file.

#include <QIODevice>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

#include "datamodel/rowformula.h"
#include "datamodel/updatequeues.h"
#include "datamodel/recalcstate.h"
#include "editing/displaymetrics.h"
#include "editing/qe3memo.h"
#include "engine/numlib/rowlimits.h"
#include "engine/text/besked.h"
#include "engine/text/binstream.h"
#include "shell/felt.h"
#include "shell/formmsg.h"
#include "shell/mainwindow.h"
#include "shell/split4.h"
#include "shell/tabitem.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

// The same number can stand for two things: 1 is TagVindue among the settings and TagSide among
// the pages, 2 is TagGraenser and later TagTekster. Only the position in the file tells them
// apart, so the writer and the reader must keep the same order.
constexpr Integer TagFont = 4;
constexpr Integer TagStop = 3;
constexpr Integer TagGraenser = 2;
constexpr Integer TagVindue = 1;
constexpr Integer TagSide = 1;
constexpr Integer TagTekster = 2;
constexpr Integer TagSlut = 0;
constexpr Word MindsteFont = 14;
constexpr Word StoersteFont = 24;
constexpr int MindsteVindue = 200;  // pixels across and down a window read from a file keeps

// These values are the bytes stored in the file. LaesVindue refuses a byte above vt_maksimeret, so
// that entry must remain the highest or the check must follow.
enum tVinduesTilstand : Byte { vt_normal = 0, vt_minimeret = 1, vt_maksimeret = 2 };

bool GraenseOk(Word v)
{
    return v >= 1 && v <= MaxRaekke;
}

}  // namespace

bool Tform1::write2Stream(QIODevice& fs)
{
    tBinSkriver s(fs);
    s.SkrivStr(VersionText());
    s.SkrivInt32(TagFont);
    s.SkrivWord(FontSize);
    s.SkrivInt32(TagStop);
    // With no condition, or one without a text, the section is still written, with an empty
    // string.
    const QString* stop = StopBetingelse != nullptr ? StopBetingelse->FormelTekst() : nullptr;
    s.SkrivStr(stop != nullptr ? *stop : QString());
    s.SkrivInt32(TagGraenser);
    s.SkrivWord(LoopMax);
    s.SkrivWord(ColumnIterMax);
    s.SkrivInt32(TagVindue);
    s.SkrivInt32(width());
    s.SkrivInt32(height());
    // Minimised is tested first because a window can be minimised and maximised at once; such a
    // window is stored as minimised and opens as a normal one.
    s.SkrivByte(isMinimized() ? vt_minimeret : isMaximized() ? vt_maksimeret : vt_normal);
    s.SkrivByte(isFullScreen() ? 1 : 0);
    s.SkrivInt32(TabControl1->currentIndex());
    for (Word k = 1; k <= FTablast && s.Ok(); ++k) {
        s.SkrivInt32(TagSide);
        // The page writes straight to fs, so its failure has to be passed on to s; that ends the
        // loop and makes the final Ok() false.
        if (s.Ok() && !FpTabs[k]->F4Split->Write2Stream(fs))
            s.Fejl();
    }
    s.SkrivInt32(TagTekster);
    for (Word k = 1; k <= FTablast; ++k) {
        s.SkrivInt32(TagSide);
        s.SkrivStr(TabControl1->tabText(k - 1));
    }
    s.SkrivInt32(TagSlut);
    return s.Ok();
}

// Takes the sections in the order 4, 3, 2, 1, where each may be absent: a tag that does not match
// is held and tried against the next one. A section's values are checked before they are used, but
// the sections before a damaged one have already taken effect.
bool Tform1::LaesIndstillinger(tBinLaeser& l)
{
    Integer tag = l.LaesInt32();
    if (tag == TagFont) {
        const Word size = l.LaesWord();
        if (size < MindsteFont || size > StoersteFont)
            l.Fejl();
        if (!l.Ok())
            return false;
        FontSize = size;
        MetricsValid = false;
        tag = l.LaesInt32();
    }
    if (tag == TagStop) {
        const QString tekst = l.LaesStr();
        if (!l.Ok())
            return false;
        // An empty text keeps a stop condition that exists.
        if (!tekst.isEmpty()) {
            // The cast gives nullptr both when there is no condition and when the existing one is
            // of another class. The first case creates a condition; in the second the text from
            // the file is ignored.
            auto* stop = dynamic_cast<top_formell*>(StopBetingelse);
            if (StopBetingelse == nullptr) {
                stop = new top_SFormell;
                stop->FSlags = plott;
                StopBetingelse = stop;
            }
            if (stop != nullptr)
                stop->SetUdtryk(tekst);
        }
        tag = l.LaesInt32();
    }
    if (tag == TagGraenser) {
        const Word loop = l.LaesWord();
        const Word iter = l.LaesWord();
        if (!GraenseOk(loop) || !GraenseOk(iter))
            l.Fejl();
        if (!l.Ok())
            return false;
        LoopMax = loop;
        ColumnIterMax = iter;
        tag = l.LaesInt32();
    }
    if (tag == TagVindue)
        return LaesVindue(l);
    return l.Ok();
}

bool Tform1::LaesVindue(tBinLaeser& l)
{
    const Integer w = l.LaesInt32();
    const Integer h = l.LaesInt32();
    const Byte tilstand = l.LaesByte();
    const Byte fuld = l.LaesByte();  // not used
    if (tilstand > vt_maksimeret || fuld > 1)
        l.Fejl();
    if (!l.Ok())
        return false;
    // A project opened never hides the window: a minimised one opens as a normal one.
    setWindowState(tilstand == vt_maksimeret ? Qt::WindowMaximized : Qt::WindowNoState);
    // A window saved on a larger screen is made to fit this one.
    QSize plads(w, h);
    if (QScreen* skaerm = screen())
        plads = skaerm->availableGeometry().size();
    // The inner max keeps the upper bound from falling below 200, which std::clamp requires. On a
    // screen with 1920 pixels available, a stored width of 2560 becomes 1920 and one of 50 becomes
    // 200. Without a screen only the lower bound has an effect.
    resize(std::clamp<int>(w, MindsteVindue, std::max(MindsteVindue, plads.width())),
           std::clamp<int>(h, MindsteVindue, std::max(MindsteVindue, plads.height())));
    return true;
}

// LoadError is not cleared here, and one left true from before makes LaesSider read no pages.
bool Tform1::ReadFromStream(QIODevice& fs)
{
    tBinLaeser l(fs);
    const QString header = l.LaesStr();
    if (!l.Ok() || !(header.contains(QStringLiteral("QEMO")) || header.contains(QStringLiteral("Qemo")))) {
        // Only a header that was read whole but lacks the mark brings up the message; one that
        // could not be read just sets LoadError.
        if (l.Ok())
            Besked(FormMsg(13));
        LoadError = true;
        return false;
    }
    // A desktop request that comes while the project is read is dropped.
    const bool busy = std::exchange(FBusyLoading, true);
    if (LaesIndstillinger(l)) {
        // The index stands before the pages in the file but can be checked only once they exist.
        // It counts from 0, so with three pages 0 to 2 are accepted.
        const Integer aktiv = l.LaesInt32();
        const Integer tag = LaesSider(l);
        if (l.Ok() && aktiv >= 0 && aktiv < FTablast)
            TabControl1->setCurrentIndex(aktiv);
        else
            l.Fejl();
        if (l.Ok() && !LoadError && tag == TagTekster)
            LaesTekster(l);
    }
    FBusyLoading = busy;
    if (!l.Ok())
        LoadError = true;
    return !LoadError;
}

Integer Tform1::LaesSider(tBinLaeser& l)
{
    Integer tag = l.LaesInt32();
    for (Word k = 1; l.Ok() && tag == TagSide && !LoadError; ++k) {
        // The queue holds ten requests and reports an error at the eleventh, so it is emptied
        // before each page adds its own.
        FKoeer.TomPaintList();
        // The page may exist already: content on the active last page adds the next one.
        if (k > FTablast) {
            // An eleventh page record marks the file as damaged; the ten pages already read stay.
            if (FTablast >= MaxTabs) {
                l.Fejl();
                break;
            }
            AddTab();
            TabControl1->setTabText(k - 1, QStringLiteral("Side") + QString::number(k));
        }
        // Leaving here keeps tag at TagSide, so the caller does not go on to the captions.
        if (!FpTabs[k]->F4Split->ReadFromStream(l.Enhed()))
            break;
        tag = l.LaesInt32();
    }
    return tag;
}

void Tform1::LaesTekster(tBinLaeser& l)
{
    for (Word k = 1; k <= FTablast; ++k) {
        // Another tag ends the captions without an error, and the remaining pages keep the ones
        // they have.
        if (l.LaesInt32() != TagSide)
            break;
        const QString tekst = l.LaesStr();
        if (!l.Ok())
            break;
        TabControl1->setTabText(k - 1, tekst);
    }
}

bool Tform1::ReadTableFromStream(QIODevice& fs, Word ft)
{
    TFelt* felt = GetNytFelt();
    // A new number of 0 means that the registry for this kind of table has no free slot.
    const bool fuld = (ft == Flt_Enkel && FDokument.FTabEnkel.NewNumber() == 0)
                      || (ft == Flt_Sojle && FDokument.FTabSoejle.NewNumber() == 0);
    if (felt == nullptr || fuld) {
        Besked(FormMsg(14));
        return false;
    }
    if (ft != Flt_Enkel && ft != Flt_Sojle)
        return false;
    return felt->ReadTableFromStream(fs, ft);
}

bool Tform1::GemProjekt(const QString& path)
{
    if (!GemFilSikkert(path, [this](QIODevice& fs) { return write2Stream(fs); }))
        return false;
    FDokument.ProjectSetUnchanged();
    return true;
}

bool Tform1::GemTabel(TFelt* pane, const QString& path)
{
    // A null pane, or one whose content is not a table, gives nullptr here, and the file is then
    // never touched.
    auto* tabel = qobject_cast<TtbBasis*>(pane != nullptr ? pane->MyContent.data() : nullptr);
    if (tabel == nullptr || !GemFilSikkert(path, [pane](QIODevice& fs) { return pane->Write2Stream(fs); }))
        return false;
    // Only the table's own mark is cleared; the project still counts as changed if it was.
    tabel->SetModified(false);
    return true;
}
