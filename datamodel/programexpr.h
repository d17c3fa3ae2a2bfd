#pragma once

// Program expressions. Every expression written in the set-up or loop program (the right side of
// an assignment, a condition, an argument of a statement, a procedure call) is compiled once, when
// the program is parsed, into a top_KLFormell: its code, its parent edges and its name binding.
//
// Name binding (IdHandle) resolves the names of the expression against the program registry
// (tKLRegister, which the program runner implements) and the document: parameters and locals of
// the definition being parsed, program variables, columns, functions, procedures and statistics,
// and table objects, which the programs only reach through program variables and columns that
// refer to them. A name not seen before becomes a new program variable or column; an empty table
// column named as a single value hands its name over to a new program variable and becomes the
// column "(Løkke)" that records it.
//
// A program expression is not a data object and no child of what it reads: it reads the current
// values each time it runs (KLUdregnok). Only a user function whose body is being parsed becomes
// a child of the objects the body reads, so that formulas calling the function are recalculated.
//
// Frame of an expression: slot k (k below FNumParams) is a parameter or local of the definition it
// was written in, slot FNumParams + i the value of parent i. At run time the frame starts at the
// run state's frame base.

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/expr/identifier.h"
#include "engine/expr/stackarr.h"
#include "engine/expr/valpk.h"
#include "datamodel/varref.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class top_datt;
class top_Loekk;
class Top_LoekkSjl;
class top_Funkk;
class top_KLKumuu;
class tStackArr;

// What name binding asks of the program registry (the declarations of both programs).
class tKLRegister {
public:
    virtual ~tKLRegister() = default;

    // The parameter and local count of the definition being parsed; 0 outside one.
    virtual Word GetAktNumLocals() const = 0;
    // The function or procedure being parsed; nil outside one.
    virtual top_Funkk* AktDefinition() const = 0;
    // A parameter or local of the definition being parsed, or a program-level local: nr := its
    // local number.
    virtual bool FindLocalNameok(const QString& aName, Word& nr) const = 0;
    // The same search with the compiler's view: for a name of the definition k := its type
    // letter and nr := its frame slot; for a program-level local k := its letter + 65536 and
    // nr := its slot among the program-level locals.
    virtual bool FindLocTypOk(const QString& aName, Integer& k, Word& nr) const = 0;
    // Local nr is a column.
    virtual bool TestLocalSjl(Word nr) = 0;

    virtual top_Loekk* FindKL(const QString& MR) const = 0;
    virtual Top_LoekkSjl* FindKLSjl(const QString& MR) const = 0;
    virtual top_Funkk* FindKlFunc(const QString& MR) const = 0;
    virtual top_Funkk* FindKlProc(const QString& MR) const = 0;
    // New program objects; nil when the name cannot be taken.
    virtual void AddKlok(const QString& MR, top_Loekk*& aKLvar) = 0;
    virtual void AddKLSjl(const QString& MR, Top_LoekkSjl*& aSjl) = 0;
    // The program variable (column) that stands for the table object aEvar (the table column
    // aSjl), found by its name or made; nil when none can be made.
    virtual void AddKLHenvis(top_datt* aEvar, top_Loekk*& aKLvar) = 0;
    virtual void AddKLSjlHenvis(top_datt* aSjl, Top_LoekkSjl*& aKLSjl) = 0;
    // Program statistics, told apart by the definition they were written in.
    virtual top_KLKumuu* FindKLKum(top_Funkk* aFar, Top_LoekkSjl* Sjl1, Top_LoekkSjl* Sjl2, Word nr1,
                                   Word nr2, Word ColfId) const = 0;
    virtual void AddKLKum(Word ColfId, top_Funkk* aFar, Top_LoekkSjl* Sjl1, Top_LoekkSjl* Sjl2, Word nr1,
                          Word nr2, top_KLKumuu*& Kum) = 0;
};

// The run-time kind of an evaluation status. A stack or nesting depth passed (endless recursion of
// a program function) is an overflow, not the "unknown variable" of an unmapped status.
tValiditet KoerselsKode(Integer err);

class top_KLFormell : private tIdentifier {
public:
    explicit top_KLFormell(tKLRegister& registry);
    ~top_KLFormell() override;
    top_KLFormell(const top_KLFormell&) = delete;
    top_KLFormell& operator=(const top_KLFormell&) = delete;

    // ---- Fields ----
    tCodeArr Fcode;          // the compiled code; empty when there is none
    tVarListe FForaeldre;    // parent edges; position i is frame slot FNumParams + i
    bool FFejl = false;      // the last compile failed
    Word FNumParams = 0;     // parameters and locals of the definition it was written in
    bool FProcOk = false;    // may name a procedure (a call statement); used up by the first one
    bool FSjlFOk = false;    // the expression is a column-function call filling a result column

