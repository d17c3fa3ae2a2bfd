#pragma once

// The graph field: the content of a pane that shows graphs. A custom-painted widget that owns its
// two axes, the two controller data objects through which the dependency graph reaches it (the
// graph controller holds the plotted graphs), and the lists of fit curves, saved graphs and texts;
// the loop program's pen and drawings come with tGrafFelt, the face the data model and the
// programs see.
//
// Painting keeps a cached layer: the background, frame, axes, title and plotted graphs are drawn
// into an image that stays valid until a repaint request, a change of scale or size, or a reset
// of a graph's geometry; a paint then only copies the layer and draws the other items over it.
// A plotted graph that grows while a loop runs draws its new segment and marker straight into
// the layer and updates only their rectangle, so a point costs the same however many came before.
//
// The class is spread over files by topic: tgraf.cpp (structure, creation, lifecycle, services),
// tgrafpaint.cpp (layout and painting), tgraffit.cpp (the fit dialogs and the fit curves),
// autoskaler.cpp (automatic scaling), gemtplot.cpp (keeping a saved graph), tgrafinteraction.cpp
// (selection, trace, zoom, keys, mouse and the popup's commands), grftxtdialog.cpp and
// akserdialog.cpp (the commands of the texts and axes dialogs), grafblok.cpp (the stored block
// and the copy of a field).

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

#include "datamodel/graffelt.h"
#include "editing/fieldhost.h"
#include "engine/basetypes.h"
#include "graphs/geometry/clipping.h"
#include "graphs/field/grafitems.h"

class tAkseOpl;
class tAkseStyr;
class top_FitGraf;
class top_GemtPlot;
struct tFitRes;
class tGrafStyr;
class tTabelRude;
class QIODevice;
class QPainter;

// Kind of the selected item: nothing, a plotted graph, a fit curve, a saved graph.
enum class tSporType : Byte { tsp_ingen, tsp_graff, tsp_fitgraf, tsp_gemt };

class tGrafPopup;
enum class tAkseStartFelt : Byte;

// What a graph field needs of the main window; the main window implements it and sets GrafVaert.
// Beside the repaint queue and the modified mark that every field uses (tFeltVaert): the first
// two status fields, the graph popup and whether a loop runs.
class tGrafVaert : public virtual tFeltVaert {
public:
    // The first and second status fields.
    virtual void VisStatus1(const QString& s) = 0;
    virtual void VisStatus2(const QString& s) = 0;
    // The one popup menu of the graph fields, which each field binds to itself when it opens it.
    virtual tGrafPopup* GrafPopup() = 0;
    // A loop program is running.
    virtual bool LoekkenKoerer() const = 0;
};

// The main window while it exists; nullptr otherwise.
extern tGrafVaert* GrafVaert;

class tTGraf : public QWidget, public tGrafFelt {
    Q_OBJECT

public:
    // An empty graph, 500 x 340, titled "En Graf", axes "1. akse" and "2. akse" from -10 to 10,
    // laid out at once.
    explicit tTGraf(QWidget* aOwner = nullptr);
    // Frees the texts, fits, saved graphs, drawings and axes while both controllers exist, then
    // the controllers (the graph controller with its plotted graphs first).
    ~tTGraf() override;

    // ---- Fields ----
    tTabelRude* FMitFelt = nullptr;  // the pane that holds the field (set by the pane)
    Integer LabelHoejde = 0;         // label height and digit width the layout used
    Integer Cifferbredde = 0;
    bool FVisTitel = false;
    bool FSkalaTro = false;
    Integer ShortTick = 4;
    Integer ScrWidth = 0;
    Integer ScrHeight = 0;
    bool IsActive = false;
    QString FTitelFontName = QStringLiteral("Arial");
    QString FAkseTekstFontName = QStringLiteral("Arial");
    QString FTalFontName = QStringLiteral("Arial");
    Integer FTitelFontSize = 10;
    Integer FAkseTekstFontSize = 8;
    Integer FTalFontSize = 8;
    TAlphaColor Fc_Ramme = 0xFF606060;
    TAlphaColor FC_Tick = 0xFF606060;
    TAlphaColor Fc_Gitter = 0xFFD3D3D3;
    TAlphaColor fc_tekster = 0xFF000000;
    Integer Fw_ramme = 2;
    Integer Fw_Tick = 1;
    Integer Fw_Gitter = 1;
    Integer fw_Akse = 2;
    tAkseOpl* FAkse1 = nullptr;  // horizontal
    tAkseOpl* FAkse2 = nullptr;  // vertical
    tGrafStyr* FGrafStyr = nullptr;
    tAkseStyr* FAkseStyr = nullptr;
    bool FRamme = true;
    QString FTitel = QStringLiteral("En Graf");
    bool FModified = false;
    float FmouseX = 50;
    float FmouseY = 50;
    Qt::KeyboardModifiers FShift;
    tFitListe* FFitListe = nullptr;
    tGemtListe* FGemtListe = nullptr;
    tGrfTextListe* FgrfTxtListe = nullptr;
    bool FSporing = false;
    tSporType FValgtTyp = tSporType::tsp_ingen;
    Word FValgtNr = 0;
    double FSpt = 0, FSpx = 0, Fspy = 0;
    Word FSpnr = 0;
    bool FSporOk = true;  // the last trace step has a position (a saved graph's invalid point has none)
    bool FZoom = false;

