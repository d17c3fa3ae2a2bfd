#pragma once

// Table columns. A column table shows named columns; each column is a Top_Soejll with a heading
// of the same seven fields as a value-table row (two texts, name, expression, value, uncertainty,
// unit; the heading's value is row 0) and rows 0 to 16000, each with a value package of its own.
// A row without a package is empty. A column holds typed values or is computed from its column
// formula; this class keeps the rows, the texts of heading and cells, renaming and the hand-over
// of columns to program columns, the row operations, and the update protocol row by row (every
// step is addressed to a row; HeleRaekker addresses the whole column).
//
// The column table derives its column class from Top_Soejll and overrides the display hooks
// VisFrem (a cell), gentegn (the whole column) and GentegnHead (the heading).
//
// The column formula itself (its forms, its edges, the column-function computation) builds on
// the fields here: FTildeformel, FRekursivOk, FtildeNiv, FDirNiv, FSjlFOk, FGemSidste, FGemSjl
// and the inherited FEnkSoejll (a single-value column: every row shows row 0).

#include "engine/basetypes.h"
#include "engine/expr/valpk.h"
#include "datamodel/tabfelter.h"
#include "datamodel/valuerow.h"

#include <QString>

// The shortest length (last row) above 0 of the table and program columns f reads row by row:
// sam edges give the column's last row, ned and op edges that row plus the edge's distance, the
// column f itself its own last row, every other edge nothing. 0 when there is none.
Integer KortesteSoejleForaelder(Top_Beregnn* f);

// Row nr's package of arr, made when absent; nil above MaxRaekke.
tValPk* SikrRaekkePk(tValPkArr& arr, Word nr);
// Stores p at row nr of arr and frees the package it replaces (the list owns its packages); p
// itself is freed when it cannot be stored (above MaxRaekke).
void ErstatRaekkePk(tValPkArr& arr, Word nr, tValPk* p);

class Top_Soejll : public top_tabell {
public:
    Top_Soejll();
    ~Top_Soejll() override;

    // ---- Fields ----
    tValPkArr* FValPkArr;          // the row packages, owned
    bool FTildeformel = false;     // the formula reads earlier rows (x~)
    bool FRekursivOk = false;      // ... and the column depends on itself: computed recursively
    Word FtildeNiv = 0;            // largest tilde distance; the rows below it are start values
    Word FDirNiv = 0;              // leading rows given directly by the formula text
    Integer FGemSidste = -1;       // last row before the latest column-function computation
    Word FColWidth;                // width in the table, in pixels
    bool FSjlFOk = false;          // the formula is a column-function call
    top_datt* FGemSjl = nullptr;   // temporary result column of a column-function computation

    // ---- Overrides ----
    // Rename. A program variable of that name turns an empty column into its recorder
    // ("(Løkke)"); a program column of that name hands over its values and refers to this
    // column; a program column that referred to the column under its old name gets the values
    // and the old name back. ErrNr FejlINavn or FejlSoejleIKlarLoekke.
    void SetNewNameOk(const QString& MR, Word& ErrNr) override;
    // Row SelvAdresse and above: the column itself (passed whole); otherwise the row's number.
    double GetVaerdi(Word nr) override;
    bool GetVaerdiOk(Word nr, double& V) override;
    bool SjlTalOk(Word nr, double& v) override { return GetVaerdiOk(nr, v); }
    Integer SidsteNr() override { return Integer(FValPkArr->Flen()) - 1; }
    void Ugyldiggoer(Word nr) override;
    void Goerfaerdig(Word nr) override;
    tValiditet Goergyldig(Word nr) override;
    tValiditet GetVali(Word nr) override;
    void putVali(Word nr, tValiditet aVali) override;
    // Stores p at row nr; the package it replaces is freed (the column owns its packages).
    void SetValpk(Word nr, tValPk* aValpk) override;
    // The package of row nr (row 0 for a single-value column); nil when absent.
    tValPk* GetValPk(Word nr) override;
    tValiditet UdregnFormel(Word nr) override;
    void SetVaerdi(Word nr, double V) override;
    void TjekRekursiv() override;
    Integer GemSidste() const override { return FGemSidste; }
    // The statistics over the column forget it before its dependants are set up again.
    void FoerSlet() override;

