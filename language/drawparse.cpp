// The drawing statements: clearwindow, selectwindow(caption), setcolor(n or a colour name),
// setline, moveto, lineto, plot, SetRGB, circle, line, fullline, arc and polyline(Sx, Sy).

#include "language/klokke.h"

#include "engine/expr/scanner.h"
#include "language/drawstmts.h"

#include <array>
#include <memory>

namespace {

// The number of expressions each drawing keyword with expression arguments takes.
Word AntalArgumenter(tKeyw_Nr kw)
{
    // Each count must match the elements that TegneStm moves out of u for the same keyword, and
    // cannot exceed the five that ParseDraw's array holds.
    switch (kw) {
    case kw_setcolor:
    case kw_setline:
        return 1;
    case kw_moveto:
    case kw_lineto:
        return 2;
    case kw_plot:
    case kw_SetRGB:
    case kw_circle:
        return 3;
    case kw_line:
    case kw_fullline:
        return 4;
    case kw_arc:
        return 5;
    default:
        return 0;
    }
}

// The statement of a keyword with expression arguments, which it takes over.
std::unique_ptr<tStatement> TegneStm(tKeyw_Nr kw, Word lnr, std::array<std::unique_ptr<top_KLFormell>, 5>& u)
{
    switch (kw) {
    case kw_setcolor:
        // The colour number 0 has no effect here: with an expression present,
        // tdrw_setColor::Arbejd takes the number from its value.
        return std::make_unique<tdrw_setColor>(lnr, std::move(u[0]), 0);
    case kw_setline:
        return std::make_unique<tdrw_setLin>(lnr, std::move(u[0]));
    case kw_moveto:
        return std::make_unique<tdrw_Moveto>(lnr, std::move(u[0]), std::move(u[1]));
    case kw_lineto:
        return std::make_unique<tdrw_Lineto>(lnr, std::move(u[0]), std::move(u[1]));
    case kw_plot:
        return std::make_unique<tdrw_plot>(lnr, std::move(u[0]), std::move(u[1]), std::move(u[2]));
    case kw_SetRGB:
        return std::make_unique<tdrw_setRGB>(lnr, std::move(u[0]), std::move(u[1]), std::move(u[2]));
    case kw_circle:
        return std::make_unique<tdrw_Circle>(lnr, std::move(u[0]), std::move(u[1]), std::move(u[2]));
    case kw_line:
        return std::make_unique<tdrw_Line>(lnr, std::move(u[0]), std::move(u[1]), std::move(u[2]), std::move(u[3]));
    case kw_fullline:
        return std::make_unique<tdrw_FullLine>(lnr, std::move(u[0]), std::move(u[1]), std::move(u[2]),
                                               std::move(u[3]));
    default:
        // Arc is the default, so a new keyword with expression arguments needs a case here as well
        // as a count in AntalArgumenter; otherwise it would become an arc.
        return std::make_unique<tdrw_Arc>(lnr, std::move(u[0]), std::move(u[1]), std::move(u[2]), std::move(u[3]),
                                          std::move(u[4]));
    }
}

}  // namespace

// Widens the current token to the end of the argument, so that SymTekst gives the whole caption:
// in selectwindow(My graph) the token "My" becomes "My graph". FSymLen is overwritten even when
// the search fails, so the caller must stop on false.
bool top_Klokke::AcceptSearchParamOK()
{
    int len = 0;
    const bool ok = FindSlutParentes(FSymMr, FSymPtr, len);
    FSymLen = len;
    return ok;
}

// Tests the current token without moving past it. On false c is untouched, and ParseDraw reads the
// same token as the start of an expression.
bool top_Klokke::GetFarveOk(Word& c)
{
    if (FsymTyp != sym_Ident)
        return false;
    const Word nr = FarveNr(SymTekst());
    if (nr == 0)
        return false;
    // FarveNr keeps 0 for an unknown name, so its numbers lie one above the indexes KLFarve takes:
    // 10 gives index 9, red.
    c = Word(nr - 1);
    return true;
}