    // Compiles MR (pslut: the compiler's position result). A text that is not used up counts as
    // a failed compile. Parents bound by an earlier compile are released first.
    void OpstilFormel(const QString& MR, Word& pslut, bool ProcOk);
    // Evaluates onto the program value stack in the current frame. va_tal: the number is on top
    // of the stack (a column-function expression leaves nothing: it filled the column that its
    // statement had pushed). Any other kind: the stack is as it came in, less that column.
    // Values found above the frame's parameters and locals (an earlier result of the same
    // statement) are kept aside while the parents are read, so every parent lies in its slot.
    tValiditet KLUdregnok();
    // KLUdregnok followed by the caller's Pop of the number: va_tal with v := the number, the
    // stack as it came in; any other kind as KLUdregnok leaves it, v unchanged. The usual
    // result never passes through the stack.
    tValiditet KLVaerdi(double& v);
    // KLVaerdi in the frame given: stak and base are what the run state's KLGetFrame gives, for
    // the statements of the programs, which have them at hand.
    tValiditet KLVaerdi(tStackArr* stak, Word base, double& v);
    // The number of an expression that runs on a frame of its own holding nothing but program
    // variables read at row 0, while each holds a number and nothing lies above the frame's
    // slots (stak and base as for KLVaerdi): true with v, as KLVaerdi gives it. False in every
    // other case, a failing code included, with nothing done: KLVaerdi then gives the answer.
    bool VariabelTal(tStackArr* stak, Word base, double& v);
    // What VariabelTal asks of the frame (stak and base as for KLVaerdi): nothing lies above the
    // frame's slots, and the stack has room for whatever any expression would push.
    static bool RammeFri(const tStackArr* stak, Word base)
    {
        return stak != nullptr && base == stak->Cnt() && base < StakMargen;
    }
    // Whether VariabelTal can give the expression's number, worked out now when it is not known
    // yet: true with vars := the program variables it reads, in the order of its frame (none
    // for an expression of constants). VariabelTal gives top_Loekk::EgneTalOk of them, run
    // through UdregnRammeOk of Fcode, whenever RammeFri holds.
    bool KunVariableOk(std::span<top_Loekk* const>& vars);
    // The same for an expression that may also read program columns passed whole (whose
    // elements the code reads): true with kilder := its frame's program variables and columns,
    // in the order of its frame, and soejler := the slots that hold a column (bit i for slot i).
    // A column gives its slot as Top_LoekkSjl::SelvOk while it refers to nothing.
    bool KunVariableOgSoejlerOk(std::span<top_datt* const>& kilder, std::uint32_t& soejler);
    // The same for an expression that calls, on a frame of its own holding nothing but program
    // variables read at row 0 and functions: true with vars and funks := the frame's program
    // variables and its functions in the order of its frame, each nil where the other one
    // stands. KLVaerdi gives VaerdiAfRamme on the frame of the variables' numbers of their own
    // (top_Loekk::EgetTalOk0) and the functions (top_Funkk::LaesSomForaelder), whenever RammeFri
    // holds and every variable holds a number.
    bool VariableOgKaldOk(std::span<top_Loekk* const>& vars, std::span<top_Funkk* const>& funks);
    // KLVaerdi on the frame of its own ramme, read already (the parents' values in order); stak
    // and base as for KLVaerdi, with RammeFri.
    tValiditet VaerdiAfRamme(const double* ramme, tStackArr& stak, Word base, double& v);
    // The expression compiled to one small integer constant: true with it; else nr := 0.
    bool IsIntConst(Integer& nr) const;

    // Below this count the stack can take any expression's parents and values (at most 255
    // slots and the evaluator's buffer), so a run on a frame of its own meets no full stack the
    // stack's run would meet.
    static constexpr Word StakMargen = 0xFFFF - 512;
    // The body of a function run on a frame of its own: its first n slots are params (the
    // function's parameters, FNumParams of them), the others its parents. True with v := the
    // number KLUdregnok gives on a frame of the run state holding those parameters; false, with
    // nothing changed, when the expression cannot run so (it calls out, or reads something other
    // than program variables holding numbers) or its evaluation fails.
    bool VaerdiAfParametreOk(const double* params, Word n, double& v);
    // The code, when VaerdiAfParametreOk has found that it runs on the n parameters alone, as
    // they lie: what UdregnRammeOk of it on them gives is what VaerdiAfParametreOk gives. Nil
    // otherwise (VaerdiAfParametreOk then answers).
    const tCodeArr* KunParametreKode(Word n) const
    {
        return FParamRamme == tRamme::Egen && FParamVar.empty() && n == FNumParams ? &Fcode : nullptr;
    }

