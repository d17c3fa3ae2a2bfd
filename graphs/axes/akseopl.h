#pragma once

// One axis of a graph field: its range, unit, axis-line position and display flags, the mapping
// of values to pixels and back, and its subdivision (where ticks, grid lines and numbers go).
// The range ends and the axis-line position are expressions held as dialog-field data objects of
// the graph's axis controller, so that an axis can follow a quantity; the axis keeps their
// current values in FR1, FR2 and FAkseVed.
//
// Everything from MinPos on is derived: the plot-area layout sets the pixel ends and the label
// metrics, BeregnInddeling the rest. The class needs no widget: given MinPos, MaxPos, ScrMax and
// the label metrics it computes the same subdivision a painted field shows.

#include "engine/basetypes.h"

#include <QString>

#include <vector>

class top_AkseStyrr;
class top_Dialff;

enum class tLabelType : Byte {
    Tilvaekst,    // regular steps
    ArrayExp3,    // listed values, numbers with a common power of ten
    ArrayLogTen,  // listed values, decade numbers
};

class tAkseOpl {
public:
    // The axis of aAkseStyr, with its three dialog fields made by the controller (none when the
    // controller is nil): -10 to 10, axis line at 0, ticks, grid lines and numbers shown.
    explicit tAkseOpl(top_AkseStyrr* aAkseStyr);
    // Frees the three dialog fields through the controller, which must still exist.
    ~tAkseOpl();
    tAkseOpl(const tAkseOpl&) = delete;
    tAkseOpl& operator=(const tAkseOpl&) = delete;

    // ---- Settings ----
    top_AkseStyrr* FAkseStyr;
    top_Dialff* FGR1 = nullptr;       // range start
    top_Dialff* FGR2 = nullptr;       // range end
    top_Dialff* FGAkseVed = nullptr;  // position of the axis line on the other axis
    double FR1 = -10;                 // current range, SI units, FR1 < FR2 after Nyeakser
    double FR2 = 10;
    double FAkseVed = 0;
    QString FEnhed;                   // unit text (empty = SI)
    double FEnhFaktor = 1;            // factor of FEnhed relative to SI; 1 when none
    bool FVisLog = false;
    bool FVisTick = true;
    bool FvisGitter = true;
    bool FVisTal = true;
    bool FAutoMed0 = false;  // autoscale includes 0
    bool FAkse = false;      // draw the axis line through the plot at FAkseVed
    QString FAkseTekst;
    bool FVandret = true;

    // ---- Derived by the layout ----
    Integer MinPos = 0;  // pixel of FR1 (horizontal: left; vertical: bottom, so MinPos > MaxPos)
    Integer MaxPos = 0;  // pixel of FR2
    Integer ScrMax = 0;  // width (horizontal) or height (vertical) of the field
    // FR2 was moved by equal scale (LavSkalaTro) since the range was read from its dialog
    // fields, from the value FR2FoerStrakt.
    bool FR2Strakt = false;
    double FR2FoerStrakt = 0;
    double ScrFactor = 0;
    bool VisFaktiskTal = false;  // numbers are actually drawn
    bool VisAkseTekst = false;   // the caption is actually drawn
    Integer LabelHoejde = 0;
    Integer CifferBredde = 0;

    // ---- Derived by BeregnInddeling ----
    Integer LabelBredde = 0;  // width of the widest number
    Integer Labelunits = 0;   // least pixel distance between two numbers
    tLabelType Labtyp = tLabelType::Tilvaekst;
    Integer GrWidth = 0;
    Integer Exp3 = 0;       // power of ten (a multiple of 3) taken out of the numbers
    Integer Decimaler = 0;  // decimals of the numbers
    // Listed labelled and unlabelled tick values (ArrayExp3, ArrayLogTen).
    std::vector<double> Majors;
    std::vector<double> Minors;
    double a = 0;  // pixels per unit (per natural-log unit on a log axis); negative vertically
    double LNr1 = 0;
    double p10Exp3 = 1;
    double dLil = 0;  // small (tick), medium and large (numbered) step of a Tilvaekst axis
    double dMel = 0;
    double dStor = 0;
    double foersteLabel = 0;
    bool MangeDekader = false;
    // The subdivision is valid: false for an axis shorter than 2 pixels (which has no scale then,
    // a = 0) and for a range whose span cannot be formed (no ticks, grid lines or numbers are
    // drawn then).
    bool FInddelt = false;