bool top_Klokke::ParseDraw(tKeyw_Nr kw, std::unique_ptr<tStatement>& stm)
{
    // Emptied first and filled only once the whole statement has been accepted, so a failed parse
    // leaves no statement behind.
    stm.reset();
    // Read before Nysym moves on, as the next token may stand on a later line.
    const Word lnr = FSymLnr;
    Nysym();
    if (kw == kw_clearwindow) {
        stm = std::make_unique<tdrw_ClearWindow>(lnr);
        return true;
    }
    if (!IsSpec(ts_LP)) {
        ParserFejl(kle_lp);
        return false;
    }
    if (kw == kw_selectwindow)
        return ParseSelectWindow(lnr, stm);
    if (kw == kw_polyline)
        return ParsePolyLine(lnr, stm);
    NySymX();
    Word farve = 0;
    // A colour name is tried before an expression and must be followed by ")" at once, so a name
    // that GetFarveOk accepts cannot begin a longer expression.
    if (kw == kw_setcolor && GetFarveOk(farve)) {
        NySymX();
        if (!IsSpec(ts_RP)) {
            ParserFejl(kle_rp);
            return false;
        }
        NySymX();
        stm = std::make_unique<tdrw_setColor>(lnr, nullptr, farve);
        return true;
    }
    // Owns the expressions parsed so far; an early return frees them.
    std::array<std::unique_ptr<top_KLFormell>, 5> u;
    const Word antal = AntalArgumenter(kw);
    for (Word i = 0; i < antal; ++i) {
        if (i > 0) {
            if (FsymTyp != sym_ListSep)
                return Afvist(kle_param);
            NySymX();
        }
        if (!ParseUdtrykOk(u[i]))
            return false;
    }
    if (!IsSpec(ts_RP))
        return Afvist(kle_rp);
    NySymX();
    stm = TegneStm(kw, lnr, u);
    return true;
}

bool top_Klokke::ParseSelectWindow(Word lnr, std::unique_ptr<tStatement>& stm)
{
    // The caption is the raw text from the token after "(" to the end of the argument.
    Nysym();
    if (!AcceptSearchParamOK()) {
        ParserFejl(KLE_syntax);
        return false;
    }
    const QString caption = SymTekst();
    Nysym();
    if (!IsSpec(ts_RP)) {
        ParserFejl(kle_rp);
        return false;
    }
    NySymX();
    stm = std::make_unique<tdrw_selWin>(lnr, caption);
    return true;
}

bool top_Klokke::ParsePolyLine(Word lnr, std::unique_ptr<tStatement>& stm)
{
    NySymX();
    QString xnavn;
    // The place is kept before the scanner moves on, for KontrolOm to use after both names are
    // read.
    const tSymSted xSted = SymSted();
    if (!GetIdentOk(xnavn))
        return false;
    NySymX();
    if (FsymTyp != sym_ListSep) {
        ParserFejl(kle_param);
        return false;
    }
    NySymX();
    QString ynavn;
    const tSymSted ySted = SymSted();
    if (!GetIdentOk(ynavn))
        return false;
    NySymX();
    if (!IsSpec(ts_RP)) {
        ParserFejl(kle_rp);
        return false;
    }
    NySymX();
    Word xnr = 0;
    Word ynr = 0;
    Top_LoekkSjl* sx = nullptr;
    Top_LoekkSjl* sy = nullptr;
    // The columns are resolved past ")": an error goes to the name at fault.
    if (!KontrolOm(xSted, [&] { return FindOrAddSjlOk(xnavn, xnr, sx); }) ||
        !KontrolOm(ySted, [&] { return FindOrAddSjlOk(ynavn, ynr, sy); }))
        return false;
    // Where a column is null, tdrw_PolyLine::Arbejd looks up the local of that number instead.
    stm = std::make_unique<tdrw_PolyLine>(lnr, sx, xnr, sy, ynr);
    return true;
}
