#include "tables/pastewalk.h"

#include "tables/tbbasis.h"

namespace {

bool ErCelle(tClipReadType t)
{
    return t == CR_Number || t == CR_Text || t == CR_Head;
}

// The text of a field that takes a whole line: the current token's and those of the cells after
// it up to the line end, without the TABs between them; t is left at the line end or the end.
QString LinjensTekst(tClipReader& r, QString& s, tClipReadType& t)
{
    QString samlet = t == CR_Tab ? QString() : TokenTekst(s, t);
    for (r.ReadQeCell(s, t); t != CR_NL && t != CR_ukendt; r.ReadQeCell(s, t))
        if (t != CR_Tab)
            samlet += TokenTekst(s, t);
    return samlet;
}

// What a cell token stands for in a value field: the number of one that converts, else the text
// the user sees (a number token as it was written).
tCelleRecord VaerdiAf(const tClipReader& r, const QString& s, tClipReadType t)
{
    double x = 0;
    Integer err = 1;
    if (t == CR_Number)
        ClipTilTal(s, x, err);
    if (err == 0)
        return tCelleRecord::SomTal(x);
    return tCelleRecord::SomTekst(t == CR_Number ? r.TalSomSkrevet() : TokenTekst(s, t));
}

}  // namespace

QString TokenTekst(const QString& s, tClipReadType t)
{
    return t == CR_Head ? QLatin1Char('#') + s : s;
}

void tIndsaetGang::Laes(tClipReader& r, const tCell& c, QString& s, tClipReadType& t) const
{
    if (TagerLinjen(c))
        r.ReadQeCell(s, t);
    else
        r.ReadCell(FTabel.FeltArt(c) == tFeltArt::Vaerdi, s, t);
}

bool tIndsaetGang::Gaa(tClipReader& r, const tCell start)
{
    r.reset();
    FLinjer = 1;
    tCell c = start;
    QString s;
    tClipReadType t = CR_ukendt;
    bool laest = false;  // t already holds the next token
    for (;;) {
        if (!laest)
            Laes(r, c, s, t);
        laest = false;
        if (t == CR_ukendt)
            break;
        if (t == CR_NL) {
            LinjeSlut();
            c.col = start.col;
            Ned(c);
            ++FLinjer;
        } else if (TagerLinjen(c)) {
            const QString samlet = LinjensTekst(r, s, t);
            laest = true;
            if (!samlet.isEmpty() && !Land(c, tCelleRecord::SomTekst(samlet)))
                return false;
        } else if (t == CR_Tab) {
            Hoejre(c);
        } else if (FTabel.FeltArt(c) == tFeltArt::Tekst) {
            if (!Land(c, tCelleRecord::SomTekst(TokenTekst(s, t))))
                return false;
        } else {
            const tCelleRecord indhold = VaerdiAf(r, s, t);
            if (!Land(c, indhold))
                return false;
            if (indhold.Art == CelleTal) {
                // A number followed by another cell (numbers separated by blanks) moves on.
                Laes(r, c, s, t);
                laest = true;
                if (ErCelle(t))
                    Hoejre(c);
            }
        }
    }
    LinjeSlut();
    return true;
}
