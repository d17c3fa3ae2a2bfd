/*
 * Holds a text constant whose use count stops at 0.
 */
#include "datamodel/textconstant.h"

top_stringg::top_stringg(const QString& aText)
{
    FSlags = stringg;
    Fnavn = aText;
}

Word top_stringg::DecRefCount()
{
    if (Frefs > 0)
        --Frefs;
    return Frefs;
}
