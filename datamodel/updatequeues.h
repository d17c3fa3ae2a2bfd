#pragma once

// The queues of the recalculation: the updates announced while automatic recalculation is off
// (VentendeOpdateringer), the objects waiting to be set up again (GenopstilListe) or deleted
// (SletteListe), the two alternating queues of deferred rows of recursive columns (TildeHjem) and
// the two alternating lists of column-function columns whose dependants wait for a refresh
// (SjlFG). The document creates them (OpretOpdateringskoeer) before anything else exists and
// frees them when it closes (FrigivOpdateringskoeer).
//
// The queues never refuse an entry: they grow as needed. An object that no queue names (its count
// FIKoe is 0) is appended without a duplicate check; otherwise a short queue is searched and a
// long one looked up in a hash set, so a batch of Q updates costs O(Q). None of them owns its objects, and a data object withdraws itself
// from all of them when it is destroyed (UdmeldAfKoeer), so no entry ever names freed memory.

#include "engine/basetypes.h"

#include <QString>

#include "datamodel/datobj.h"
#include "datamodel/flatset.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class Top_Beregnn;

// One queued update: an object (not owned) and a row.
struct tBarneObj {
    top_datt* Fvar;
    Word Fnr;
};

// A queue of updates.
class tBoernehjem {
public:
    tBoernehjem() = default;
    ~tBoernehjem();
    tBoernehjem(const tBoernehjem&) = delete;
    tBoernehjem& operator=(const tBoernehjem&) = delete;

    // Appends (aVar, nr) unless that entry is queued already. Inline: a batch queues every
    // change it holds through here.
    void AddNew(top_datt* aVar, Word nr)
    {
        if (aVar != nullptr && !Koeet(aVar, nr))
            Append(aVar, nr);
    }
    // For rows of recursive columns. A row beyond the current window (TildeVindue) is stood for
    // by the object's first entry, whose row becomes the lower of the two (nothing is
    // appended); a row within the window is appended unless exactly queued.
    void AddNewTilde(top_datt* aVar, Word nr);
    // Removes every entry of avar.
    void Slet(const top_datt* avar);
    // Runs the queue: invalidate every entry, then make every entry ready, then forget them.
    // Updates queued meanwhile stay for the next run.
    void opdater();
    // Forgets every queued entry.
    void Ryd();

    int Antal() const { return int(FEntries.size()); }
    bool Tom() const { return FEntries.empty(); }
    tBarneObj GetBarn(int index) const { return FEntries[index]; }
    // Diagnostic text: opl and one line per entry (at most 7, then "osv..."), or opl and
    // " Ingen børn i børnehjemmet".
    QString Debug_vis(const QString& opl) const;

private:
    // An (object, row) pair packed in 8 bytes: the address above the row (user-space
    // addresses have 47 bits), so the duplicate check's table stays small.
    using tNoegle = std::uint64_t;
    static tNoegle Noegle(const top_datt* obj, Word nr)
    {
        return (std::uint64_t(reinterpret_cast<std::uintptr_t>(obj)) << 16) | nr;
    }
    struct tNoegleHash {
        // The upper half of the product depends on every bit of the key, so objects whose
        // addresses differ only far up (one per pool chunk) still spread.
        size_t operator()(tNoegle k) const { return size_t((k * 0x9E3779B97F4A7C15ull) >> 32); }
    };
    struct tKoersel;  // one run: its batch, scrubbed by Slet while it runs

    // A queue up to this long is searched; a longer one builds its hash set when first asked.
    static constexpr size_t kSoegGraense = 16;

    void Append(top_datt* aVar, Word nr)
    {
        FEntries.push_back({aVar, nr});
        ++aVar->FIKoe;
        if (FFindesFuld)
            FFindes.Indsaet(Noegle(aVar, nr));
    }
    // (aVar, nr) is queued here; an object that no queue names is not searched for.
    bool Koeet(const top_datt* aVar, Word nr) { return aVar->FIKoe != 0 && Soeg(aVar, nr); }
    bool Soeg(const top_datt* aVar, Word nr);
    // Forgets the hash set (the queue is emptied or handed to a run).
    void GlemFindes();

    std::vector<tBarneObj> FEntries;
    // The queued (object, row) pairs, while FFindesFuld; built only when a long queue is asked
    // about an object it may hold, and kept up to date from then on until the queue is emptied.
    tFladMaengde<tNoegle, tNoegleHash> FFindes;
    bool FFindesFuld = false;
    std::vector<tKoersel*> FKoersler;            // runs in progress, innermost last
};

// A list of data objects waiting to be set up again or deleted; it owns none of them.
class tVenteliste {
public:
    tVenteliste() = default;
    tVenteliste(const tVenteliste&) = delete;
    tVenteliste& operator=(const tVenteliste&) = delete;

