#pragma once

// Models of ordinary differential equations and the statements that integrate them.
//
// A model (tModel) is declared in the set-up program between "model m" and "endmodel", or written
// inline in an "euler", "rk2" or "rk4" statement. Its body is a statement chain holding the
// equations y' := e (tModelAssign), which store the derivative of each model variable computed
// from the current values, and any other statements. Its variables (tModelVar) are program
// variables or number locals, listed in the order their first equation names them.
//
// "integrate m(t, dt)" (tIntegrate) advances every model variable by one step of size dt, by the
// method it names or the run's default (KLIntMethod, set by "integratemethod := ..." through
// tIntMethod), and leaves t where it was: the program advances t itself. The steps themselves
// are in engine/numlib/integration.h; a model is the system they advance.
//
// A model is never a link of a statement chain of its own: the runner finds it by name in its
// model list (tModelList). A declared model is owned by the marker statement (tModelDef) that its
// declaration leaves where it was written, so it lives exactly as long as the set-up chain; an
// inline model is owned by its integrate statement (FEjetModel).

#include "engine/numlib/integration.h"
#include "datamodel/programexprgroup.h"
#include "datamodel/programobjects.h"
#include "language/statement.h"
#include "language/runstate.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

class top_Loekk;

// One model variable: a program variable, or a number local when Fvar is none, with the
// derivative that the model's last run stored for it. The nodes form a list; each owns the rest.
class tModelVar {
public:
    tModelVar(top_Loekk* avar, Word alocnr) : Fvar(avar), FlocNr(alocnr) {}
    // Frees the rest of the list (iteratively).
    ~tModelVar();
    tModelVar(const tModelVar&) = delete;
    tModelVar& operator=(const tModelVar&) = delete;

    top_Loekk* Fvar;      // not owned
    Word FlocNr;          // local number (local-slot rule) when Fvar is none
    double Fdydt = 0.0;
    std::unique_ptr<tModelVar> Fnext;

    // The first node from this one on for the same variable (the same program variable, or a
    // local with the same number); none: a new node appended at the end.
    tModelVar* FindorAddMVar(top_Loekk* avar, Word aLocNr);
    // Nodes from this one to the end.
    Word GetAntal() const;
    void SaveValue(double V)
    {
        if (Fvar != nullptr)
            Fvar->GemVaerdi(V);
        else
            KLSetLocal(FlocNr, V);
    }
    double GetValue() const { return Fvar != nullptr ? Fvar->Vaerdi0() : KLGetLocal(FlocNr); }
    void saveDValue(double V) { Fdydt = V; }
    double GetDValue() const { return Fdydt; }
    tModelVar* GetNext() const { return Fnext.get(); }
    // Appends aNext at the end of the list.
    void SetNext(std::unique_ptr<tModelVar> aNext);
    void Getvar(top_Loekk*& avar, Word& aLocnr) const
    {
        avar = Fvar;
        aLocnr = FlocNr;
    }
};

class tModel : public tStatement {
public:
    // aName "*" for an inline model.
    tModel(Word Lnr, const QString& aName, std::unique_ptr<tModelVar> aModelVar, std::unique_ptr<tStatement> astm);

    QString FName;
    std::unique_ptr<tModelVar> FmodelVar;
    std::unique_ptr<tStatement> Fstm;  // the body
    Word FAntal = 0;       // number of variables, set by GetAntal

    // Runs the body: its equations store every derivative.
    void KoerKrop() { KoerUnderKaede(Fstm.get()); }
    // Runs the body as KoerKrop does, a body of equations only as one code when nothing can
    // come between its equations (no run error or stop pending, no yield due among them); true
    // when no run error is pending afterwards.
    bool KoerLigninger();

