#include "language/drawstmts.h"

#include "engine/expr/exprobject.h"
#include "datamodel/graffelt.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programexpr.h"
#include "language/runstate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr std::array<TAlphaColor, 16> FarveTabel = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
    0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

tGrafOpslag gGrafOpslag;

// v rounded to the nearest integer, ties to even; false when it cannot be held in 32 bits.
bool RundOk(double v, Integer& n)
{
    const double r = std::nearbyint(v);
    if (!(r >= std::numeric_limits<Integer>::min() && r <= std::numeric_limits<Integer>::max()))
        return false;
    n = Integer(r);
    return true;
}

// The program's field, made sure of (KLGrafOk); none without one.
tGrafFelt* Felt()
{
    return KLGrafOk() ? KLGraf : nullptr;
}

// The run error of a statement that has no field to draw in.
void IntetFelt()
{
    SetKLFejl(va_id);
}

// Appends a new drawing to the field's list. A full list cannot take it: the run stops with the
// run error of a value out of range, so the user learns that the drawings were cut off instead
// of losing the rest of them without a word.
void Tegn(tGrafFelt* felt, top_draw* d)
{
    if (!felt->FKLDrawListe.AddOne(d))
        SetKLFejl(va_outRange);
}

Top_LoekkSjl* Soejle(Top_LoekkSjl* sjl, Integer lokal)
{
    if (sjl != nullptr)
        return sjl;
    if (lokal < 0 || lokal > 0xFFFF)
        return nullptr;
    return static_cast<Top_LoekkSjl*>(TalTilObjekt(KLGetLocal(Word(lokal))));
}

}  // namespace

TAlphaColor KLFarve(Word nr)
{
    return nr < FarveTabel.size() ? FarveTabel[nr] : FarveTabel[0];
}

void SetKLGrafOpslag(tGrafOpslag opslag)
{
    gGrafOpslag = std::move(opslag);
}

tGrafFelt* KLFindGraf(const QString& caption)
{
    return gGrafOpslag ? gGrafOpslag(caption) : nullptr;
}

bool tdrw_stm::ArgumenterOk(std::initializer_list<top_KLFormell*> udtryk, double* v)
{
    for (top_KLFormell* e : udtryk) {
        if (!KLUdregnOk(e))
            return false;
        *v++ = KLStak->Pop();
    }
    return true;
}

// ============================== The pen ==============================

bool tdrw_selWin::Arbejd()
{
    // The captions of the fields have no blanks at their ends; the text before ")" may.
    if (tGrafFelt* felt = KLFindGraf(FCaption.trimmed()))
        KLGraf = felt;
    else
        IntetFelt();
    return true;
}

bool tdrw_setColor::Arbejd()
{
    tGrafFelt* felt = Felt();
    if (felt == nullptr)
        return true;
    Word nr = FClr;
    if (FnrUdtrk != nullptr) {
        // A number outside the table, or one that failed, is black.
        nr = 0;
        Integer n = 0;
        if (KLUdregnOk(FnrUdtrk) && RundOk(KLStak->Pop(), n) && n >= 0 && n < Integer(FarveTabel.size()))
            nr = Word(n);
    }
    felt->KLClr = KLFarve(nr);
    return true;
}

bool tdrw_setRGB::Arbejd()
{
    tGrafFelt* felt = Felt();
    if (felt == nullptr)
        return true;
    // A component outside 0..255 leaves the pen as it was; the next is not evaluated.
    TAlphaColor farve = 0xFF;
    for (top_KLFormell* e : {FR.get(), FG.get(), FB.get()}) {
        Integer n = 0;
        if (!KLUdregnOk(e) || !RundOk(KLStak->Pop(), n) || n < 0 || n > 255)
            return true;
        farve = (farve << 8) | TAlphaColor(n);
    }
    felt->KLClr = farve;
    return true;
}

bool tdrw_setLin::Arbejd()
{
    tGrafFelt* felt = Felt();
    if (felt == nullptr || !KLUdregnOk(FnrUdtrk))
        return true;
    // The low 16 bits of the rounded code; a number beyond 32 bits is code 0, a solid line.
    Integer n = 0;
    felt->KLLin = RundOk(KLStak->Pop(), n) ? Word(n) : Word(0);
    return true;
}