    // ---- Services ----
    // Rebuilds the cached geometry of every plotted graph, fit curve and saved graph.
    void OpstilAlle();
    // Drops it (after a change of scale or size); the cached layer goes with it.
    void Nulstilalle();
    // The repaint request: nothing while the graph controller is being set up; queued in the
    // main window while an update pass runs and the field is visible; otherwise at once.
    void Gentegn() override;
    void DrawOne(top_draw& aDraw) override;
    void AkseGraenser(double& x1, double& x2, double& y1, double& y2) override;
    bool ErSynlig() const;
    void SetModified(bool v);
    bool Modified() const { return FModified; }
    Word FitAntal() const { return FFitListe != nullptr ? FFitListe->Flen() : 0; }
    Word GemtAntal() const { return FGemtListe != nullptr ? FGemtListe->Flen() : 0; }
    // 1 "Gemt graf", 2 "Zoom ind/ud med +/-, centrer med klik", 3 " og "; anything else empty.
    static QString GetGrafTekst(Word i);

    // ---- Automatic scaling (autoskaler.cpp) ----
    // Sets the range of the horizontal and/or the vertical axis so that the plotted graphs, the
    // loop drawings, fit curves, saved graphs and texts fit; the new ends become the texts of
    // the range formulas. An axis with nothing to show keeps its range.
    void Autoskaler(bool vandret, bool lodret);

    // ---- Working with the field (tgrafinteraction.cpp) ----
    // Clears the selection flag of every plotted graph, fit curve, saved graph and text; changed
    // tells whether any was set.
    void UnselectAll(bool& changed);
    // The next selected plotted graph after slot nr (from slot 0 when nr < 0); false with
    // nr = -1 when there is none.
    bool GetNextSelGrafOk(Integer& nr) const;
    // The item to trace: the first selected plotted graph, else fit curve, else saved graph, into
    // FValgtTyp and FValgtNr; false (tsp_ingen) when nothing is selected.
    bool setSelGrafok();
    // Enables the popup's commands for the current selection.
    void NaesteValgbare();
    // Deletes every selected plotted graph, fit curve, saved graph and text; a trace of a kind
    // that lost an item ends.
    void DeleteSelection();
    // The trace: one step of dpix along the traced item (0 places it); the next or previous
    // item in the cycle plotted graphs, fit curves, saved graphs (empty or failing graph slots
    // skipped, every candidate visited at most once); the new item's point nearest the old
    // position.
    void SetNextSporPunkt(Integer dpix);
    void SetNextSpor();
    void SetPrevSpor();
    void SetClosest();
    // Ends trace mode (the traced item goes, or the user leaves it).
    void SlutSporing();
    // The second status field for the selection, the trace or zoom mode.
    void GrafStatus();
    QString GrafStatusTekst() const;
    // The hit tests of the items, in field pixels; nr the item's index.
    bool GrafClickedOk(float x, float y, Word& nr) const;
    bool GemtGrafClickedOk(float x, float y, Word& nr) const;
    bool GrfTxtClickedOk(float x, float y, Word& nr) const;
    // Zoom about a centre given in axis values, and by a factor of the span (f < 1 zooms in);
    // the new ends become the texts of the range formulas.
    void ZoomCentrer(double x, double y);
    void ZoomFaktor(double f);
    // The popup: bound to this field and shown near its top right corner.
    void MySpeedClick();
    // The popup's commands.
    void GrafVarClick();
    // The graph-texts dialog, its cursor on the 1-based row startRaekke (grftxtdialog.cpp).
    void GrafTxtClick(Word startRaekke = 1);
    // The axes dialog, the focus on the given edit box (akserdialog.cpp).
    void KoordinatakseClick(tAkseStartFelt felt);
    void BeggeakserClick() { AutoskalerKommando(true, true); }
    void LodretakseClick() { AutoskalerKommando(false, true); }
    void VandretakseClick() { AutoskalerKommando(true, false); }
    void SletvalgtegrafClick() { DeleteSelection(); }
    void SletallegemtegraferClick();
    void SporingClick();
    void ZoomClick();
    void BilledeClick();
    void MyOnClick();
    void MyOnDblClick();