    Word nMajors() const { return Word(Majors.size()); }
    Word nMinors() const { return Word(Minors.size()); }

    // ---- Value to pixel and back (guarded; false instead of a fault) ----
    // p := round(MinPos + a (r - FR1)), on a log axis with ln r - LNr1. False with p := 1 when
    // the arithmetic fails or the result lies outside [-2147483647, 2147483647).
    bool tpOk(double r, Integer& p) const;
    // The same without rounding; on failure p := 1.
    bool tpxOk(double r, float& p) const;
    // tpxOk, and the pixel lies strictly inside the axis's pixel range shrunk by d at both ends.
    bool tpInOk(double r, Word d, float& s) const;
    // pixel(r) - pixel(s); 1 when either fails.
    Integer tpMinus(double r, double s) const;
    // r := the value at pixel p; false on an arithmetic error.
    bool InvTpOk(double p, double& r) const;

    // ---- Subdivision ----
    void BeregnInddeling();
    // A separate "10" with the exponent Exp3 stands beside the numbers.
    bool Sep10Pot() const;
    // Moves FR2 so that the axis has the scale a2 (equal scale on both axes); FR2 only, not its
    // data object.
    void LavSkalaTro(double a2);
    // FR2 back where LavSkalaTro found it. Every layout starts from there, so that what it lays
    // out follows from the range, the size and the metrics, not from the layouts before it (a
    // layout with other label widths would stretch an already stretched range once more).
    void GlemSkalaTro();

    // ---- Range and dialog texts ----
    // Reads the dialog fields after a change; true when the plot must be laid out again.
    bool Nyeakser();
    void GetMRs(QString& mr1, QString& mr2, QString& mrEnhed, QString& mrakse, bool& enable) const;
    void SetMRs(const QString& mr1, const QString& mr2, const QString& mrEnhed, const QString& mrakse);
    // The texts that store the axis (the graph block) or carry it to another field (a copy):
    // those of GetMRs, but an end that equal scale moved keeps the range as set. The layout that
    // reads it back moves it the same way again; the moved value, read back, would be moved
    // once more, and the range would grow with every save and open.
    void GemteMRs(QString& mr1, QString& mr2, QString& mrEnhed, QString& mrakse) const;
    // A value written with as many digits as one pixel resolves: in SI (Pos2MRa), in the axis
    // unit (Pos2MR), with the unit after it (Pos2MRe), and in full precision (Pos2MRax).
    bool Pos2MRa(double r, QString& MR) const;
    bool Pos2MR(double r, QString& MR) const;
    bool Pos2MRe(double r, QString& MR) const;
    bool Pos2MRax(double r, QString& MR) const;

private:
    void TilvaekstInddel();
    void ArrayInddel();
    void AkseTalTekst(double step);
    void IngenInddeling();
    // The position text of r for an axis of skala pixels per unit.
    bool PosTekst(double skala, double r, QString& MR) const;
    // The text of a range end for the axes dialog (GetMRs).
    QString GraenseTekst(const top_Dialff* dial, double aktuel, bool& enable) const;
};

// The number text of value v on axis akse (in SI): divided by the unit factor and by 10^Exp3 with
// the axis's decimals, or a decade text on a log axis ("0.01" .. "100", then "10" and a
// superscript exponent, or the leading digit alone).
QString AkseTalTekstAf(const tAkseOpl& akse, double v);
