#pragma once

// The lists that keep data objects found by name or by what they compute: the document's
// placeholders (tUkendtList), text constants (tTxtList) and column statistics (tColfList), and
// the program runner's variables, columns, functions and procedures and program statistics
// (templates over the program classes: tKLNavneListe, tKLFuncListe, tKLColfListe). Every list
// owns its entries: deleting an entry, Remove and freeing the list delete the objects. Lookups are
// linear from index 0 (the oldest entry wins); Remove searches from the top down. Names match by
// DanskSammenlign equality.

#include "engine/basetypes.h"
#include "engine/text/danish.h"
#include "engine/expr/dynalist.h"
#include "datamodel/datobj.h"

#include <QString>

class top_stringg;

// A tDynaList of data objects that owns them.
class tDataListe : public tDynaList {
public:
    explicit tDataListe(Word an) : tDynaList(an) {}
    ~tDataListe() override;

    top_datt* GetaVar(Word index) const { return static_cast<top_datt*>(GetDatP(index)); }
    // Appends at index Flen; false (the caller keeps the object) when the list is full.
    bool Append(top_datt* aVar);
    // Deletes the entry at index (the object is freed) and closes the gap.
    void RemoveOne(Word i);
    // Deletes the topmost entry that is avar, freeing it; false when absent.
    bool Remove(const top_datt* avar);
    // Takes avar out of the list without freeing it; false when absent.
    bool Udmeld(const top_datt* avar);
    // The topmost index of avar, or -1.
    int IndexAf(const top_datt* avar) const;
    // The first entry whose name equals MR, or nil.
    top_datt* FindNavn(const QString& MR) const;

protected:
    void DeleteItem(Word index, Pointer item) override;
};

// The document's placeholders.
class tUkendtList : public tDataListe {
public:
    tUkendtList() : tDataListe(2) {}
    top_datt* FindName(const QString& MR) const { return FindNavn(MR); }
    // Creates a placeholder for aNavn with aChild as its first dependant and appends it; no
    // name check. Uk := nil when the list is full.
    void AddOne(top_datt* aChild, const QString& aNavn, top_datt*& Uk);
};

// The document's shared text constants. Nothing but AddText adds to it: every text constant in
// a formula gets an object of its own, owned through the formula's parent edges.
class tTxtList : public tDataListe {
public:
    tTxtList() : tDataListe(5) {}
    // The first text constant whose text equals aTxt, else nil.
    top_stringg* FindTxt(const QString& aTxt) const;
    // astr := FindTxt(aTxt) with its use count raised; when there is none, a new text constant
    // (not added to the list).
    void FindOrAdd(const QString& aTxt, top_stringg*& astr);
    bool AddText(top_stringg* astr);
};

// The class id under which a column-statistic id is stored: 0..9 as they are, 10..19 as 7 (the
// one-column set), 20 and above as 8 (the two-column set).
Word ColfKlasse(Word colfId);

// Makes the statistic object for a statistic id over one or two columns (nil when it cannot).
// The column statistics install theirs with SetColfSkaber; until then no statistic can be made.
using tColfSkaber = top_datt* (*)(top_datt* sjl1, top_datt* sjl2, Word colfId);
void SetColfSkaber(tColfSkaber skaber);

// The document's shared column statistics (objects of kind kumuu). A statistic tells its class
// id and columns through ColfNoegleOk.
class tColfList : public tDataListe {
public:
    tColfList() : tDataListe(2) {}
    // The first entry of the class of ColfId over (Sjl1, Sjl2) in this order; nil when none.
    top_datt* FindColf(const top_datt* Sjl1, const top_datt* Sjl2, Word ColfId) const;
    // Creates the statistic by id, appends it and announces it (opdater(0)); Kum := nil when
    // none can be made or the list is full.
    void AddOne(top_datt* Sjl1, top_datt* Sjl2, Word ColfId, top_datt*& Kum);
    bool AddKumuu(top_datt* Kum) { return Append(Kum); }
    // Withdraws avar from the waiting queue, then deletes its entry when avar is a statistic.
    bool Remove(const top_datt* avar);
};

// ---- The program runner's lists, over the program classes ----
// T has a default constructor (a nameless object), the protocol of top_datt and
// SetHenvis(top_datt*).
template <class T>
class tKLNavneListe : public tDataListe {
public:
    explicit tKLNavneListe(Word an) : tDataListe(an) {}

