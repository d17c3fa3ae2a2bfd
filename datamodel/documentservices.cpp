#include "datamodel/documentservices.h"

#include "datamodel/datobj.h"
#include "datamodel/namelists.h"
#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"

tDocumentServices* Dokument = nullptr;
Word StandardSoejleBredde = StandardSoejleBreddeStart;

tDocumentServices::tDocumentServices()
{
    // A new document starts with recalculation on and no update pass running.
    AutoOpdater = true;
    IOpdatering = false;
    OpretOpdateringskoeer();
    StopBetingelse = nullptr;
    UkendtListe = new tUkendtList;
    TxtListe = new tTxtList;
    ColfListe = new tColfList;
    Dokument = this;
}

tDocumentServices::~tDocumentServices()
{
    // The implementing class has gone already: nothing may ask it about names any more.
    if (Dokument == this)
        Dokument = nullptr;
    LukDokument();
}

bool tDocumentServices::FreeName(const QString& MR, top_datt*& aVar)
{
    aVar = nullptr;
    if (FindEv(MR, aVar) || FindSojle(MR, aVar) || FindKL(MR, aVar) || FindKLSjl(MR, aVar) ||
        FindKLFunc(MR, aVar) || FindKLProc(MR, aVar))
        return aVar == nullptr;
    aVar = UkendtListe != nullptr ? UkendtListe->FindName(MR) : nullptr;
    return aVar == nullptr;
}

void tDocumentServices::LukDokument()
{
    if (FLukket)
        return;
    FLukket = true;
    bool old;
    StopAutoOpdater(old);
    // The lists go one at a time; an object freed from one may still look in the others.
    delete ColfListe;
    ColfListe = nullptr;
    delete TxtListe;
    TxtListe = nullptr;
    delete UkendtListe;
    UkendtListe = nullptr;
    FrigivOpdateringskoeer();
    if (Dokument == this)
        Dokument = nullptr;
}

void UdmeldAfNavnelister(const top_datt* obj)
{
    if (Dokument == nullptr || obj == nullptr)
        return;
    switch (obj->FSlags) {
    case ukendtt:
        if (Dokument->UkendtListe != nullptr)
            Dokument->UkendtListe->Udmeld(obj);
        break;
    case stringg:
        if (Dokument->TxtListe != nullptr)
            Dokument->TxtListe->Udmeld(obj);
        break;
    case kumuu:
        if (Dokument->ColfListe != nullptr)
            Dokument->ColfListe->Udmeld(obj);
        break;
    default:
        break;
    }
}
