#pragma once

// The items a graph field keeps besides its plotted graphs: fit curves, saved graphs and texts,
// each in an owning list of its own. Every item draws itself on the field's painter; the curves
// among them also cache their pixel geometry, dropped when the scale or size changes and built
// again at the next paint.

#include "engine/basetypes.h"
#include "engine/expr/dynalist.h"

class QPainter;

class tGrafElement {
public:
    tGrafElement() = default;
    virtual ~tGrafElement() = default;
    tGrafElement(const tGrafElement&) = delete;
    tGrafElement& operator=(const tGrafElement&) = delete;

    // Draws the item inside the field's current paint.
    virtual void Draw(QPainter& p) = 0;
    // Builds whatever cached pixel geometry is missing (before a paint).
    virtual void Opstil() {}
    // Drops the cached pixel geometry (after a change of scale or size).
    virtual void nulstilgrf() {}
    // Widens the box x1..x2, y1..y2 (axis values) to hold the item; false when it has no extent.
    virtual bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) { return false; }
};

// An owning list of graph items, indexed from 0: deleting an entry frees its item.
class tGrafElementListe : public tDynaList {
public:
    explicit tGrafElementListe(Word bits) : tDynaList(bits) {}
    ~tGrafElementListe() override;

    tGrafElement* GetElement(Word nr) const { return static_cast<tGrafElement*>(GetDatP(nr)); }
    // Appends the item (the list owns it from then on); an item the list cannot take is freed.
    void AddOne(tGrafElement* item);
    // Deletes entry i (its item is freed) and closes the gap.
    void RemoveOne(Word i);
    // Deletes every entry holding item.
    void Remove(const tGrafElement* item);
    // Every item, in index order.
    template <class F>
    void ForHver(F f) const
    {
        for (Word i = 0; i < Flen(); ++i)
            if (tGrafElement* e = GetElement(i))
                f(*e);
    }

protected:
    void DeleteItem(Word index, Pointer item) override;
};

class top_FitGraf;

// The fit curves of a graph field, in creation order (fitgraf.cpp).
class tFitListe : public tGrafElementListe {
public:
    tFitListe() : tGrafElementListe(2) {}

    // The curve at nr; nil when there is none.
    top_FitGraf* GetFitGraf(Word nr) const;
    // The first curve in index order that passes within reach of (fmx, fmy); nr its index.
    bool HittestOk(float fmx, float fmy, Word& nr) const;
    // The next selected curve after nr (from 0 when nr < 0); false with nr = -1 when none.
    bool GetNextSelOK(Integer& nr) const;
    // Widens the box by every curve's limits; always true.
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const;
};

class top_GemtPlot;

// The saved graphs (frozen copies of plotted graphs; gemtplot.cpp).
class tGemtListe : public tGrafElementListe {
public:
    tGemtListe() : tGrafElementListe(2) {}

    // The saved graph at nr; nil when there is none.
    top_GemtPlot* GetGemtPlot(Word nr) const;
    // The first saved graph in index order that (fmx, fmy) hits; nr its index.
    bool HittestOk(float fmx, float fmy, Word& nr) const;
    // The next selected saved graph after nr (from 0 when nr < 0); false with nr = -1 when none.
    bool GetNextSelOK(Integer& nr) const;
};

class top_GrfText;

// The texts placed in a graph field.
class tGrfTextListe : public tGrafElementListe {
public:
    tGrfTextListe() : tGrafElementListe(3) {}
    top_GrfText* GetGrfText(Word nr) const;
};
