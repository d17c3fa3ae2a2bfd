// The graph block (the stored form of a graph field) and the copy of a graph field.

#include "graphs/field/grafblok.h"

#include "datamodel/recalcstate.h"
#include "engine/text/binstream.h"
#include "graphs/axes/akseopl.h"
#include "graphs/field/fitgraf.h"
#include "graphs/field/gemtplot.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/field/grftext.h"
#include "graphs/geometry/markers.h"
#include "graphs/field/tgraf.h"

#include <QIODevice>

#include <memory>

namespace {

constexpr Word TekstVersion = 1;
constexpr Byte SlotGraf = 1;
constexpr Byte SlotTom = 3;
// The smallest record of each kind, for holding a count to the bytes that remain: a text of
// three empty strings, a size and a colour; a fit of one byte, two empty names, two empty counts,
// a line type and a colour; a saved graph without points; a graph slot's kind byte.
constexpr qint64 MindsteTekst = 3 * 4 + 4 + 4;
constexpr qint64 MindsteFit = 1 + 2 * 4 + 2 + 2 + 2 + 4;
constexpr qint64 MindsteGemt = 2 + 2 + 2 + 4;
constexpr qint64 MindsteSlot = 1;
// Font sizes a block may set.
constexpr Integer MaxFontStoerrelse = 1000;

bool LaesBool(tBinLaeser& l)
{
    return l.LaesByte() != 0;
}

void SkrivBool(tBinSkriver& s, bool b)
{
    s.SkrivByte(b ? 1 : 0);
}

// The part of an axis the block and the copy carry beside its four texts.
struct tAkseFlag {
    QString tekst;
    bool log, tick, gitter, tal, med0, akse;

    static tAkseFlag Af(const tAkseOpl& a)
    {
        return {a.FAkseTekst, a.FVisLog, a.FVisTick, a.FvisGitter, a.FVisTal, a.FAutoMed0, a.FAkse};
    }
    void Til(tAkseOpl& a) const
    {
        a.FAkseTekst = tekst;
        a.FVisLog = log;
        a.FVisTick = tick;
        a.FvisGitter = gitter;
        a.FVisTal = tal;
        a.FAutoMed0 = med0;
        a.FAkse = akse;
    }
};

struct tAkseTekster {
    QString mr1, mr2, enhed, akse;

    static tAkseTekster Af(const tAkseOpl& a)
    {
        tAkseTekster t;
        a.GemteMRs(t.mr1, t.mr2, t.enhed, t.akse);
        return t;
    }
    void Til(tAkseOpl& a) const { a.SetMRs(mr1, mr2, enhed, akse); }
};

void SkrivAkse(tBinSkriver& s, const tAkseOpl& a)
{
    const tAkseTekster t = tAkseTekster::Af(a);
    s.SkrivStr(t.mr1);
    s.SkrivStr(t.mr2);
    s.SkrivStr(t.enhed);
    s.SkrivStr(t.akse);
    const tAkseFlag f = tAkseFlag::Af(a);
    s.SkrivStr(f.tekst);
    for (const bool b : {f.log, f.tick, f.gitter, f.tal, f.med0, f.akse})
        SkrivBool(s, b);
}

void LaesAkse(tBinLaeser& l, tAkseOpl& a)
{
    tAkseTekster t;
    t.mr1 = l.LaesStr();
    t.mr2 = l.LaesStr();
    t.enhed = l.LaesStr();
    t.akse = l.LaesStr();
    if (!l.Ok())
        return;
    t.Til(a);
    tAkseFlag f;
    f.tekst = l.LaesStr();
    f.log = LaesBool(l);
    f.tick = LaesBool(l);
    f.gitter = LaesBool(l);
    f.tal = LaesBool(l);
    f.med0 = LaesBool(l);
    f.akse = LaesBool(l);
    if (l.Ok())
        f.Til(a);
}

// A font size from the block; out of range, the field keeps its own and the block counts as
// damaged.
void LaesFontStoerrelse(tBinLaeser& l, Integer& size)
{
    const Integer v = l.LaesInt32();
    if (!l.Ok())
        return;
    if (v >= 1 && v <= MaxFontStoerrelse)
        size = v;
    else
        LoadError = true;
}

// The count of a list of records of at least mindste bytes each, at most max; 0 with the
// reader failed when the bytes cannot hold them.
Word LaesAntal(tBinLaeser& l, qint64 max, qint64 mindste)
{
    const Word n = l.LaesWord();
    return l.TjekAntal(n, max, mindste) ? n : Word(0);
}

// A record that was whole but could not be taken: it is skipped, and the document is told.
void Sprunget(const tBinLaeser& l)
{
    if (l.Ok())
        LoadError = true;
}

// A list of records read one by one: laes gives the item, or nil for a record to skip.
template <class F>
void LaesListe(tBinLaeser& l, tGrafElementListe& liste, qint64 mindste, F laes)
{
    const Word n = LaesAntal(l, liste.MaxEntries(), mindste);
    for (Word i = 0; i < n && l.Ok(); ++i) {
        if (tGrafElement* e = laes())
            liste.AddOne(e);
        else
            Sprunget(l);
    }
}

// Automatic recalculation off and the graph controller set up, while a block is applied; both
// restored however the block ends.
class tOpstilling {
public:
    explicit tOpstilling(tTGraf& g) : FGraf(g)
    {
        StopAutoOpdater(FGammel);
        FGraf.FGrafStyr->FOpstiller = true;
    }
    ~tOpstilling() { Slut(); }
    tOpstilling(const tOpstilling&) = delete;
    tOpstilling& operator=(const tOpstilling&) = delete;
    // The controller set up, recalculation as it was, the axes updated.
    void Slut()
    {
        if (FSlut)
            return;
        FSlut = true;
        FGraf.FGrafStyr->FOpstiller = false;
        SetAutoOpdater(FGammel);
        FGraf.FAkseStyr->opdater(0);
    }

private:
    tTGraf& FGraf;
    bool FGammel = false;
    bool FSlut = false;
};

}  // namespace