    // ---- A step that holds its stage values back from the variables (see tHoldtSystem) ----
    // Such a step runs the equations on a frame of their own, which takes its stage values and
    // times instead of the variables; they take the last values when the step ends.
    // True when a step of stadier stages whose independent variable is tvar (the local tlocnr
    // when none) can hold its values back, with the frame of the joint code filled: the
    // parents' values now. The layout of such a step (the slot where the equations read each
    // model variable and the independent variable) and what cannot change from step to step
    // (the equations run as one code on a frame of their own, every variable is a plain program
    // variable or local) are worked out on the first step with tvar; each step asks only what
    // can change: the flags that stop a joint run, that every stage's equations run before the
    // next yield is due, whether a variable refers to a table row, and that every parent holds
    // a number.
    bool HoldTilbageOk(top_Loekk* tvar, Word tlocnr, Word stadier)
    {
        if (!FHoldtOpstillet || tvar != FHoldtTvar || (tvar == nullptr && tlocnr != FHoldtTlocnr)) [[unlikely]]
            OpstilHoldt(tvar, tlocnr);
        // Nothing but the integrator's own arithmetic comes between the stages of a step that
        // holds its values back, so what would make a stage run statement by statement stays as
        // it is now until the step ends.
        if (!FHoldtOk || !KLSamledeLigninger || KLLoekkeSlut() ||
            KLTaeller + Cardinal(stadier) * FGruppe.Antal() > 1000)
            return false;
        for (const top_Loekk* v : FHenvisTjek)
            if (v->FValPk.GetVali() == va_henvis)
                return false;
        return FGruppe.LaesForaeldreOk(FRamme);
    }
    // The values of the model variables at the start of a held-back step, in list order.
    void HoldtGetY(double* y) const
    {
        for (std::size_t i = 0; i < FVarListe.size(); ++i)
            y[i] = FVarListe[i]->GetValue();
    }
    // Room for the work arrays of a held-back step (6 numbers for each model variable).
    double* HoldtArbejde() { return FHoldtArbejde.data(); }
    // Model variable i (in list order) takes the value v in the next joint run on that frame:
    // into the slot where the equations read it, or the frame's spare slot when they do not.
    void HoldtStadie(std::size_t i, double v) { FRamme[FStadieSlot[i]] = v; }
    // The joint run on that frame at the time t (the independent variable's value there),
    // dydt := the derivatives of the model variables in list order (as GetdyArr after the run
    // would give them); false, with nothing but dydt changed, when it cannot give them all.
    // Neither the count of statements nor the variables' nodes change (but for equations that do
    // not give the derivatives in list order): the step hands both over when it ends (HoldtSlut).
    bool KoerLigningerHoldt(double t, double* dydt)
    {
        FRamme[FTSlot] = t;
        if (!FGruppeIOrden) [[unlikely]]
            return KoerLigningerHoldtUdenOrden(tDoubArr(dydt, FAntal));
        // HoldTilbageOk found the frame whole and the code able to run on it.
        Integer err = 0;
        return UdregnRammeOk(FGruppe.Kode(), FRamme.data(), tDoubArr(dydt, FAntal), err);
    }
    // The end of a held-back step of koersler joint runs: every equation of each counted as the
    // statement it is, the variables take the values y, and their nodes the derivatives dydt of
    // the last run (both in list order).
    void HoldtSlut(const double* y, const double* dydt, Word koersler)
    {
        KLTaeller += Cardinal(koersler) * FGruppe.Antal();
        for (std::size_t i = 0; i < FVarListe.size(); ++i) {
            FVarListe[i]->saveDValue(dydt[i]);
            FVarListe[i]->SaveValue(y[i]);
        }
    }
    // FAntal := the number of variable nodes; returns it.
    Word GetAntal();
    tModelVar* FindorAddMVar(top_Loekk* avar, Word aLocNr);
    // The values into the variables, and the values and derivatives out of them, in list order.
    // A list shorter than FAntal is the run error va_na.
    void Setyarr(std::span<const double> y);
    void GetyArr(tDoubArr y);
    void GetdyArr(tDoubArr dydt);
    // Stores y into the variables, runs the body and reads the derivatives into dydt; false
    // when a run error is pending afterwards.
    bool DerivsOk(std::span<const double> y, tDoubArr dydt);

protected:
    // Never a link of a chain: run as one, it runs its body and ends there.
    bool Arbejd() override;

private:
    // Setyarr; false when the list is too short.
    bool SetyarrOk(std::span<const double> y);
    // The equations joined, on the body's first run; the group stays empty when the body holds
    // anything but equations or they cannot join.
    void OpstilGruppe();
    // The joint run of the equations, each counted as the statement it is; false, with nothing
    // changed, when it cannot give every derivative.
    bool GruppeOk();
    // False when a joint run could not come now (see KoerLigninger).
    bool GruppeKanKoere() const;
    // The equations all run before the next yield is due.
    bool FoerSlip() const
    {
        // Every equation counts as a statement; the yield at the 1001st must find each equation
        // before it run and none after it, so a stage that reaches it runs one statement at a time.
        return KLTaeller + FGruppe.Antal() <= 1000;
    }
    // The derivatives of a joint run (in FGruppeUd) into the variables' nodes.
    void GemGruppe();

    tKLUdtrykGruppe FGruppe;
    std::vector<tModelVar*> FGruppeMaal;  // the variable of each equation, in order
    std::vector<double> FGruppeUd;
    bool FGruppeOpstillet = false;
    // The layout of the held-back step for the independent variable tvar (tlocnr): the slot
    // of each model variable and of the independent variable (the spare slot for one the
    // equations do not read); FHoldtOk false when no step with that variable can hold its values
    // back.
    void OpstilHoldt(top_Loekk* tvar, Word tlocnr);
    // KoerLigningerHoldt of equations that do not give the derivatives in list order, one for
    // each variable: through the group's values and the variables' nodes (which then take them
    // at once).
    bool KoerLigningerHoldtUdenOrden(tDoubArr dydt);
    // The held-back step's frame: a slot for each parent of the joint code, and one spare slot
    // after them that takes the values nothing reads, so that every stage value has a slot to go
    // to and a stage stores without asking.
    std::vector<double> FRamme;
    // Its layout for the independent variable it was set up for: the slot of each model
    // variable in list order, and the independent variable's.
    std::vector<Word> FStadieSlot;
    Word FTSlot = 0;
    std::vector<tModelVar*> FVarListe;  // the model variables in list order
    std::vector<double> FHoldtArbejde;  // HoldtArbejde
    // The program variables among the model variables and the independent variable that the
    // equations do not read, each asked at every step whether it refers (the parents' numbers
    // show that they do not).
    std::vector<const top_Loekk*> FHenvisTjek;
    top_Loekk* FHoldtTvar = nullptr;
    Word FHoldtTlocnr = 0;
    bool FHoldtOpstillet = false;
    bool FHoldtOk = false;
    // Equation i gives the derivative of variable i, one equation for each: the joint run's
    // values are the derivatives in list order.
    bool FGruppeIOrden = false;
};

