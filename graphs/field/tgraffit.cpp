// The graph field's fitting: the fit dialog on a selected plotted graph, the fit curve it adds,
// and the fit result dialog of an existing curve.

#include "graphs/field/tgraf.h"

#include "datamodel/documentservices.h"
#include "graphs/axes/akseopl.h"
#include "graphs/dialogs/dfiteq.h"
#include "graphs/dialogs/dregress.h"
#include "graphs/field/fitgraf.h"
#include "graphs/dialogs/fitkoef.h"
#include "graphs/fit/fitmodels.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"

namespace {

// The transform of the fit dialog from the axes' logarithmic flags. Its start model is the one
// that is a straight line on those axes (FitModelTilAkser): both logarithmic a power, only the
// horizontal a logarithm, only the vertical an exponential, else the straight line itself.
tLFLn AkseTransform(const tTGraf& g)
{
    const bool xlog = g.FAkse1->FVisLog;
    const bool ylog = g.FAkse2->FVisLog;
    return xlog && ylog ? LFLn_xy : xlog ? LFLn_x : ylog ? LFLn_y : LFLn_non;
}

// The columns a record names as its x and y, which its coefficients may not overwrite.
std::vector<const top_datt*> RecordSoejler(const tFitRes& R)
{
    std::vector<const top_datt*> v;
    for (const QString& navn : {R.FxNavn, R.Fynavn}) {
        top_datt* obj = nullptr;
        if (Dokument != nullptr && Dokument->FindSojle(navn, obj) && obj != nullptr)
            v.push_back(obj);
    }
    return v;
}

}  // namespace

top_FitGraf* tTGraf::AddFitGraf(const tFitRes& aFitRes, Word aLin, TAlphaColor aColor)
{
    auto* f = new top_FitGraf(this, aFitRes, aLin, aColor);
    const Word foer = FFitListe->Flen();
    FFitListe->AddOne(f);
    if (FFitListe->Flen() == foer)
        return nullptr;  // the list is full; AddOne freed the curve
    SetModified(true);
    update();
    return f;
}

void tTGraf::RegressionClick()
{
    top_grfPlot* graf = nullptr;
    for (Word i = 0; i < FGrafStyr->GrafLen() && graf == nullptr; ++i)
        if (auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(i)); g != nullptr && g->FSelected)
            graf = g;
    if (graf == nullptr)
        return;
    const tLFLn ln = AkseTransform(*this);
    TDregres dialog(window());
    dialog.SetGrafs(graf, LFus_non, ln, FitModelTilAkser(ln).Typ);
    if (dialog.exec() == TDregres::ResultatOk && !dialog.Ffitfejl)
        AddFitGraf(dialog.FFitRes, dialog.Getlinje(), dialog.GetCBColor());
}

void tTGraf::FitResDialog(Word aFitnr)
{
    top_FitGraf* f = FFitListe->GetFitGraf(aFitnr);
    if (f == nullptr)
        return;
    TDFitRes dialog(window());
    dialog.FFitRes = f->FKFit;
    dialog.SetLinje(f->Flin);
    dialog.SetColor(f->FColor);
    const int svar = dialog.exec();
    if (svar == TDFitRes::ResultatSlet) {
        if (FValgtTyp == tSporType::tsp_fitgraf) {
            FSporing = false;
            FValgtTyp = tSporType::tsp_ingen;
        }
        FFitListe->RemoveOne(aFitnr);
        SetModified(true);
        update();
        // The status bar showed the deleted curve while it was traced.
        GrafStatus();
        return;
    }
    if (svar != TDFitRes::ResultatOk)
        return;
    const bool aendret = dialog.Getlinje() != f->Flin || dialog.GetCBColor() != f->FColor;
    if (dialog.Getlinje() != f->Flin)
        f->SetLinje(dialog.Getlinje());
    f->FColor = dialog.GetCBColor();
    QStringList navne;
    for (Word i = 0; i < FitResAntalKoef(f->FKFit); ++i) {
        QString mr;
        navne << (dialog.GetNavnOk(i, mr) ? mr : QString());
    }
    GemFitKoefficienter(f->FKFit, navne, RecordSoejler(f->FKFit));
    if (aendret)
        SetModified(true);
    update();
}