// ============================== Writing ==============================

bool tTGraf::Write2Stream(QIODevice& fs) const
{
    tBinSkriver s(fs);
    s.SkrivStr(QString::fromLatin1(GrafBlokVersion));
    s.SkrivStr(FTitelFontName);
    s.SkrivStr(FAkseTekstFontName);
    s.SkrivStr(FTalFontName);
    s.SkrivInt32(FTitelFontSize);
    s.SkrivInt32(FTalFontSize);
    SkrivBool(s, FRamme);
    s.SkrivStr(FTitel);
    SkrivAkse(s, *FAkse1);
    SkrivAkse(s, *FAkse2);
    SkrivBool(s, FSkalaTro);

    s.SkrivWord(TekstVersion);
    s.SkrivWord(FgrfTxtListe->Flen());
    for (Word i = 0; i < FgrfTxtListe->Flen(); ++i)
        FgrfTxtListe->GetGrfText(i)->write2Stream(s);
    s.SkrivWord(FitAntal());
    for (Word i = 0; i < FitAntal(); ++i)
        FFitListe->GetFitGraf(i)->Write2Stream(s);
    s.SkrivWord(GemtAntal());
    for (Word i = 0; i < GemtAntal(); ++i)
        FGemtListe->GetGemtPlot(i)->Write2Stream(s);
    s.SkrivWord(0);

    const Word antalSlots = FGrafStyr->GrafLen();
    s.SkrivWord(antalSlots);
    for (Word i = 0; i < antalSlots; ++i) {
        const auto* g = dynamic_cast<const top_grfPlot*>(FGrafStyr->GetGrafAt(i));
        if (g == nullptr) {
            s.SkrivByte(SlotTom);
            continue;
        }
        QString x;
        QString y;
        g->GetDial(x, y);
        s.SkrivByte(SlotGraf);
        s.SkrivStr(x);
        s.SkrivStr(y);
        s.SkrivWord(g->Fpkt);
        s.SkrivWord(g->Flin);
        s.SkrivInt32(Integer(g->FClr));
    }
    return s.Ok();
}

// ============================== Reading ==============================

