#pragma once

// Dependency edges. Every dependency between two data objects is a pair of edges made together:
// a child edge on the object that is read (naming the reader) and a parent edge on the reader
// (naming the object read). Each edge carries an update method and a 16-bit number; together
// they fix which row of the other object a change concerns (child edges) or a read concerns
// (parent edges). The two row-mapping functions below turn a row of one end into a row of the
// other.

#include "engine/basetypes.h"

#include <QString>

#include <cstdint>
#include <unordered_map>

class top_datt;

// Special row numbers.
inline constexpr Word HeleRaekker = 65535;  // every row: the whole object
inline constexpr Word IngenOpdat = 65534;   // no row: the change does not concern the other end
inline constexpr Word SelvAdresse = 65533;  // the object itself, passed by reference

// The update method of an edge.
enum class topdatType : Byte {
    ejauto = 0,    // no row relation; a read takes row 0
    minusRNO = 1,  // row 0 in both directions
    PlusRNO = 2,   // row 0 in both directions
    enk = 3,       // one fixed row: the edge's number
    sam = 4,       // the same row on both ends
    hel = 5,       // a change of one row concerns the whole child
    ned = 6,       // the row lies the edge's number of rows lower on the parent
    op = 7,        // the row lies the edge's number of rows higher on the parent
    ind = 8,       // by reference: the edge's number is used unchanged in both directions
    dir = 9,       // one element: only a change of row n concerns the child, at row n
    Hformel = 10,  // a curve or column and its main (owned) sub-formula
    Gformel = 11,  // a curve and its per-point sub-formula, row by row
    opdLoc = 12,   // row 0 in both directions
};
inline constexpr int topdatTypeAntal = 13;

// The method's name in the diagnostic listings ("ejauto", ..., "GFormel", "OpdLoc").
QString MetodeNavn(topdatType m);

// One edge: the object at the other end (not owned), the update method and its number.
class tVarRef {
public:
    tVarRef() = default;
    tVarRef(top_datt* avar, topdatType opmet, Word opdNr) : Fvar(avar), Fopdatmetode(opmet), Fnr(opdNr) {}

    top_datt* Fvar = nullptr;
    topdatType Fopdatmetode = topdatType::ejauto;
    Word Fnr = 0;
};

// True when the edge's object, method and number all equal the given ones.
bool KantLig(const top_datt* aVar, topdatType opmet, Word opdNr, const tVarRef* edge);

// The row of the child to update when row r of the parent changed, along a child edge
// (method, n); IngenOpdat when the change does not concern the child.
Word OpdNrTilBarn(Word r, topdatType method, Word n);
inline Word OpdNrTilBarn(Word r, const tVarRef* edge)
{
    return OpdNrTilBarn(r, edge->Fopdatmetode, edge->Fnr);
}

// The row of the parent to read for row r of the child, along a parent edge (method, n);
// IngenOpdat when there is nothing to read. Inline: every read of a program expression maps its
// parents' rows through it.
inline Word OpdNrTilFar(Word r, topdatType method, Word n)
{
    switch (method) {
    case topdatType::enk:
    case topdatType::ind:
    case topdatType::dir:
        return n;
    case topdatType::sam:
    case topdatType::Gformel:
        return r;
    case topdatType::ned:
        return r < n ? IngenOpdat : Word(r - n);
    case topdatType::op:
        return Word(r + n);
    case topdatType::hel:
    case topdatType::Hformel:
    case topdatType::ejauto:
    case topdatType::minusRNO:
    case topdatType::PlusRNO:
    case topdatType::opdLoc:
        return 0;
    }
    return 0;
}
inline Word OpdNrTilFar(Word r, const tVarRef* edge)
{
    return OpdNrTilFar(r, edge->Fopdatmetode, edge->Fnr);
}

// Counts every change of an edge list (an edge stored, removed or the lists exchanged), of every
// object: while it stands still no object has gained or lost a reader, so a check of who reads
// what (the runner's after each pass) need not be made again.
inline std::uint64_t KantAendringer = 0;

// An ordered list of edges. The position of a parent edge is the frame slot of that parent's
// value when the reader's code runs, so a parent list only ever grows at its end while a formula
// is compiled. A list holds at most MaxEntries() edges (32768); a store beyond that is refused and
// reported, never dropped silently.
//
// The edges are held by value in one array, the first two inside the list itself (most objects
// have one or two children and parents), so walking the children of an object touches little
// memory however many there are. An edge pointer from GetVRef is valid until the list next
// changes. A long list (one value read by thousands of formulas) also keeps a count of edges per
// object, so that adding an edge to an object not yet in the list costs no scan.
class tVarListe {
public:
    static constexpr Word MaxKanter = 32768;

    tVarListe() = default;
    ~tVarListe();
    tVarListe(const tVarListe&) = delete;
    tVarListe& operator=(const tVarListe&) = delete;

    Word Flen() const { return mLen; }
    Word MaxEntries() const { return MaxKanter; }

    // The edge at a position; nil beyond the end.
    tVarRef* GetVRef(Word index) { return index < mLen ? &mData[index] : nullptr; }
    const tVarRef* GetVRef(Word index) const { return index < mLen ? &mData[index] : nullptr; }
    // Stores an edge at a position (index Flen appends); false beyond that or when full.
    bool SetVRef(Word index, const tVarRef& edge);

    // Appends a new edge at position Flen; false when the list is full.
    bool Add(top_datt* aVar, topdatType opmet, Word opdNr);
    // nr := the position of the first edge equal to (aVar, opmet, opdNr); when there is none a
    // new edge is appended and nr := its position. False (nr unchanged) when the list is full.
    bool FindOrCreate(top_datt* aVar, topdatType opmet, Word opdNr, Word& nr);
    // Removes the edge at position i; every later edge moves one position down.
    void RemoveNr(Word i);
    // Removes the last edge whose object is aVar (searching from the end); nothing when none.
    void Remove(const top_datt* aVar);
    // The position of the last edge whose object is aVar, or -1.
    int SidsteAf(const top_datt* aVar) const;
    // Exchanges the edges of the two lists.
    void Byt(tVarListe& other);

private:
    static constexpr Word IndeksFra = 16;  // lists this long get the count per object
    static constexpr Word Indbygget = 2;   // edges held inside the list
    using tAntal = std::unordered_map<const top_datt*, Word>;

    // The first edges live here while the list is short. Once they have moved to the heap the
    // space holds the count per object instead (nil until the list is long), which keeps the
    // list small enough that an object's child edges share a cache line with its value.
    union tLokal {
        tVarRef kanter[Indbygget];
        tAntal* antal;
        tLokal() : kanter{} {}
    };

    bool PaaHeap() const { return mData != mLokal.kanter; }
    tAntal* Antal() const { return PaaHeap() ? mLokal.antal : nullptr; }
    void Tael(const top_datt* obj, int delta);
    bool Fravaerende(const top_datt* aVar) const;
    bool Voks();

    tVarRef* mData = mLokal.kanter;
    Word mLen = 0;
    Word mCap = Indbygget;
    tLokal mLokal;
};
