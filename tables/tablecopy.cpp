#include "tables/tablecopy.h"

#include <QStringList>

#include "datamodel/recalcstate.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

// The name pieces of a list; a list of one character or none holds no name.
QStringList NavneStykker(const QString& liste)
{
    if (liste.size() <= 1)
        return {};
    return liste.split(QLatin1Char('#'));
}

// What both copies do after the layout that is each table's own: the first column shown, the
// cursor cell and the four defaults, then the cells, which go in with recalculation off.
template <class Tabel, class Celler>
void KopierCeller(const Tabel& fra, Tabel& til, Celler celler)
{
    til.LeftCol = fra.LeftCol;
    til.CurCell = fra.CurCell;
    til.NewSelection(til.CurCell, slCell);
    til.DefNumFormat = fra.DefNumFormat;
    til.DefStep = fra.DefStep;
    til.DefRowHeight = fra.DefRowHeight;
    til.DefColWidth = fra.DefColWidth;
    const tAutoOpdaterStop stop;
    celler();
}

}  // namespace

void KopierVaerdiTabel(ttbEnkel& fra, ttbEnkel& til)
{
    til.KopierFra(fra);
}

void KopierSoejleTabel(ttbSoejle& fra, ttbSoejle& til)
{
    til.KopierFra(fra);
}

void ttbEnkel::KopierFra(ttbEnkel& fra)
{
    TopRow = fra.TopRow;
    ColContents = fra.ColContents;
    ColWidths = fra.ColWidths;
    NumBredde = fra.NumBredde;
    KopierCeller(fra, *this, [&] {
        for (Word r = Word(Rowmin); r < fra.EVLen(); ++r)
            if (!fra.IsEmpty(r))
                KopierRaekke(fra, r);
    });
    NyFontOk = false;
}

void ttbEnkel::KopierRaekke(ttbEnkel& fra, Word r)
{
    if (fra.GetStepValue(r) != fra.DefStep)
        SetStepValue(r, fra.GetStepValue(r));
    if (fra.GetNumFormat(r) != fra.DefNumFormat)
        SetNumFormat(r, fra.GetNumFormat(r));
    // Field by field in the order of the grid, what the stream would keep of each: the name is
    // given back later.
    for (Integer c = 0; c < Kolonner; ++c)
        if (Felt(c) != tb_navn && Felt(c) != tb_tabselect)
            GemIndhold(*this, tCell{r, c}, fra.GemtIndhold(r, c));
}

void ttbSoejle::KopierFra(ttbSoejle& fra)
{
    TopHRow = fra.TopHRow;
    TopNRow = fra.TopNRow;
    // The header rows show the source's kinds, so every heading cell lands in its own field.
    RowContents = fra.RowContents;
    RowHeadOn = fra.RowHeadOn;
    KopierCeller(fra, *this, [&] {
        for (Word col = Word(ColMin); col < fra.NumCols(); ++col)
            if (fra.Soejle(col) != nullptr && !fra.IsEmpty(col))
                KopierSoejle(fra, col);
    });
    OpdaterLayout();
    NyFontOk = false;
}

void ttbSoejle::KopierSoejle(ttbSoejle& fra, Word col)
{
    tSjlDatFelt* s = fra.Soejle(col);
    if (s->FStep != DefStep || s->FNumFormat != DefNumFormat)
        if (tSjlDatFelt* t = SikrSoejle(col)) {
            t->FStep = s->FStep;
            t->FNumFormat = s->FNumFormat;
        }
    if (fra.ColWidth(col) != DefColWidth)
        SetKolBredde(col, fra.ColWidth(col));
    // The heading cells but the name (given back later), then the data rows the stream would
    // keep.
    for (Integer row = ForsteHovedRaekke; row < 0; ++row)
        if (RowKind(row) != tb_navn)
            GemIndhold(*this, tCell{row, col}, CelleIndhold(fra, tCell{row, col}));
    const Word antal = fra.GemteRaekker(*s);
    for (Word r = 0; r < antal; ++r)
        GemIndhold(*this, tCell{r, col}, CelleIndhold(fra, tCell{r, col}));
}

QString EVTNavneListe(const ttbEnkel& t)
{
    QString liste;
    for (Word r = 1; r < t.EVLen(); ++r)
        liste += t.GetEVName(r) + QLatin1Char('#');
    return liste;
}

void EVTNavneFraListe(const QString& liste, ttbEnkel& t)
{
    const QStringList navne = NavneStykker(liste);
    for (qsizetype k = 0; k < navne.size() && k + 1 <= t.RowMax; ++k)
        if (!navne[k].isEmpty())
            t.SetEVName(Word(k + 1), navne[k]);
}

QString SjlNavneListe(const ttbSoejle& t)
{
    QString liste;
    for (Word c = 1; c < t.NumCols(); ++c) {
        tSjlDatFelt* s = t.Soejle(c);
        liste += (s != nullptr ? s->GetNavn() : QString()) + QLatin1Char('#');
    }
    return liste;
}

void SjlNavneFraListe(const QString& liste, ttbSoejle& t)
{
    const QStringList navne = NavneStykker(liste);
    for (qsizetype k = 0; k < navne.size() && k + 1 <= t.ColMax; ++k)
        if (!navne[k].isEmpty())
            t.SetcolName(Word(k + 1), navne[k]);
}
