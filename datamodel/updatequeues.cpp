/*
 * Runs deferred recalculation in batches of object and row. KoerVentendeOpdateringer drains the
 * ordinary queue first, then the two tilde lists in turn, then the two column-function lists in
 * turn. A batch invalidates its entries before it completes them, and what is queued meanwhile
 * waits for a later batch. The queues hold plain pointers, so an object must be withdrawn with
 * UdmeldAfKoeer before it is freed. FIKoe on an object counts its entries across the tBoernehjem
 * queues and lets them skip searches.
 */
#include "datamodel/updatequeues.h"

#include "engine/text/debuglog.h"
#include "datamodel/datobj.h"
#include "datamodel/documentservices.h"
#include "datamodel/namelists.h"
#include "datamodel/protocolwalk.h"
#include "datamodel/recalcstate.h"

#include <algorithm>
#include <cstdint>
#include <utility>

tBoernehjem* VentendeOpdateringer = nullptr;
tVenteliste* GenopstilListe = nullptr;
tVenteliste* SletteListe = nullptr;
// Two lists take turns: while one is run, the other collects what that run defers.
tBoernehjem* TildeHjem[2] = {nullptr, nullptr};
Integer TildeIndeks = 0;
Integer TildeVindue = TildeVindueStart;
tsjlFGListe* SjlFG[2] = {nullptr, nullptr};
Integer SjlFGIndeks = 0;
// Not owned: releasing the queues only clears this pointer.
Top_Beregnn* StopBetingelse = nullptr;

namespace {

// Bounds of the alternating passes: no pass sequence can run without end.
constexpr Integer kTildeVindueMax = 16000 + TildeVindueStart + 20;
constexpr int kMaxSjlFPas = 1000;

const QString kCrLf = QStringLiteral("\r\n");

// A statistic leaves the update lists and the document's statistics (which frees it there).
void FjernStatistik(top_datt* o)
{
    if (VentendeOpdateringer != nullptr)
        VentendeOpdateringer->Slet(o);
    if (GenopstilListe != nullptr)
        GenopstilListe->FjernEn(o);
    if (SletteListe != nullptr)
        SletteListe->FjernEn(o);
    // Last, because Remove frees the object and the withdrawals above still need it, Slet for its
    // FIKoe count.
    if (Dokument != nullptr && Dokument->ColfListe != nullptr)
        Dokument->ColfListe->Remove(o);
}

QString PostLinje(const top_datt* obj, Word nr)
{
    QString s = obj->DebugNavn() + QStringLiteral("  Nr: ") + QString::number(nr);
    if (const QString* udtryk = obj->FormelTekst())
        s += QStringLiteral(" Udtryk: ") + *udtryk;
    return s + kCrLf;
}

}  // namespace

// ============================== tBoernehjem ==============================

struct tBoernehjem::tKoersel {
    // Entries taken out of FEntries for one run. Slet reaches them through FKoersler, so an object
    // freed in mid-run is not called afterwards.
    std::vector<tBarneObj> entries;
};


tBoernehjem::~tBoernehjem()
{
    // The objects still queued must be alive here, since Ryd lowers their FIKoe.
    Ryd();
}

bool tBoernehjem::Soeg(const top_datt* aVar, Word nr)
{
    // Up to kSoegGraense entries are scanned directly. A longer queue builds the index once, and
    // it then stays in use, even if the queue shrinks, until GlemFindes.
    if (!FFindesFuld && FEntries.size() <= kSoegGraense)
        return std::any_of(FEntries.begin(), FEntries.end(),
                           [aVar, nr](const tBarneObj& e) { return e.Fvar == aVar && e.Fnr == nr; });
    if (!FFindesFuld) {
        for (const tBarneObj& e : FEntries)
            FFindes.Indsaet(Noegle(e.Fvar, e.Fnr));
        FFindesFuld = true;
    }
    return FFindes.Findes(Noegle(aVar, nr));
}

void tBoernehjem::GlemFindes()
{
    if (std::exchange(FFindesFuld, false))
        FFindes.Ryd();
}

void tBoernehjem::AddNewTilde(top_datt* aVar, Word nr)
{
    if (aVar == nullptr)
        return;
    // FIKoe counts entries in other queues too. Zero proves there is no duplicate; otherwise this
    // queue is searched, and if the object is not found here the entry is appended.
    if (aVar->FIKoe > 0) {
        if (Integer(nr) > TildeVindue) {
            // Beyond the window the object's first entry stands for the whole column.
            for (tBarneObj& e : FEntries) {
                if (e.Fvar != aVar)
                    continue;
                // The lowest row is kept. With a window of 100, requests for rows 150, 120 and 130
                // of one column leave a single entry, row 120.
                if (nr < e.Fnr) {
                    if (FFindesFuld) {
                        FFindes.Fjern(Noegle(aVar, e.Fnr));
                        FFindes.Indsaet(Noegle(aVar, nr));
                    }
                    e.Fnr = nr;
                }
                return;
            }
        } else if (Koeet(aVar, nr)) {
            return;
        }
    }
    Append(aVar, nr);
}