    // ---- The column formula (columnformula.cpp) ----
    // Installs a column formula in any of its forms; a text that cannot be installed changes
    // nothing and leaves its error in FFejlNr and FFejlpos.
    void SetUdtryk(const QString& MR) override;
    // The edge pair for a name the column formula reads.
    void BestemOpdatering(top_datt* aVar, tIndirection indir, Word& err, Integer& k, topdatType& BarnOpd,
                          topdatType& FarOpd, Word& BarnNr, Word& FarNr) override;
    // The refresh of a column-function column's dependants, row by row.
    void SjlFBoernUgyl(Word nr) override;
    void SjlFBoernGrFrd(Word nr) override;
    void SletGemSjl() override;

    // ---- New virtual operation ----
    // Display hook: the heading changed.
    virtual void GentegnHead() {}

    // ---- Heading ----
    void PutHData(tb_Felter feltnr, const QString& MR, Integer& select, Word& ErrNr);
    bool GetHData(tb_Felter Feltnr, QString& MR, Word max);
    bool EditHOk(tb_Felter FeltNr);
    bool IsEmpty() { return TeksterTomme() && Novalues(); }

    // ---- Cells ----
    // Empty text: the row becomes absent; 'abc or "abc: a text; otherwise a number in the
    // column's unit (ErrNr FejlITal when it is none or overflows in SI units).
    void PutNData(Word r, const QString& MR, Integer& select, Word& ErrNr);
    bool GetNData(Word r, QString& MR, Word max);
    void GetInfoMR(Word r, QString& MR);
    void GetCopyMR(Word r, QString& MR);
    bool EditNOk(Word r);
    bool FeltNTom(Word r) { return GetVali(r) == va_tom; }
    void StepValue(Integer r, bool up);

    // ---- Numbers ----
    // A number in the column's unit; false (nothing stored) on overflow.
    bool PutInTal(Word nr, double V);
    void PutTal(Word nr, double V);
    void putText(Word nr, const QString& MR);
    bool GetTalOk(Word nr, tValiditet& Vali, double& V);
    bool GetTalTilTabelOk(Word nr, tValiditet& vali, double& V);

    // ---- Rows ----
    // Opens antal empty rows at nr; false (nothing changes) when a row would pass MaxRaekke.
    bool IndsaetFelter(Word nr, Word antal);
    void Rydfelter(Word nr, Word antal);
    void Sletfelter(Word nr, Word antal);
    void Rydalle();
    bool Novalues();
    // The last row an update of the whole column covers: the own last row, or the shortest
    // column the formula reads row by row when that is longer.
    Word SidsteOpd();

    Word GetColWidth() const { return FColWidth; }
    void SetColWidth(Word w) { FColWidth = w; }

    // ---- Programs ----
    // The name becomes the formula, so that the column shows the program object of that name.
    void Name2Formel();
    // The name field becomes "(Løkke)", without the rename machinery.
    void Name2Loekke();

private:
    // A recursive column: its formula reads earlier rows of itself.
    bool Rekursiv() const { return FTildeformel && FRekursivOk; }
    // Row nr's package, made when absent; nil above MaxRaekke.
    tValPk* SikrValPk(Word nr);
    tValiditet RaekkeGyldig(Word nr);
    void UgyldiggoerRaekke(Word nr);
    void GoerfaerdigRaekke(Word nr);
    // The row of a cell formula of the leading part (a parent joined by Hformel), or nil.
    Top_Beregnn* CelleFormel(Word nr) const;
    // A column-function column computes its whole column for row nr (columnformula.cpp).
    tValiditet UdregnSjlFunk(Word nr);
};
