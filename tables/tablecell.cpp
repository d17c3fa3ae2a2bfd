/*
 * Turns cells into content records and back, choosing the rules by the kind of field the table
 * reports. Reading tries a number before a text; storing goes through PutInTal for numbers and
 * PutData for texts. Typed text takes a path of its own, without the text marker.
 */
#include "tables/tablecell.h"

#include "tables/cliptext.h"
#include "tables/tbbasis.h"

namespace {

// ---- Text fields: a text as typed ----

tCelleRecord TekstIndhold(TtbBasis& t, const tCell& cell)
{
    QString tekst;
    // An empty cell and a text GetDataOk refuses both give the empty record.
    if (t.IsCellEmpty(cell) || !t.GetDataOk(cell, tekst, 255))
        return {};
    return tCelleRecord::SomTekst(tekst);
}

Word GemTekst(TtbBasis& t, const tCell& cell, const QString& tekst)
{
    Integer select = 0;
    Word fejl = 0;
    t.PutData(cell, tekst, select, fejl);
    return fejl;
}

// ---- Value fields: a number in the unit, or a text behind the marker ----

tCelleRecord VaerdiIndhold(TtbBasis& t, const tCell& cell)
{
    double v = 0;
    if (t.CelleTalOk(cell, v))
        return tCelleRecord::SomTal(v);
    QString tekst;
    if (t.ErTekstVaerdi(cell) && t.GetDataOk(cell, tekst, 255))
        return tCelleRecord::SomTekst(tekst);
    return {};
}

Word GemVaerdi(TtbBasis& t, const tCell& cell, const tCelleRecord& c)
{
    // PutInTal hands back no error number here, so a stored number always reports 0.
    if (c.Art == CelleTal)
        t.PutInTal(cell, c.Tal);
    else if (c.Art == CelleTekst)
        return GemTekst(t, cell, QLatin1Char('\'') + c.Tekst);
    return 0;
}

}  // namespace

tCelleRecord CelleIndhold(TtbBasis& t, const tCell& cell)
{
    return t.FeltArt(cell) == tFeltArt::Vaerdi ? VaerdiIndhold(t, cell) : TekstIndhold(t, cell);
}

Word GemIndhold(TtbBasis& t, const tCell& cell, const tCelleRecord& c)
{
    if (t.FeltArt(cell) == tFeltArt::Vaerdi)
        return GemVaerdi(t, cell, c);
    // A number meant for a text field is dropped, also with 0, so the caller gets no sign of it.
    return c.Art == CelleTekst ? GemTekst(t, cell, c.Tekst) : 0;
}

void GemSomSkrevet(TtbBasis& t, const tCell& cell, const QString& s)
{
    double x = 0;
    Integer err = 0;
    if (t.FeltArt(cell) == tFeltArt::Vaerdi && ClipErTal(s, x, err)) {
        // The return below stands outside this test: a number for a locked cell is dropped and
        // must not fall through to PutData as text.
        if (t.EditOk(cell))
            t.PutInTal(cell, x);
        return;
    }
    GemTekst(t, cell, s);
}
