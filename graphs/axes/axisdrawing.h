#pragma once

// What the painter draws of one axis, worked out in pixels without a canvas: grid lines, ticks,
// numbers with their boxes, the separate power-of-ten label and the caption (PlanlaegAkse), and
// the axis line drawn through the plot with its ticks (PlanlaegAkseLinje). The graph field
// strokes and fills the result with its colours and widths; tests read the positions directly.

#include "engine/basetypes.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

class tAkseOpl;

// A text and the box it is centred in (the power label of a horizontal axis and the caption of a
// vertical one are left-aligned in theirs).
struct tAkseTekstBoks {
    QString Tekst;
    QRectF Boks;
};

struct tAkseTegning {
    std::vector<QLineF> Gitter;  // grid lines
    std::vector<QLineF> Ticks;   // tick strokes, both edges of the plot
    std::vector<tAkseTekstBoks> Tal;
    bool HarPotens = false;      // the power label "10" with the exponent
    tAkseTekstBoks Potens;
    bool PotensVenstre = false;  // left-aligned (horizontal axis) rather than centred
    bool HarTekst = false;       // the caption
    tAkseTekstBoks Tekst;
    bool TekstVenstre = false;   // left-aligned (vertical axis) rather than centred
};

// The metrics of the field the axis is drawn in.
struct tAkseFelt {
    Integer ShortTick = 4;
    Integer W = 0;             // field width
    Integer LabelHoejde = 22;  // the graph's label height and digit width
    Integer Cifferbredde = 8;
    Integer LineHeight = 22;   // the shared line height (captions)
};

// Grid lines, ticks, numbers, power label and caption of akse; anden is the other axis.
void PlanlaegAkse(const tAkseOpl& akse, const tAkseOpl& anden, const tAkseFelt& felt, tAkseTegning& ud);

struct tAkseLinjeTegning {
    bool Synlig = false;
    QLineF Linje;
    std::vector<QLineF> Ticks;
};

// The axis line of akse through the plot at its FAkseVed (a value of anden), with its ticks;
// not visible when the line is off, or lies outside anden's range or within ShortTick - 2 pixels
// of its ends.
void PlanlaegAkseLinje(const tAkseOpl& akse, const tAkseOpl& anden, const tAkseFelt& felt,
                       tAkseLinjeTegning& ud);