bool tTGraf::ReadFromStream(QIODevice& fs)
{
    tBinLaeser l(fs);
    const QString version = l.LaesStr();
    if (!l.Ok() || !version.contains(QStringLiteral("Graf"))) {
        LoadError = true;
        return false;
    }
    {
        tOpstilling opstilling(*this);
        const QString titelFont = l.LaesStr();
        const QString akseFont = l.LaesStr();
        const QString talFont = l.LaesStr();
        if (l.Ok()) {
            FTitelFontName = titelFont;
            FAkseTekstFontName = akseFont;
            FTalFontName = talFont;
        }
        LaesFontStoerrelse(l, FTitelFontSize);
        LaesFontStoerrelse(l, FTalFontSize);
        const bool ramme = LaesBool(l);
        const QString titel = l.LaesStr();
        if (l.Ok()) {
            FRamme = ramme;
            FTitel = titel;
        }
        LaesAkse(l, *FAkse1);
        LaesAkse(l, *FAkse2);
        const bool skalaTro = LaesBool(l);
        if (l.Ok())
            FSkalaTro = skalaTro;
    }

    // Any other version has no text section.
    if (l.LaesWord() == TekstVersion) {
        LaesListe(l, *FgrfTxtListe, MindsteTekst, [&] { return top_GrfText::CreateR(this, l); });
        FGrafStyr->opdater(0);
    }
    LaesListe(l, *FFitListe, MindsteFit, [&]() -> tGrafElement* {
        auto f = std::make_unique<top_FitGraf>(this, tFitRes(), tgl_t1, SortFarve);
        return f->ReadFromStream(l) ? f.release() : nullptr;
    });
    LaesListe(l, *FGemtListe, MindsteGemt, [&] { return top_GemtPlot::CreateR(this, l); });

    l.LaesWord();  // reserved

    const Word antalSlots = LaesAntal(l, FGrafStyr->FGrafer->MaxEntries(), MindsteSlot);
    for (Word i = 0; i < antalSlots && l.Ok(); ++i) {
        const Byte art = l.LaesByte();
        if (art == SlotTom || !l.Ok())
            continue;
        if (art != SlotGraf) {
            // What follows an unknown kind cannot be found.
            l.Fejl();
            break;
        }
        const QString x = l.LaesStr();
        const QString y = l.LaesStr();
        const Word pkt = l.LaesWord();
        const Word lin = l.LaesWord();
        const auto clr = TAlphaColor(l.LaesInt32());
        if (l.Ok() && pkt <= SidsteSignatur && lin <= SidsteLinjeType)
            FGrafStyr->OpretNyGraf(i, x, y, pkt, lin, clr);
        else
            Sprunget(l);
    }

    FModified = false;
    FAkseStyr->opdater(0);
    if (!l.Ok())
        LoadError = true;
    return l.Ok();
}

// ============================== Copying a graph field ==============================

namespace {

// A copy of one loop drawing, of the same kind and with the same values, drawn in til when it
// was drawn in fra.
class tTegningKopi : public tDrawBesoeger {
public:
    tTegningKopi(const tGrafFelt* fra, tGrafFelt* til) : FFra(fra), FTil(til) {}
    std::unique_ptr<top_draw> Kopi;

    void Besoeg(top_DrawPkt& d) override
    {
        Kopi = std::make_unique<top_DrawPkt>(Felt(d), d.Fx, d.Fy, d.FPkt, d.Fclr);
    }
    void Besoeg(top_DrawLine& d) override
    {
        Kopi = std::make_unique<top_DrawLine>(Felt(d), d.Fx1, d.Fy1, d.Fx2, d.Fy2, d.Flin, d.Fclr);
    }
    void Besoeg(top_FullLine& d) override
    {
        auto k = std::make_unique<top_FullLine>(Felt(d), d.Fx, d.fy, d.Fdx, d.Fdy, d.Flin, d.Fclr);
        k->Fx1 = d.Fx1;
        k->Fy1 = d.Fy1;
        k->Fx2 = d.Fx2;
        k->Fy2 = d.Fy2;
        Kopi = std::move(k);
    }
    void Besoeg(top_DrawCircle& d) override
    {
        Kopi = std::make_unique<top_DrawCircle>(Felt(d), d.Fxc, d.Fyc, d.Fr, d.Flin, d.Fclr);
    }
    void Besoeg(top_DrawArc& d) override
    {
        // The angles as the arc keeps them, not converted again.
        auto k = std::make_unique<top_DrawArc>(Felt(d), d.Fxc, d.Fyc, d.Fr, 0, 0, d.Flin, d.Fclr);
        k->Fv1 = d.Fv1;
        k->Fv2 = d.Fv2;
        k->Fstart = d.Fstart;
        k->Fsweep = d.Fsweep;
        Kopi = std::move(k);
    }
    void Besoeg(top_DrawPoly& d) override
    {
        Kopi = std::make_unique<top_DrawPoly>(Felt(d), d.Fx, d.Fy, d.Flin, d.Fclr);
    }

private:
    tGrafFelt* Felt(const top_draw& d) const { return d.FGrafWin == FFra ? FTil : d.FGrafWin; }

