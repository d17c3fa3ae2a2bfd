/*
 * Lets a graph field stop being current when destroyed, clears its program drawings with the pen,
 * and finds the current document's graph registry.
 */
#include "datamodel/graffelt.h"

#include "datamodel/documentservices.h"

tGrafFelt::~tGrafFelt()
{
    if (KLGraf == this)
        KLGraf = nullptr;
}

void tGrafFelt::NulStilKLDrawListe()
{
    if (FKLDrawListe.Flen() == 0)
        return;
    FKLDrawListe.SletAlle();
    KLClr = SortFarve;
    KLLin = 1;
    KLpkt = 1;
    KLX = 0;
    KLY = 0;
    Gentegn();
}

tGrafRegister* DokumentGrafer()
{
    return dynamic_cast<tGrafRegister*>(Dokument);
}