void tBoernehjem::Slet(const top_datt* avar)
{
    if (avar == nullptr || avar->FIKoe == 0)
        return;  // named by no queued update anywhere
    // Runs in progress keep their positions: the withdrawn entries are only emptied there.
    for (tKoersel* k : FKoersler) {
        for (tBarneObj& e : k->entries) {
            if (e.Fvar == avar) {
                e.Fvar = nullptr;
                --avar->FIKoe;
            }
        }
    }
    // FIKoe drops once per entry, so an object queued here for rows 3 and 7 loses two.
    std::erase_if(FEntries, [this, avar](const tBarneObj& e) {
        if (e.Fvar != avar)
            return false;
        if (FFindesFuld)
            FFindes.Fjern(Noegle(e.Fvar, e.Fnr));
        --avar->FIKoe;
        return true;
    });
}

void tBoernehjem::opdater()
{
    if (FEntries.empty())
        return;
    // This run takes the queued entries; what is queued meanwhile waits for the next run.
    tKoersel run;
    run.entries.swap(FEntries);
    // The index described the entries just taken. Left in place, it would report those rows as
    // still queued and new requests for them would be lost.
    GlemFindes();
    FKoersler.push_back(&run);
    const bool old = IOpdatering;
    IOpdatering = true;
    // The whole batch is invalidated before anything is completed, so no completion builds on a
    // value that a later entry is about to invalidate.
    for (size_t i = 0; i < run.entries.size(); ++i)
        if (const tBarneObj e = run.entries[i]; e.Fvar != nullptr)
            e.Fvar->Ugyldiggoer(e.Fnr);
    FuldfoerUgyldiggoer();
    for (size_t i = 0; i < run.entries.size(); ++i) {
        const tBarneObj e = run.entries[i];
        if (e.Fvar == nullptr)
            continue;
        // Done with this entry: it no longer names the object.
        run.entries[i].Fvar = nullptr;
        --e.Fvar->FIKoe;
        // Called after the entry is emptied and the count lowered, because the call may queue the
        // object again or free it. The object is not touched after this.
        e.Fvar->Goerfaerdig(e.Fnr);
    }
    FuldfoerGoerfaerdig();
    // Restored rather than cleared, since this run may be nested in another update.
    IOpdatering = old;
    FKoersler.erase(std::find(FKoersler.begin(), FKoersler.end(), &run));
    // The next batch reuses the memory of this one.
    if (FEntries.empty()) {
        run.entries.clear();
        FEntries.swap(run.entries);
    }
}

// Drops only what is waiting; entries of a run in progress stay with that run.
void tBoernehjem::Ryd()
{
    for (const tBarneObj& e : FEntries)
        if (e.Fvar != nullptr)
            --e.Fvar->FIKoe;
    FEntries.clear();
    GlemFindes();
}

QString tBoernehjem::Debug_vis(const QString& opl) const
{
    if (FEntries.empty())
        return opl + QStringLiteral(" Ingen børn i børnehjemmet");
    QString s = opl;
    int vist = 0;
    for (const tBarneObj& e : FEntries) {
        if (vist == 7) {
            s += QStringLiteral("osv...") + kCrLf;
            break;
        }
        s += PostLinje(e.Fvar, e.Fnr);
        ++vist;
    }
    return s;
}

// ============================== tVenteliste ==============================

void tVenteliste::AddNew(top_datt* aVar)
{
    // The set refuses duplicates, while the vector keeps the order.
    if (aVar != nullptr && FFindes.insert(aVar).second)
        FObjekter.push_back(aVar);
}

void tVenteliste::FjernEn(const top_datt* aVar)
{
    if (FFindes.erase(aVar) != 0)
        std::erase(FObjekter, aVar);
}

// The list must not be empty. The object leaves the set as well, so it can be queued again while
// it is being handled.
top_datt* tVenteliste::TagSidste()
{
    top_datt* o = FObjekter.back();
    FObjekter.pop_back();
    FFindes.erase(o);
    return o;
}

void tVenteliste::Genopstil()
{
    // A nested call returns at once; the outer loop goes on until the list is empty and so picks
    // up anything added meanwhile.
    if (Genopstiller)
        return;
    Genopstiller = true;
    while (!FObjekter.empty()) {
        top_datt* o = TagSidste();
        if (o == nullptr)
            continue;
        if (o->FSlags == kumuu)
            FjernStatistik(o);  // a statistic is made anew by the formulas that read it
        else
            o->Genopstil();
    }
    Genopstiller = false;
}