    const tGrafFelt* FFra;
    tGrafFelt* FTil;
};

void KopierTegninger(const tTGraf& fra, tTGraf& til)
{
    if (fra.FKLDrawListe.Flen() == 0)
        return;
    til.KLClr = fra.KLClr;
    til.KLLin = fra.KLLin;
    til.KLpkt = fra.KLpkt;
    til.KLX = fra.KLX;
    til.KLY = fra.KLY;
    for (Word i = 0; i < fra.FKLDrawListe.Flen(); ++i) {
        top_draw* d = fra.FKLDrawListe.GetDrawobj(i);
        if (d == nullptr)
            continue;
        tTegningKopi kopi(&fra, &til);
        d->Besoeg(kopi);
        if (kopi.Kopi != nullptr && til.FKLDrawListe.AddOne0(kopi.Kopi.get()))
            kopi.Kopi.release();
    }
}

void KopierElementer(const tTGraf& fra, tTGraf& til)
{
    for (Word i = 0; i < fra.FitAntal(); ++i)
        if (const top_FitGraf* f = fra.FFitListe->GetFitGraf(i))
            til.FFitListe->AddOne(new top_FitGraf(&til, f->FKFit, f->Flin, f->FColor));
    for (Word i = 0; i < fra.GemtAntal(); ++i) {
        const top_GemtPlot* g = fra.FGemtListe->GetGemtPlot(i);
        if (g == nullptr)
            continue;
        auto* k = new top_GemtPlot(&til);
        k->Ft = g->Ft;
        k->Fx = g->Fx;
        k->Fy = g->Fy;
        k->Fok = g->Fok;
        k->Flin = g->Flin;
        k->FPkt = g->FPkt;
        k->FColor = g->FColor;
        til.FGemtListe->AddOne(k);
    }
    for (Word i = 0; i < fra.FgrfTxtListe->Flen(); ++i)
        if (const top_GrfText* t = fra.FgrfTxtListe->GetGrfText(i))
            til.FgrfTxtListe->AddOne(new top_GrfText(&til, t->Fvar1, t->FVar2, t->FText, t->FSize, t->FColor));
}

}  // namespace

void KopierGraf(const tTGraf& fra, tTGraf& til)
{
    bool gammel = false;
    StopAutoOpdater(gammel);
    til.FGrafStyr->FOpstiller = true;
    til.FRamme = fra.FRamme;
    til.FTitel = fra.FTitel;
    tAkseTekster::Af(*fra.FAkse1).Til(*til.FAkse1);
    tAkseFlag::Af(*fra.FAkse1).Til(*til.FAkse1);
    tAkseTekster::Af(*fra.FAkse2).Til(*til.FAkse2);
    tAkseFlag::Af(*fra.FAkse2).Til(*til.FAkse2);
    til.FSkalaTro = fra.FSkalaTro;
    KopierTegninger(fra, til);
    KopierElementer(fra, til);
    til.BeregnPlotOmraade();
    til.FGrafStyr->FOpstiller = false;
    til.FGrafStyr->opdater(0);
    SetAutoOpdater(gammel);
    til.BeregnPlotOmraade();

    for (Word i = 0; i < fra.FGrafStyr->GrafLen(); ++i) {
        const auto* g = dynamic_cast<const top_grfPlot*>(fra.FGrafStyr->GetGrafAt(i));
        if (g == nullptr)
            continue;
        QString x;
        QString y;
        g->GetDial(x, y);
        til.FGrafStyr->OpretNyGraf(i, x, y, g->Fpkt, g->Flin, g->FClr);
        if (top_Graff* ny = til.FGrafStyr->GetGrafAt(i); ny != nullptr && ny->FSlags == paramm)
            ny->opdater(0);
    }
    til.FModified = fra.FModified;
}