    // ---- Layout and mapping ----
    // The plot-area layout of both axes for the field's size and the shared metrics.
    void BeregnPlotOmraade();
    tPlotOmraade PlotOmraade() const;
    bool Pix2Vaerdi(float x, float y, double& vx, double& vy) const;
    bool Vaerdi2Pix(double vx, double vy, Integer& px, Integer& py) const;
    bool Vaerdi2PixF(double vx, double vy, float& px, float& py) const;
    bool Vaerdi2PixInd(double vx, double vy, Word d, float& px, float& py) const;

    // ---- The cached layer (the plotted graphs draw their live extension into it) ----
    bool LagGyldigt() const { return FLagOk; }
    // Drops the layer: the next paint draws everything anew.
    void NulstilLag() { FLagOk = false; }
    // Draws with f into the layer and updates the rectangle omraade of the field; without a
    // valid layer the whole field is updated instead (its next paint draws everything).
    // Nothing while the field is not visible.
    void TegnILag(const std::function<void(QPainter&)>& f, const QRectF& omraade);
    // The paints served so far that drew the layer anew (for tests and benchmarks).
    Int64 LagTegninger() const { return FLagTegninger; }

    // ---- Focus ----
    void MyOnEnter();
    void MyOnExit();

    // ---- Fitting (tgraffit.cpp) ----
    // "Regression": the fit dialog on the first selected plotted graph, with a start model from
    // the axes' logarithmic flags; after "OK" without a fit error a fit curve with the chosen line
    // type and colour is added.
    void RegressionClick();
    // The fit result dialog of fit curve nr: "Ok" applies its line type, colour and coefficient
    // names, "Slet" deletes the curve.
    void FitResDialog(Word aFitnr);
    // Adds a fit curve of aFitRes (the list owns it); the field is repainted and marked modified.
    top_FitGraf* AddFitGraf(const tFitRes& aFitRes, Word aLin, TAlphaColor aColor);

    // ---- Saved graphs (gemtplot.cpp) ----
    // "Bevar valgte graf": a frozen copy of the first selected plotted graph joins the saved
    // graphs; the field is repainted and marked modified. Nil when no plotted graph is selected.
    top_GemtPlot* BevarValgteGraf();

    // ---- The graph block (grafblok.cpp) ----
    // Writes the block at the stream's position; false when the device did not take all of it.
    bool Write2Stream(QIODevice& fs) const;
    // Reads a block into this new field. False when the block is refused or damaged beyond the
    // point where it can be followed; the load-error flag is set then, and for every record
    // skipped on the way.
    bool ReadFromStream(QIODevice& fs);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // tgrafpaint.cpp
    void MaalMetrikHvisNoedvendigt();
    void TegnLag(QPainter& p);
    void TegnAkser(QPainter& p);
    void TegnOverLag(QPainter& p);
    void TegnSpor(QPainter& p);

    // tgrafinteraction.cpp
    void AutoskalerKommando(bool vandret, bool lodret);
    bool ErIPlot(float x, float y) const;
    // The candidates of the trace cycle, in order, and the index of the traced item among them.
    Integer SporKandidater() const;
    Integer SporIndeks() const;
    void SaetSporKandidat(Integer k);
    bool SporKandidatOk(Integer k) const;
    void FlytSpor(Integer retning);
    void GentegnOgStatus();
    bool FDobbeltKlik = false;  // the release that ends a double click is no click
    bool FVenstreNede = false;

    QImage FLag;
    bool FLagOk = false;
    Int64 FLagTegninger = 0;
    bool FLukker = false;  // being destroyed: the controllers no longer reach the field
    // The field leaves the repaint queue when it goes.
    tPaintListeAfmelder FPaintAfmelder{this, [] { return static_cast<tFeltVaert*>(GrafVaert); }};
    friend class tAkseStyr;
    friend class tGrafStyr;
};