// y' := e: the derivative of the model variable, stored for the integrator.
class tModelAssign : public tStatement {
public:
    tModelAssign(Word Lnr, tModelVar* aModelVar, std::unique_ptr<top_KLFormell> aUdtryk)
        : tStatement(Lnr), FModelVar(aModelVar), Fudtryk(std::move(aUdtryk)) {}

    tModelVar* FModelVar;   // not owned (the model's list owns it)
    std::unique_ptr<top_KLFormell> Fudtryk;

protected:
    bool Arbejd() override;
};

// The runner's models, in the order they were declared. Nodes do not own their models (the
// declarations' markers do); each node owns the rest of the list.
class tModelList {
public:
    explicit tModelList(tModel* aModel) : FModel(aModel) {}
    // Frees the rest of the list (iteratively).
    ~tModelList();
    tModelList(const tModelList&) = delete;
    tModelList& operator=(const tModelList&) = delete;

    tModel* FModel;
    std::unique_ptr<tModelList> Fnext;

    // Appends a node for amodel at the end.
    void SetNext(tModel* amodel);
    tModelList* GetNext() const { return Fnext.get(); }
    // The first model named aName (Danish compare); none when absent.
    tModel* FindModel(const QString& aName) const;
    // Takes the node of aModel out of the list that head starts.
    static void Fjern(std::unique_ptr<tModelList>& head, const tModel* aModel);
};

// What a model declaration leaves in the chain where it was written: it owns the model, does
// nothing when run, and takes the model out of the runner's list when the chain is freed.
class tModelDef : public tStatement {
public:
    tModelDef(Word Lnr, std::unique_ptr<tModel> aModel, std::unique_ptr<tModelList>& aListe)
        : tStatement(Lnr), FModel(std::move(aModel)), FListe(aListe) {}
    ~tModelDef() override;

    std::unique_ptr<tModel> FModel;

private:
    std::unique_ptr<tModelList>& FListe;
};

// integrate m(t, dt), and the inline forms euler / rk2 / rk4 (t, dt) y' := e.
class tIntegrate : public tStatement {
public:
    // A declared model, which the statement does not own.
    tIntegrate(Word Lnr, tModel* aModel, top_Loekk* aTvar, Word aTlocnr, std::unique_ptr<top_KLFormell> aDt,
               tIntegrateMethods aIm);
    // An inline model, which the statement owns.
    tIntegrate(Word Lnr, std::unique_ptr<tModel> aModel, top_Loekk* aTvar, Word aTlocnr,
               std::unique_ptr<top_KLFormell> aDt, tIntegrateMethods aIm);

    tModel* Fmodel;
    top_Loekk* Ftvar;     // the independent variable, or none for the local Ftlocnr
    Word Ftlocnr;
    std::unique_ptr<top_KLFormell> Fdt;
    tIntegrateMethods Fim;

protected:
    bool Arbejd() override;

private:
    // h := the step size; false when it fails (the run error reported). Inline in the step.
    [[gnu::always_inline]] inline bool StoerrelseOk(double& h);
    // How the step size is read (FDtLaes), on the first run.
    [[gnu::noinline]] void BestemDtLaes();

    std::unique_ptr<tModel> FEjetModel;  // the inline model (Fmodel), none for a declared one
    // How the step size is read, worked out on the first run: from its variables' numbers of
    // their own, read here, when it is an expression of at most MaxDtLaeste program variables
    // (it usually is one variable), else the general way.
    static constexpr std::size_t MaxDtLaeste = 4;
    enum class tDtLaes : Byte { Ukendt, Variable, Generel };
    tDtLaes FDtLaes = tDtLaes::Ukendt;
    std::span<top_Loekk* const> FDtVars;
};

// integratemethod := euler | rk2 | rk4: the default method from now on, also in later runs.
class tIntMethod : public tStatement {
public:
    tIntMethod(Word Lnr, tIntegrateMethods aIm) : tStatement(Lnr), FIm(aIm) {}
    tIntegrateMethods FIm;

protected:
    bool Arbejd() override;
};