bool tdrw_Moveto::Arbejd()
{
    tGrafFelt* felt = Felt();
    double v[2];
    if (felt == nullptr)
        IntetFelt();
    else if (ArgumenterOk({FUx.get(), FUy.get()}, v)) {
        felt->KLX = v[0];
        felt->KLY = v[1];
    }
    return true;
}

// ============================== The drawings ==============================

bool tdrw_Lineto::Arbejd()
{
    tGrafFelt* felt = Felt();
    double v[2];
    if (felt == nullptr)
        IntetFelt();
    else if (ArgumenterOk({FUx.get(), FUy.get()}, v))
        Tegn(felt, new top_DrawLine(felt, felt->KLX, felt->KLY, v[0], v[1], felt->KLLin, felt->KLClr));
    return true;
}

bool tdrw_Line::LinjeOk(tGrafFelt*& felt, double* v)
{
    felt = Felt();
    if (felt == nullptr) {
        IntetFelt();
        return false;
    }
    return ArgumenterOk({FUx1.get(), FUy1.get(), FUx2.get(), FUy2.get()}, v);
}

bool tdrw_Line::Arbejd()
{
    tGrafFelt* felt = nullptr;
    double v[4];
    if (LinjeOk(felt, v))
        Tegn(felt, new top_DrawLine(felt, v[0], v[1], v[2], v[3], felt->KLLin, felt->KLClr));
    return true;
}

bool tdrw_FullLine::Arbejd()
{
    tGrafFelt* felt = nullptr;
    double v[4];
    if (LinjeOk(felt, v))
        Tegn(felt, new top_FullLine(felt, v[0], v[1], v[2], v[3], felt->KLLin, felt->KLClr));
    return true;
}

bool tdrw_plot::Arbejd()
{
    tGrafFelt* felt = Felt();
    double v[3];
    if (felt == nullptr) {
        IntetFelt();
    } else if (ArgumenterOk({FUx.get(), FUy.get(), FUnr.get()}, v)) {
        // The marker kind within 1..32; a number beyond 32 bits is the last kind.
        Integer n = 0;
        const Word art = RundOk(v[2], n) ? Word(std::clamp<Integer>(n, 1, 32)) : Word(32);
        Tegn(felt, new top_DrawPkt(felt, v[0], v[1], art, felt->KLClr));
    }
    return true;
}

bool tdrw_Circle::CirkelOk(double* v)
{
    if (!ArgumenterOk({FUx.get(), FUy.get(), FUr.get()}, v))
        return false;
    if (v[2] > 0)
        return true;
    SetKLFejl(va_outRange);
    return false;
}

bool tdrw_Circle::Arbejd()
{
    tGrafFelt* felt = Felt();
    double v[3];
    if (felt == nullptr)
        IntetFelt();
    else if (CirkelOk(v))
        Tegn(felt, new top_DrawCircle(felt, v[0], v[1], v[2], felt->KLLin, felt->KLClr));
    return true;
}

bool tdrw_Arc::Arbejd()
{
    tGrafFelt* felt = Felt();
    double v[5];
    if (felt == nullptr)
        IntetFelt();
    else if (CirkelOk(v) && ArgumenterOk({FUv1.get(), FUv2.get()}, v + 3))
        Tegn(felt, new top_DrawArc(felt, v[0], v[1], v[2], v[3], v[4], felt->KLLin, felt->KLClr));
    return true;
}

bool tdrw_PolyLine::Arbejd()
{
    tGrafFelt* felt = Felt();
    Top_LoekkSjl* sx = felt != nullptr ? Soejle(Fsx, Fxnr) : nullptr;
    Top_LoekkSjl* sy = felt != nullptr ? Soejle(Fsy, Fynr) : nullptr;
    if (sx == nullptr || sy == nullptr)
        SetKLFejl(va_na);
    else
        Tegn(felt, new top_DrawPoly(felt, sx, sy, felt->KLLin, felt->KLClr));
    return true;
}

bool tdrw_ClearWindow::Arbejd()
{
    if (tGrafFelt* felt = Felt()) {
        felt->FKLDrawListe.SletAlle();
        felt->Gentegn();
    }
    return true;
}
