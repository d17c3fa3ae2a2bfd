#pragma once

// Recording stand-ins for what the graph field derives from the graph data objects and for the
// graph field itself, so the data objects and the program drawings can be tested without a window:
//  - tRecAkseStyr: the axis controller; reports a window set by the test, counts Nyeakser;
//  - tRecGrafStyr: the graph controller; its axes are those of its axis controller, and VisFrem
//    records the repaint and marks the whole graph to be drawn anew (FGentegner), as the graph
//    controller does;
//  - tRecPlot: the plotted curve; records ForlaengGraf and nulstilgrf, keeps FSidstePunkt, keeps
//    its drawing when a row beyond its last point is invalidated, and Tegn() stands for a paint;
//  - tRecGrafFelt: the graph field; counts repaints, records the drawings shown, gives axis ends;
//  - tGrafDokument: the stand-in document with a graph registry of 15 slots.

#include "support/standin_document.h"

#include "datamodel/graffelt.h"
#include "datamodel/graphobjects.h"
#include "datamodel/recalcstate.h"

#include <algorithm>
#include <array>
#include <vector>

class tRecAkseStyr : public top_AkseStyrr {
public:
    tRecAkseStyr()
    {
        FVindue.xmin = FVindue.ymin = -10;
        FVindue.xmax = FVindue.ymax = 10;
        FVindue.ax = FVindue.ay = 25;
    }
    void AkseOpl(double& xmin, double& xmax, double& ax, double& ymin, double& ymax, double& ay,
                 bool& xlog, bool& ylog) override
    {
        xmin = FVindue.xmin;
        xmax = FVindue.xmax;
        ax = FVindue.ax;
        ymin = FVindue.ymin;
        ymax = FVindue.ymax;
        ay = FVindue.ay;
        xlog = FVindue.xlog;
        ylog = FVindue.ylog;
    }
    void Nyeakser() override { ++FNyeakser; }

    tAkseVindue FVindue;
    int FNyeakser = 0;
};

class tRecGrafStyr : public top_GrfStyrr {
public:
    explicit tRecGrafStyr(tRecAkseStyr* akse) : FAkse(akse) {}
    void AkseOpl(double& xmin, double& xmax, double& ax, double& ymin, double& ymax, double& ay,
                 bool& xlog, bool& ylog) override
    {
        FAkse->AkseOpl(xmin, xmax, ax, ymin, ymax, ay, xlog, ylog);
    }
    top_AkseStyrr* GrafAkseStyr() override { return FAkse; }
    void VisFrem(Word) override
    {
        ++FVisFrem;
        FGentegner = true;
    }

    tRecAkseStyr* FAkse;
    int FVisFrem = 0;
};

class tRecPlot : public top_Graff {
public:
    struct tPunkt {
        Word nr;
        double x, y;
        bool operator==(const tPunkt&) const = default;
    };

    tRecPlot(top_GrfStyrr* styr, const QString& x, const QString& y) : top_Graff(styr, x, y) {}

    void ForlaengGraf(Word nr, double x, double y) override
    {
        FForlaenget.push_back({nr, x, y});
        FSidstePunkt = std::max<Integer>(FSidstePunkt, nr);
    }
    void nulstilgrf() override { ++FNulstillet; }
    // A row beyond the last point of a series keeps the drawing: ForlaengGraf adds it.
    void Ugyldiggoer(Word nr) override
    {
        const bool serie = Fx != nullptr && Fy != nullptr && (!Fx->FEnkSoejll || !Fy->FEnkSoejll);
        if (Integer(nr) > FSidstePunkt && nr != HeleRaekker && FSlags == plott && serie)
            return;
        nulstilgrf();
        top_Graff::Ugyldiggoer(0);
        if (nr == HeleRaekker)
            FSidstePunkt = -1;
    }
    // A paint: the drawing is built from every point, and the whole graph is drawn.
    void Tegn()
    {
        FSidstePunkt = GrafSidstenr();
        double x = 0;
        double y = 0;
        while (FSidstePunkt >= 0 && !PunktOk(Word(FSidstePunkt), x, y))
            --FSidstePunkt;
        FGrafStyr->FGentegner = false;
    }

    std::vector<tPunkt> FForlaenget;
    int FNulstillet = 0;
};

class tRecGrafFelt : public tGrafFelt {
public:
    void Gentegn() override { ++FGentegn; }
    void DrawOne(top_draw& d) override { FVist.push_back(&d); }
    void AkseGraenser(double& x1, double& x2, double& y1, double& y2) override
    {
        x1 = FX1;
        x2 = FX2;
        y1 = FY1;
        y2 = FY2;
    }

    int FGentegn = 0;
    std::vector<top_draw*> FVist;
    double FX1 = -10, FX2 = 10, FY1 = -5, FY2 = 5;
};

class tGrafDokument : public tStandInDokument, public tGrafRegister {
public:
    ~tGrafDokument() override { Luk(); }

    // Puts f in slot n (1..15); nil empties the slot.
    void SaetGraf(Word n, tGrafFelt* f) { FSlots.at(n) = f; }

    Word GrafAntal() const override
    {
        Word n = Word(FSlots.size() - 1);
        while (n > 0 && FSlots[n] == nullptr)
            --n;
        return n;
    }
    tGrafFelt* GrafFelt(Word n) const override { return n < FSlots.size() ? FSlots[n] : nullptr; }

private:
    std::array<tGrafFelt*, 16> FSlots{};
};

// A graph window's data objects as the graph field makes them: the axis controller a parent of
// the graph controller. Freed in the right order (the curves go with their controller).
class tGrafVindue {
public:
    tGrafVindue() : FAkse(new tRecAkseStyr), FStyr(new tRecGrafStyr(FAkse))
    {
        Word i = 0;
        FStyr->FindOrCreateParent(FAkse, topdatType::enk, 0, i);
        FAkse->TestOrAddChild(FStyr, topdatType::enk, 0, i);
    }
    ~tGrafVindue()
    {
        SletDataObjekt(FStyr);
        SletDataObjekt(FAkse);
    }
    tGrafVindue(const tGrafVindue&) = delete;
    tGrafVindue& operator=(const tGrafVindue&) = delete;

    // A new curve in slot nr, made and linked with recalculation off as the graph controller does.
    tRecPlot* NyKurve(Word nr, const QString& x, const QString& y)
    {
        bool old;
        StopAutoOpdater(old);
        auto* g = new tRecPlot(FStyr, x, y);
        FStyr->ForbindGraf(g);
        FStyr->SetGrafAt(nr, g);
        SetAutoOpdater(old);
        return g;
    }

    tRecAkseStyr* FAkse;
    tRecGrafStyr* FStyr;
};