void tVenteliste::SletAlle()
{
    if (FSletter)
        return;
    FSletter = true;
    while (!FObjekter.empty()) {
        top_datt* o = TagSidste();
        if (o == nullptr)
            continue;
        if (o->FSlags == ukendtt) {
            // A true result from Remove is taken to mean that the list has disposed of the object;
            // only otherwise is it freed here.
            if (Dokument == nullptr || Dokument->UkendtListe == nullptr || !Dokument->UkendtListe->Remove(o))
                SletDataObjekt(o);
        } else if (o->FSlags == kumuu) {
            FjernStatistik(o);
        } else {
            SletDataObjekt(o);
        }
    }
    FSletter = false;
}

// ============================== tsjlFGListe ==============================

void tsjlFGListe::AddNew(Top_Beregnn* aVar)
{
    if (aVar != nullptr && FFindes.insert(aVar).second)
        FSoejler.push_back(aVar);
}

void tsjlFGListe::SletEn(const top_datt* aVar, bool frigiv)
{
    if (FFindes.erase(aVar) == 0)
        return;
    for (size_t i = FSoejler.size(); i-- > 0;) {
        if (FSoejler[i] != aVar)
            continue;
        // Without frigiv the column is only forgotten, with no call on it, as is needed when it is
        // already partly destroyed.
        if (frigiv)
            FSoejler[i]->SletGemSjl();
        // During a run the slot is emptied instead of erased, so that the indices in opdater still
        // fit.
        if (FKoerer)
            FSoejler[i] = nullptr;
        else
            FSoejler.erase(FSoejler.begin() + std::ptrdiff_t(i));
    }
}

void tsjlFGListe::SletAlle()
{
    while (!FSoejler.empty()) {
        // Taken off the list before SletGemSjl, so a call back into the list does not meet it.
        Top_Beregnn* c = FSoejler.back();
        FSoejler.pop_back();
        if (c != nullptr)
            c->SletGemSjl();
    }
    FFindes.clear();
}

void tsjlFGListe::opdater()
{
    if (FSoejler.empty())
        return;
    const bool old = IOpdatering;
    IOpdatering = true;
    FKoerer = true;
    const size_t n = FSoejler.size();
    // Sweep 1 invalidates the dependants of all columns, sweep 2 completes them, and sweep 3
    // redraws the cells.
    for (int sweep = 1; sweep <= 3; ++sweep) {
        for (size_t i = 0; i < n && i < FSoejler.size(); ++i) {
            Top_Beregnn* c = FSoejler[i];
            if (c == nullptr)
                continue;
            if (SjlFG[SjlFGIndeks] != this && SjlFG[SjlFGIndeks] != nullptr && SjlFG[SjlFGIndeks]->FindOk(c)) {
                // Queued again meanwhile: the current list refreshes it.
                FSoejler[i] = nullptr;
                FFindes.erase(c);
                continue;
            }
            // Covers the old length as well. If a column shrinks from last row 9 to last row 4,
            // rows 5 to 9 are still refreshed. When both are -1, no row is visited.
            const Integer last = std::max(c->SidsteNr(), c->GemSidste());
            for (Integer r = 0; r <= last && r <= 0xFFFF; ++r) {
                if (sweep == 1)
                    c->SjlFBoernUgyl(Word(r));
                else if (sweep == 2)
                    c->SjlFBoernGrFrd(Word(r));
                else
                    c->VisFrem(Word(r));
            }
        }
        if (sweep == 1)
            FuldfoerUgyldiggoer();
        else if (sweep == 2)
            FuldfoerGoerfaerdig();
    }
    FKoerer = false;
    // The temporary result columns are kept through all three sweeps and released here.
    SletAlle();
    IOpdatering = old;
}

QString tsjlFGListe::Debug_vis(const QString& opl) const
{
    if (FSoejler.empty())
        return opl + QStringLiteral(" Ingen elementer til opdatering");
    QString s = opl;
    int vist = 0;
    for (Top_Beregnn* c : FSoejler) {
        if (c == nullptr)
            continue;
        if (vist == 7) {
            s += QStringLiteral("osv...") + kCrLf;
            break;
        }
        // An empty column has last row -1, which is shown as row 0 instead of wrapping round in
        // Word.
        s += PostLinje(c, Word(std::max<Integer>(c->SidsteNr(), 0)));
        ++vist;
    }
    return s;
}

// ============================== The process-wide state ==============================