    T* FindName(const QString& MR) const { return static_cast<T*>(FindNavn(MR)); }
    T* GetEntry(Word i) const { return static_cast<T*>(GetaVar(i)); }

    // A new nameless object, appended and named when TestNewNameOk allows the name; otherwise
    // it is freed and aVar := nil.
    void AddOne(const QString& aNavn, T*& aVar)
    {
        T* v = new T();
        if (!v->TestNewNameOk(aNavn) || !Append(v)) {
            SletDataObjekt(v);
            aVar = nullptr;
            return;
        }
        v->SetNavn(aNavn);
        aVar = v;
    }

    // The object that stands for the table object aeVar: found by aeVar's name, or a new
    // nameless one appended (no name test); in both cases it is made to refer to aeVar.
    void AddHenvis(top_datt* aeVar, T*& avar)
    {
        avar = FindName(aeVar->GetNavn());
        if (avar == nullptr) {
            T* v = new T();
            if (!Append(v)) {
                SletDataObjekt(v);
                return;
            }
            avar = v;
        }
        avar->SetHenvis(aeVar);
    }
};

// Functions or procedures. T has the fields FIsFunk, FPartypes and FnumParams.
template <class T>
class tKLFuncListe : public tDataListe {
public:
    tKLFuncListe() : tDataListe(2) {}

    T* FindName(const QString& MR) const { return static_cast<T*>(FindNavn(MR)); }
    T* GetEntry(Word i) const { return static_cast<T*>(GetaVar(i)); }

    // Creates the function with its parameter-type letters; when TestNewNameOk allows the
    // name it is appended and named (SetNewNameOk). A naming error removes it again. False with
    // aVar := nil when it was not kept.
    bool AddOneOk(const QString& aNavn, const QString& partypes, T*& aVar, bool Isfunk)
    {
        T* v = new T();
        v->FIsFunk = Isfunk;
        v->FPartypes = partypes;
        v->FnumParams = Word(partypes.size());
        aVar = nullptr;
        if (!v->TestNewNameOk(aNavn) || !Append(v)) {
            SletDataObjekt(v);
            return false;
        }
        Word errNr = 0;
        v->SetNewNameOk(aNavn, errNr);
        if (errNr != 0) {
            Remove(v);
            return false;
        }
        aVar = v;
        return true;
    }
};

// Program statistics. T has a constructor T(Word id) storing the class id in Fid, and the
// fields FSjl1, FSjl2, Fnr1, Fnr2 and FKLFar.
template <class T, class F, class S>
class tKLColfListe : public tDataListe {
public:
    tKLColfListe() : tDataListe(2) {}

    T* GetEntry(Word i) const { return static_cast<T*>(GetaVar(i)); }

    // The first statistic of the class of ColfId over (Sjl1, nr1, Sjl2, nr2) or the swapped
    // pair; the owning function aFar is not part of the match.
    T* FindColf(const F* aFar, const S* Sjl1, const S* Sjl2, Word nr1, Word nr2, Word ColfId) const
    {
        const Word klasse = ColfKlasse(ColfId);
        for (Word i = 0; i < Flen(); ++i) {
            T* k = GetEntry(i);
            if (k == nullptr || k->Fid != klasse)
                continue;
            const bool lige = k->FSjl1 == Sjl1 && k->Fnr1 == nr1 && k->FSjl2 == Sjl2 && k->Fnr2 == nr2;
            const bool byttet = k->FSjl1 == Sjl2 && k->Fnr1 == nr2 && k->FSjl2 == Sjl1 && k->Fnr2 == nr1;
            if (lige || byttet)
                return k;
        }
        return nullptr;
    }

    void AddOne(Word ColfId, F* aFar, S* Sjl1, S* Sjl2, Word nr1, Word nr2, T*& Kum)
    {
        T* k = new T(ColfId);
        k->FSjl1 = Sjl1;
        k->FSjl2 = Sjl2;
        k->Fnr1 = nr1;
        k->Fnr2 = nr2;
        k->FKLFar = aFar;
        if (!Append(k)) {
            SletDataObjekt(k);
            Kum = nullptr;
            return;
        }
        Kum = k;
    }
    bool AddKumuu(T* Kum) { return Append(Kum); }
};