    // Appends aVar unless present.
    void AddNew(top_datt* aVar);
    // Removes every occurrence of aVar.
    void FjernEn(const top_datt* aVar);
    bool Findes(const top_datt* aVar) const { return FFindes.count(aVar) != 0; }
    // Sets every listed object up again, last first, including objects listed meanwhile; a
    // column statistic is not set up but withdrawn and removed from the document's statistics.
    // Nothing when a run is in progress further up (it takes the new entries).
    void Genopstil();
    // Deletes every listed object, last first, including objects listed meanwhile:
    // placeholders through the document's placeholder list, statistics through its statistics
    // list, anything else directly. Nothing when a run is in progress further up.
    void SletAlle();

    int Antal() const { return int(FObjekter.size()); }
    bool Tom() const { return FObjekter.empty(); }
    top_datt* GetaVar(int index) const { return FObjekter[index]; }

    bool Genopstiller = false;  // Genopstil runs

private:
    top_datt* TagSidste();

    std::vector<top_datt*> FObjekter;
    std::unordered_set<const top_datt*> FFindes;
    bool FSletter = false;  // SletAlle runs
};

// A list of column-function columns whose dependants wait for a refresh; owns none of them.
class tsjlFGListe {
public:
    tsjlFGListe() = default;
    tsjlFGListe(const tsjlFGListe&) = delete;
    tsjlFGListe& operator=(const tsjlFGListe&) = delete;

    void AddNew(Top_Beregnn* aVar);
    bool FindOk(const top_datt* aVar) const { return FFindes.count(aVar) != 0; }
    // Removes every occurrence, releasing the column's temporary result unless frigiv is false
    // (the column is being destroyed and can no longer be called).
    void SletEn(const top_datt* aVar, bool frigiv = true);
    // Empties the list, releasing each column's temporary result.
    void SletAlle();
    // Refreshes the dependants of every listed column row by row (invalidate, make ready, show),
    // skipping columns listed again in the current list meanwhile; then empties the list.
    void opdater();

    int Antal() const { return int(FSoejler.size()); }
    bool Tom() const { return FSoejler.empty(); }
    Top_Beregnn* GetaVar(int index) const { return FSoejler[index]; }
    QString Debug_vis(const QString& opl) const;

private:
    std::vector<Top_Beregnn*> FSoejler;
    std::unordered_set<const top_datt*> FFindes;
    bool FKoerer = false;  // opdater runs: withdrawn entries are cleared, not removed
};

// ---- The process-wide state (nil until the document creates it) ----
extern tBoernehjem* VentendeOpdateringer;
extern tVenteliste* GenopstilListe;
extern tVenteliste* SletteListe;
extern tBoernehjem* TildeHjem[2];
extern Integer TildeIndeks;   // the current TildeHjem, 0 or 1
extern Integer TildeVindue;   // last row of recursive columns computed in the current pass
extern tsjlFGListe* SjlFG[2];
extern Integer SjlFGIndeks;   // the current SjlFG, 0 or 1
// The optional stop condition of recursive columns (a per-row formula the document creates);
// nil when there is none. The document owns it.
extern Top_Beregnn* StopBetingelse;

inline constexpr Integer TildeVindueStart = 8;
inline constexpr Integer TildeVindueSkridt = 8;

// Creates every queue and list (those that exist are kept) and sets StopBetingelse to nil.
void OpretOpdateringskoeer();
// Frees them. The caller switches automatic recalculation off first.
void FrigivOpdateringskoeer();

// An object being deleted leaves every queue and list. objektetErHelt: it is still whole (the
// first phase of the deletion) and may be called, so a column's temporary result is released;
// from a destructor nothing is called on it.
void UdmeldAfKoeer(const top_datt* obj, bool objektetErHelt);

// Runs what switching automatic recalculation on runs: reset the recursive window, the waiting
// queue, the recursive-column passes and the column-function refresh.
void KoerVentendeOpdateringer();

// Every queue and list exists and is empty, and the recursive window is where a run of them
// starts it: then switching automatic recalculation off and on again changes nothing. Inline:
// the loop program asks after every pass.
inline bool KoeerneHviler()
{
    return VentendeOpdateringer != nullptr && VentendeOpdateringer->Tom() && GenopstilListe != nullptr &&
           SletteListe != nullptr && TildeHjem[0] != nullptr && TildeHjem[0]->Tom() && TildeHjem[1] != nullptr &&
           SjlFG[0] != nullptr && SjlFG[1] != nullptr && SjlFG[SjlFGIndeks]->Tom() && TildeIndeks == 0 &&
           TildeVindue == TildeVindueStart;
}

// TildeIndeks := 0; TildeVindue := 8.
void NulstilTildeNiv();
// Runs the recursive-column queues, eight more rows per pass, until no row is deferred.
void OpdaterTildeLister();
// Runs the current column-function list (the other one takes what is queued meanwhile).
void OpdaterSjlFLister();
// The stop test of row i of a recursive column, counted from its first computed row: true when
// a stop condition exists, i > 0 and the condition's row i (made valid first) holds a number
// other than 0; otherwise i >= ColumnIterMax. Reached while automatic recalculation is off with
// a stop condition, it notes "ej auto" in the debug log when that is a file (never a box in the
// middle of an update).
bool RekursivStop(Integer i);