void OpretOpdateringskoeer()
{
    // Only absent queues are made, so a repeated call keeps the existing ones and their contents.
    if (VentendeOpdateringer == nullptr)
        VentendeOpdateringer = new tBoernehjem;
    if (GenopstilListe == nullptr)
        GenopstilListe = new tVenteliste;
    if (SletteListe == nullptr)
        SletteListe = new tVenteliste;
    for (int i = 0; i < 2; ++i) {
        if (TildeHjem[i] == nullptr)
            TildeHjem[i] = new tBoernehjem;
        if (SjlFG[i] == nullptr)
            SjlFG[i] = new tsjlFGListe;
    }
}

void FrigivOpdateringskoeer()
{
    delete VentendeOpdateringer;
    VentendeOpdateringer = nullptr;
    delete GenopstilListe;
    GenopstilListe = nullptr;
    delete SletteListe;
    SletteListe = nullptr;
    for (int i = 0; i < 2; ++i) {
        delete TildeHjem[i];
        TildeHjem[i] = nullptr;
        // Run while the list still exists and the columns are alive, because SletGemSjl is called
        // on each of them.
        if (SjlFG[i] != nullptr)
            SjlFG[i]->SletAlle();
        delete SjlFG[i];
        SjlFG[i] = nullptr;
    }
    StopBetingelse = nullptr;
    TildeIndeks = 0;
    TildeVindue = TildeVindueStart;
    SjlFGIndeks = 0;
}

void UdmeldAfKoeer(const top_datt* obj, bool objektetErHelt)
{
    if (VentendeOpdateringer != nullptr)
        VentendeOpdateringer->Slet(obj);
    if (GenopstilListe != nullptr)
        GenopstilListe->FjernEn(obj);
    if (SletteListe != nullptr)
        SletteListe->FjernEn(obj);
    for (int i = 0; i < 2; ++i) {
        if (TildeHjem[i] != nullptr)
            TildeHjem[i]->Slet(obj);
        if (SjlFG[i] != nullptr)
            SjlFG[i]->SletEn(obj, objektetErHelt);
    }
    // Otherwise RekursivStop would read the condition through a dangling pointer.
    if (StopBetingelse == obj)
        StopBetingelse = nullptr;
}

void KoerVentendeOpdateringer()
{
    // A former round may have left the window widened.
    NulstilTildeNiv();
    if (VentendeOpdateringer != nullptr)
        VentendeOpdateringer->opdater();
    OpdaterTildeLister();
    OpdaterSjlFLister();
}

void NulstilTildeNiv()
{
    TildeIndeks = 0;
    TildeVindue = TildeVindueStart;
}

void OpdaterTildeLister()
{
    while (TildeHjem[TildeIndeks] != nullptr && !TildeHjem[TildeIndeks]->Tom()) {
        const Integer old = TildeIndeks;
        // Switched before the run, so work deferred under the new index lands in the list the loop
        // tests next. The window grows at each pass: start plus one step, then start plus two.
        TildeIndeks = 1 - old;
        TildeVindue += TildeVindueSkridt;
        if (TildeVindue > kTildeVindueMax) {
            // No recursive row lies this far out: whatever is still deferred is dropped.
            TildeHjem[0]->Ryd();
            TildeHjem[1]->Ryd();
            break;
        }
        TildeHjem[old]->opdater();
    }
}

void OpdaterSjlFLister()
{
    for (int pas = 0; pas < kMaxSjlFPas; ++pas) {
        tsjlFGListe* current = SjlFG[SjlFGIndeks];
        if (current == nullptr || current->Tom())
            return;
        // Switched first, so that columns queued during the run go to the other list and are
        // handled in the next pass.
        SjlFGIndeks = 1 - SjlFGIndeks;
        current->opdater();
    }
    // Columns still queued at the limit stay in their list for a later call.
    DebugSkriv(QStringLiteral("Søjlefunktioner: for mange opdateringer"));
}

bool RekursivStop(Integer i)
{
    if (StopBetingelse != nullptr) {
#if defined(QEMO_DEBUG_LOG_FILE)
        if (!AutoOpdater)
            DebugSkriv(QStringLiteral("ej auto"));  // a diagnostic, never a box in mid-update
#endif
        // Row 0 is not tested against the condition. For row 12, a valid nonzero value in the
        // condition's row 12 stops the recursion; an unreadable value does not.
        if (i > 0 && i <= 16000) {
            double v = 0;
            // The condition's row is made valid before it is read.
            StopBetingelse->Goergyldig(Word(i));
            if (StopBetingelse->GetNumOk(Word(i), v) && v != 0)
                return true;
        }
    }
    // Applies with or without a condition, so one that stays 0 still ends at ColumnIterMax.
    return i >= Integer(ColumnIterMax);
}