    // ---- Name binding ----
    Word IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                  tDataObjekt*& avar) override;
    // The parent edge (FarOpd, FarNr) for a reference to aVar in the form indir, and the edge
    // (Barnopd, BarnNr) by which a definition being parsed becomes a child of aVar.
    void BestemOpdatering(top_datt* aVar, tIndirection indir, Word& err, Integer& k, topdatType& FarOpd,
                          topdatType& Barnopd, Word& FarNr, Word& BarnNr);
    // The expression's own local names first, then the registry's.
    bool FindLocTypOk(const QString& aName, Integer& k, Word& nr) const;
    // nr := the position of the parent edge (aVar, Opmet, OpdNr), appended when new; false when
    // the list is full.
    bool FindOrCreateParent(top_datt* aVar, topdatType Opmet, Word OpdNr, Word& nr);

private:
    // The program object for a name that is neither local nor a statistic (found or made).
    top_datt* BindNavn(const QString& aName, tIndirection Indir, Integer& k, Word& Err);
    // The column of argument j of a statistic: a program column, or a column local (col nil,
    // lokal set, nr its local number).
    bool BindStatistikSoejle(const QString& liste, Word j, Top_LoekkSjl*& col, Word& nr, bool& lokal,
                             Word& Err);
    top_datt* TekstKonstant(const QString& tekst, Word& Err);
    // A definition being parsed becomes a child of what aVar stands for.
    void GoerDefinitionTilBarn(top_datt* aVar, topdatType opmet, Word nr);
    // Releases every parent edge and the objects the expression owns.
    void SletForaeldre();
    // Pushes the values of the parents in list order (binding the columns passed to statistics);
    // va_tal when every one was a number, else the first other kind (the values pushed so far
    // stay on the stack).
    tValiditet LaesForaeldre(tStackArr& stak, Word base);
    // The code reads nothing but its parents, written outside any definition's parameters and
    // locals, so it can run on a frame of its own (UdregnRammeOk, or UdregnRammeMedKaldOk for
    // code that calls) that holds their values; worked out on the first run after a compile.
    bool EgenRamme() { return FRamme == tRamme::Egen || (FRamme == tRamme::Ukendt && BestemRamme()); }
    // Works out whether the code runs on a frame of its own; true when it does.
    bool BestemRamme();
    // KLVaerdi on such a frame: the parents read in order into it, then the code run on it.
    // Code that calls goes on with the frame on stak from base on (which holds base values) when
    // a call must run there; the stack is then dropped to base again.
    tValiditet VaerdiPaaEgenRamme(tStackArr& stak, Word base, double& v);
    // Parents from and with i on read into ramme as KLUdregnok reads them; va_tal when each gave a
    // number, else the first other kind.
    tValiditet LaesRammen(double* ramme, Word i);
    // Works out whether VaerdiAfParametreOk may run the code: it calls nothing out of the
    // evaluator and every parent is a program variable read at row 0.
    bool BestemParamRamme();

    tKLRegister& FReg;
    enum class tRamme : Byte { Ukendt, Egen, Stak };
    tRamme FRamme = tRamme::Ukendt;
    // With a frame of its own: parent i when it is a program variable read at row 0, whose
    // number is taken straight from its value package while it holds one; nil for the others.
    std::vector<top_Loekk*> FRammeVar;
    // With a frame of its own: parent i when it is a function (which the frame holds itself, for
    // the call to take), read without virtual calls; nil for the others.
    std::vector<top_Funkk*> FRammeFunk;
    // With a frame of its own: parent i when it is a program column passed whole, whose slot is
    // the column itself while it refers to nothing (Top_LoekkSjl::SelvOk); nil for the others.
    std::vector<Top_LoekkSjl*> FRammeSjl;
    bool FKunVariable = false;  // a frame of its own, and every parent has its FRammeVar
    // A frame of its own without calls, and every parent has its FRammeVar or its FRammeSjl:
    // FRammeKilder holds them, FSoejleSlots marks the columns.
    bool FKunKilder = false;
    std::vector<top_datt*> FRammeKilder;
    std::uint32_t FSoejleSlots = 0;
    bool FRammeKald = false;  // the code on a frame of its own calls
    // For VaerdiAfParametreOk: whether the code may run on parameters and parents (Egen) or
    // not (Stak), and its parents as program variables.
    tRamme FParamRamme = tRamme::Ukendt;
    std::vector<top_Loekk*> FParamVar;
    // The parents it owns: text constants (one use count each) and local names.
    std::vector<top_datt*> FEgne;
};
