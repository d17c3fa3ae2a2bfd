/*
 * Changes what a value package holds, keeping its kind in step with the live union member. A
 * package owns its text buffer, which DelText frees before other content takes its place. It does
 * not own a referred object; FreeHenvis alone passes that on for disposal. The row list frees its
 * packages singly or in bulk.
 */
#include "engine/expr/valpk.h"

#include <algorithm>

void tValPk::DelText()
{
    if (FVali == va_tekst) {
        delete[] FV.txt.FpStr;
        FV.fd = 0.0;
    }
    FVali = va_tom;
}

bool tValPk::SetText(const QString& s)
{
    DelText();
    if (s.isEmpty())
        return true;
    qsizetype n = std::min<qsizetype>(s.size(), MaxTextLen);
    const bool whole = n == s.size();
    if (!whole && s.at(n - 1).isHighSurrogate())
        --n;  // never keep half a surrogate pair
    auto* buffer = new char16_t[n];
    std::copy_n(s.utf16(), n, buffer);
    FV.txt.Flen = Word(n);
    FV.txt.FpStr = buffer;
    FVali = va_tekst;
    return whole;
}

bool tValPk::GetTextOk(QString& s) const
{
    if (FVali != va_tekst)
        return false;
    s = QString(reinterpret_cast<const QChar*>(FV.txt.FpStr), FV.txt.Flen);
    return true;
}

void tValPk::SetHenvis(top_datt* aDatt)
{
    DelText();
    if (aDatt != nullptr) {
        FV.Fdatt = aDatt;
        FVali = va_henvis;
    } else {
        FV.fd = 0.0;
        FVali = va_tom;
    }
}

bool tValPk::GetHenvisOk(top_datt*& aDatt) const
{
    if (FVali != va_henvis)
        return false;
    aDatt = FV.Fdatt;
    return true;
}

void tValPk::FreeHenvis(void (*dispose)(top_datt*))
{
    if (FVali != va_henvis)
        return;
    top_datt* object = FV.Fdatt;
    // The package is emptied before dispose runs, so it no longer holds the pointer while the
    // object goes away.
    FV.fd = 0.0;
    FVali = va_tom;
    dispose(object);
}

void tValPk::SetVali(tValiditet avali)
{
    if (avali == FVali)
        return;
    if (avali == va_tekst || avali == va_henvis)
        return;  // only SetText and SetHenvis give these kinds their content
    // A number stays in FV.fd under an error kind: after 5 and then va_na, GetVaerdi still gives
    // 5.
    if (FVali == va_tekst)
        DelText();
    else if (FVali == va_henvis)
        FV.fd = 0.0;
    FVali = avali;
}

tValPkArr::~tValPkArr()
{
    DeleteAll();
}

void tValPkArr::DeleteItem(Word, Pointer item)
{
    delete static_cast<tValPk*>(item);
}

void tValPkArr::DeleteItems(const Word*, const Pointer* items, unsigned n)
{
    if constexpr (!tObjektPulje::IBrug) {
        for (unsigned k = 0; k < n; ++k)
            delete static_cast<tValPk*>(items[k]);
        return;
    }
    // delete of each package: its destructor, then its operator delete, which gives the block
    // back to the pool; here the blocks go back all at once.
    for (unsigned k = 0; k < n; ++k)
        static_cast<tValPk*>(items[k])->~tValPk();
    // The destructors above have freed the texts, so only the raw blocks remain to be handed back.
    tObjektPulje::Pakker().GivMange(items, n, sizeof(tValPk));
}
