#pragma once

// The program runner: the one object that parses and runs the set-up program ("Klargør") and the
// loop program ("Kør"), stops on request and keeps the registry of what the programs declare. The
// document owns it (tDocument's FKlarLokke, shell/document.h); the main window creates it and is
// its host, which it reaches through tKlokkeHost.
//
// The class is spread over a few files by topic:
//   klokke.cpp       run control: Klargør, Kør, stop, the pass loop, the results handed to the
//                    dependency graph after each run and pass, the lists and the locals stack
//   registry.cpp     the registry of declarations: lookups, locals, the header pre-pass
//   lexer.cpp        the lexer over the lines of the program fields and the parse errors
//   blockparse.cpp   blocks of statements, single statements, cutting out expressions
//   assignparse.cpp  statements that begin with a name: assignments and procedure calls
//   controlparse.cpp if, for, while, repeat, case and return
//   simpleparse.cpp  pause, updaterate, showvalue and the definitions of functions and procedures
//   modelparse.cpp   models and their equations, integrate, integratemethod and the inline steps
//   drawparse.cpp    the drawing statements
//   singlevalue.cpp  singlevalue (its statement and its parser)
//
// Everything runs on the user-interface thread. A run yields to the event loop every 1001st
// statement, after each pass and while pausing; the window enters the event loop at a yield only
// when a short time has passed since it last did, except at the last yield of a run, a pause and
// the value dialog. A run flag refuses a second run while one is on the stack, and closing a
// program field during a run is carried out when the run has returned.

#include <QObject>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/basetypes.h"
#include "engine/expr/scanner.h"
#include "datamodel/recalcstate.h"
#include "datamodel/namelists.h"
#include "datamodel/programexpr.h"
#include "language/parsermessages.h"
#include "language/runstate.h"

class tProgramTekst;
class top_datt;
class top_Loekk;
class Top_LoekkSjl;
class top_Funkk;
class top_KLKumuu;
class tKLColfList;
class tStackArr;
class tBoolExpr;
class tStatement;
class tStoreVar;
class tRange;
class tModel;
class tModelList;

// What the runner calls in the main window.
class tKlokkeHost {
public:
    virtual ~tKlokkeHost() = default;
    // The texts of the program fields; nullptr when the document has none.
    virtual tProgramTekst* KlarFelt() const = 0;
    virtual tProgramTekst* LokkeFelt() const = 0;
    // The run buttons (Stop enabled means a loop is running).
    virtual void ToggleStop(bool onoff) = 0;
    virtual void ToggleReady(bool onOff) = 0;
    virtual void ToggleRun(bool onOff) = 0;
    virtual void TestRunReady() = 0;
    // The third status field: a text in red, or a compile error by number (0 clears it).
    virtual void SetFejlText(const QString& s) = 0;
    virtual void SetFejlNr(Word errnr) = 0;
    // A yield of a running program: the window lets the event loop run once when that is due
    // (it may skip the event loop when it ran a moment ago). The yield that ends a run is
    // DoProcessMessagesNu, which runs it in any case; by default both are the same yield.
    virtual void DoProcessMessages() = 0;
    virtual void DoProcessMessagesNu() { DoProcessMessages(); }
    // The repaints postponed during a pass.
    virtual Word PaintWaitingTicks() const = 0;
    virtual void ServePaintQueue() = 0;
    // The modal value dialog of showvalue ("Vis værdi", Fortsæt / STOP); false only for STOP.
    // Without a window a shown value continues the run.
    virtual bool ShowValueOK(const QString& lPos, const QString& lUdtryk);
    // Waits for the next event and serves it (a pause waits this way, so it does not spin).
    virtual void VentPaaHaendelse();
};

using tKLList = tKLNavneListe<top_Loekk>;
using tKlSjlList = tKLNavneListe<Top_LoekkSjl>;
using tKLFuncList = tKLFuncListe<top_Funkk>;

class top_Klokke : public QObject, public tKLRegister, private tKLKoerselsVaert {
    Q_OBJECT

public:
    top_Klokke(tKlokkeHost* host, QObject* owner);
    ~top_Klokke() override;

    // ---- Run control (klokke.cpp) ----
    // Klargør: parse (when needed) and run the set-up program. Refused while a run is on the
    // stack.
    void RunReady();
    // Kør: run the loop program pass after pass, preparing first when needed. Refused while a
    // run is on the stack.
    void RunLoekke();
    // Requests the running program to stop; it sees the request when it next gets control back.
    // The buttons return to idle when the run has returned (at once when none runs).
    void StopLoekken();
    // Frees everything the programs declared and resets the run state; called when the set-up
    // or loop program field is closed. During a run it is carried out when the run has returned.
    void SletAlt();

    // The buttons in one call: Run, Ready, Stop in this order.
    void SetStatus(bool klar, bool stop, bool run);
    void SetStatusReady(bool onoff);
    void SetStatusrun(bool onOff);
    // Hands the programs' results to the dependency graph in one recalculation batch.
    void Opdater();
    // The batch of Opdater would hold nothing but plain variables without dependants (no
    // function, no column, nothing queued before). The walk of the variables is made again only
    // when an edge list or the list of variables has changed since it last found them so.
    bool IntetAtMelde();
    // The program variables in list order (nil entries included), copied from the list when
    // it has grown or was made anew since. Inline: the updates after every pass walk them.
    const std::vector<top_Loekk*>& KLVarer()
    {
        // The list only grows while it lives (FreeLister forgets the copy with it).
        if (FKLVarKopiAf != FKLVars.get() || FKLVarKopi.size() != size_t(NumKLs())) [[unlikely]]
            KopierKLVarer();
        return FKLVarKopi;
    }
    // Every program variable that refers to nothing becomes empty, for every row.
    void NulstilLoekk();

    bool Ready() const { return FReady; }
    bool LoekkParsed() const { return FloekkParsed; }
    bool StopRequested() const { return KLStop; }
    // A run (set-up or loop) is on the stack.
    bool Koerer() const { return FKoerer > 0; }
    Word LoekkNr() const override { return FLoekkNr; }
    Word LoekkOpdNr() const { return FLoekkOpdNr; }
    // The pass limit in use: LoopMax kept within 1 .. 16000. Inline: the loop asks at every pass.
    static Word PassGraense()
    {
        LoopMax = std::clamp<Word>(LoopMax, 1, PassGraenseMax);
        return LoopMax;
    }
    static constexpr Word PassGraenseMax = 16000;

    // The runner's status text table: 1 "Klargjort".
    static QString StatusTekst(Word n);
    // The 10 ms ticks a pause of ms milliseconds waits: at least one.
    static Int64 PauseTicks(Int64 ms) { return ms > 9 ? ms / 10 : 1; }

    // ---- The registry of declarations (registry.cpp) ----
    top_Loekk* FindKL(const QString& MR) const override;
    void AddKlok(const QString& MR, top_Loekk*& aKLvar) override;
    void AddKLHenvis(top_datt* aEvar, top_Loekk*& aKLvar) override;
    top_Loekk* GetKLvar(Word i) const;
    QString GetKLNavn(Word i) const;
    Word NumKLs() const { return Antal(FKLVars); }

    Top_LoekkSjl* FindKLSjl(const QString& MR) const override;
    void AddKLSjl(const QString& MR, Top_LoekkSjl*& aSjl) override;
    void AddKLSjlHenvis(top_datt* aSjl, Top_LoekkSjl*& aKLSjl) override;
    Top_LoekkSjl* GetKLSjl(Word i) const;
    QString GetKLSjlNavn(Word i) const;
    Word NumKlSjl() const { return Antal(FKLSjlList); }

    top_Funkk* FindKlFunc(const QString& MR) const override;
    top_Funkk* FindKlProc(const QString& MR) const override;
    bool AddKLFuncOk(const QString& MR, const QString& partypes, top_Funkk*& aKLFunc);
    bool AddKLProcOK(const QString& MR, const QString& partypes, top_Funkk*& aKLProc);
    top_Funkk* GetKLFunc(Word i) const;
    top_Funkk* GetKLProc(Word i) const;
    Word NumFuncs() const { return Antal(FKLFuncList); }
    Word NumProcs() const;
    // The name followed by its parameter letters, "f(u,s)"; the name alone without parameters.
    QString GetKlFuncNavnEx(Word i) const;
    QString GetKLProcNavnEx(Word i) const;

    top_KLKumuu* FindKLKum(top_Funkk* aFar, Top_LoekkSjl* Sjl1, Top_LoekkSjl* Sjl2, Word nr1, Word nr2,
                           Word ColfId) const override;
    void AddKLKum(Word ColfId, top_Funkk* aFar, Top_LoekkSjl* Sjl1, Top_LoekkSjl* Sjl2, Word nr1, Word nr2,
                  top_KLKumuu*& Kum) override;
    Word NumKLKum() const;

    bool FindLocalNameok(const QString& aName, Word& nr) const override;
    bool FindLocTypOk(const QString& aName, Integer& k, Word& nr) const override;
    bool TestLocalType(Word nr, QChar typ);
    bool TestLocalSjl(Word nr) override { return TestLocalType(nr, QLatin1Char('s')); }
    bool TestLocalEV(Word nr) { return TestLocalType(nr, QLatin1Char('v')); }
    bool TestLocalKL(Word nr) { return TestLocalType(nr, QLatin1Char('u')); }
    Word GetAktNumLocals() const override;
    top_Funkk* AktDefinition() const override { return FKLFuncAkt; }

    // The parse error of the latest parse (0 = none), its line and 0-based column.
    tKlE_nr ErrNr() const { return FerrNr; }
    Word ErrLinje() const { return FErrLinje; }
    Word ErrPos() const { return FerrPos; }

private:
    // The length of a list; 0 for none.
    template <class L>
    static Word Antal(const std::unique_ptr<L>& liste)
    {
        return liste != nullptr ? liste->Flen() : Word(0);
    }
    // ---- Run control (klokke.cpp) ----
    // Makes FKLVarKopi the copy of FKLVars (KLVarer).
    void KopierKLVarer();
    // Opdater past its check for nothing to do: the batch itself, which queues nothing when
    // kunStilleVarer (recalculation on and IntetAtMelde).
    void OpdaterIBatch(bool kunStilleVarer);
    void RunReadyIntern();
    void RunLoekkeIntern();
    // The passes of Kør, from FLoekkNr up to the pass limit.
    void KoerPassager();
    bool ProgramsChanged() const;
    // A run error is shown, its line selected and the field focused.
    void VisKoerselsFejl(bool iKlar);
    // The run of the set-up chain failed to parse: select, lists freed and made again, focus.
    void KlarParseFejl();
    // Runs f as the outermost run; refused while a run is on the stack. A program field closed
    // meanwhile is cleared away when it has returned.
    template <class F>
    void SomKoersel(F f);
    void OpretLister();
    void FreeLister();
    void OpretLocStack();
    void NulstilLocStack();
    void FreeLocStak();
    void SletAltNu();

    // tKLKoerselsVaert: what the running statements ask of the window.
    void DoProcessMessages() override;
    // The yield that ends a run (after the set-up program, after the last pass): the counter
    // starts again and the event loop runs whenever it last ran, so the window shows at once
    // what the run left.
    void SidsteSlip();
    void Pause(Int64 ms) override;
    bool ShowValueOK(const QString& lPos, const QString& lUdtryk) override;
    void PauseTick();

    // ---- The registry (registry.cpp) ----
    bool ParseLocal(bool pliste);
    bool Parselocalstm();
    void AddLocalName(const QString& name, QChar typ, bool param);
    bool GetFunkProcsOK();
    bool ParseFuncHeader(bool isFunc);
    // The locals of a definition are forgotten when it is parsed.
    void GlemDefinition();

    // ---- The lexer (lexer.cpp) ----
    tProgramTekst* SymFelt() const;
    void SymReset(bool BrugKlar);
    void Nysym();
    void NySymX();
    void Skipcomment();
    void AcceptSymTekst();
    // The text of the current token.
    QString SymTekst() const { return FSymMr.mid(FSymPtr - 1, FSymLen); }
    // Where a token lies: its line and 0-based column.
    struct tSymSted {
        Word lnr = 0;
        Word pos = 0;
    };
    // The place of the current token. A line end already counts to the next line, but it lies
    // at the end of the line it ends: an error found there is one of that line's statement.
    tSymSted SymSted() const;
    // Records and shows the first parse error of a parse, at the current token or at sted.
    void ParserFejl(tKlE_nr aKlenr);
    void ParserFejlVed(tKlE_nr aKlenr, tSymSted sted);
    // An error about what was read at sted, found after the lexer has gone past it (a target
    // resolved after its expression, a count checked after the last expression): at the current
    // token while that lies on sted's line, else at sted. The expression's look-ahead may have
    // gone on to later lines, and the mark must not fall on a statement that is not at fault.
    void ParserFejlOm(tKlE_nr aKlenr, tSymSted sted);
    // The same for the error that kontrol (a resolution that reads no token) records itself.
    template <class F>
    bool KontrolOm(tSymSted sted, F kontrol)
    {
        const bool fejlFoer = FerrNr != KLe_null;
        if (kontrol())
            return true;
        if (!fejlFoer && FerrNr != KLe_null && FErrLinje != sted.lnr) {
            FErrLinje = sted.lnr;
            FerrPos = sted.pos;
        }
        return false;
    }
    // A parser's way out on an error: reports nr (nothing for KLe_null, whose error is reported
    // already) and answers false. What the parser had built is held by owners that free it.
    bool Afvist(tKlE_nr nr);
    // The way out of a block whose end word is missing: nr, the message that names that word, is
    // reported at blokStart, the keyword that opened the block. The lexer then stands at what
    // ended the block instead (the end of the text, or another block's end word), which may lie
    // many lines below. Answers false.
    bool IkkeLukket(tKlE_nr nr, tSymSted blokStart);
    bool IsSpec(tSpec_nr n) const { return FsymTyp == Sym_Spec && FsymParam.ParInt == n; }
    bool IsKeyw(tKeyw_Nr n) const { return FsymTyp == Sym_Keyw && FsymParam.ParInt == n; }
    bool ErKommentar() const { return FsymTyp == Sym_Comment; }
    bool ErLinjeSlut() const { return FsymTyp == Sym_NewLine || FsymTyp == Sym_Comment; }
    bool SkipNewLine();
    // Links stm (a statement or a chain) after sidste, the last statement of the chain that hoved
    // holds (its first when hoved is empty); sidste becomes the last statement of stm.
    void AppendStm(std::unique_ptr<tStatement>& hoved, tStatement*& sidste, std::unique_ptr<tStatement> stm);

    // ---- Blocks and expressions (blockparse.cpp) ----
    bool ParseBlok(std::unique_ptr<tStatement>& astm);
    bool ParseEnkeltStm(std::unique_ptr<tStatement>& stm);
    bool ParseKeywStm(tKeyw_Nr kw, std::unique_ptr<tStatement>& stm, bool& gemt, bool& slut);
    bool GetUdtrykOk(QString& MR);
    // One expression from the current token on, compiled; text is what was cut out for it. e
    // holds the result, and is empty when the parse fails.
    bool ParseUdtrykExOk(std::unique_ptr<top_KLFormell>& e, QString& text);
    bool ParseUdtrykOk(std::unique_ptr<top_KLFormell>& e);
    bool GetIdentOk(QString& name);
    class tUdtrykKlipper;
    friend class tUdtrykKlipper;

    // ---- Statements that begin with a name (assignparse.cpp) ----
    // An assignment in any of its forms, a procedure call, or inside a model its equations.
    bool ParseIdentStm(std::unique_ptr<tStatement>& stm);
    // The target name of a number: a local of type "u" (nr, v nil) or a program variable, found
    // or made (an empty table column hands its name over). Error 9 otherwise. Reads no token.
    bool FindOrAddVarOk(const QString& name, Word& nr, top_Loekk*& v);
    // The target name of a column: a column local (nr, S nil) or a program column, found, made,
    // or made to refer to the table column of that name. Error 7 otherwise. Reads no token.
    bool FindOrAddSjlOk(const QString& name, Word& nr, Top_LoekkSjl*& S);
    // The target of a name alone, and of a name followed by "[" index "]" (current token "[").
    bool ParseVarTarget(const QString& name, std::unique_ptr<tStoreVar>& target);
    bool ParseSjlTarget(const QString& name, std::unique_ptr<tStoreVar>& target);
    bool ParseProcCall(std::unique_ptr<tStatement>& stm);
    // x := e [lo .. hi], the current token being "[".
    bool ParseLimitAss(const QString& name, std::unique_ptr<top_KLFormell> e, tAssign_Nr op,
                       std::unique_ptr<tStatement>& stm);
    // The forms after "name op" and after "name ,"; element is the target read from
    // "name[index]" or nil.
    // sted is where the statement, and with it its first target's name, begins.
    bool ParseAssignment(const QString& name, tSymSted sted, std::unique_ptr<tStoreVar> element,
                         std::unique_ptr<tStatement>& stm);
    bool ParseSoejleListe(const QString& name, tSymSted sted, std::unique_ptr<top_KLFormell> e,
                          std::unique_ptr<tStatement>& stm);
    bool ParseParalAss(const QString& name, tSymSted sted, std::unique_ptr<tStoreVar> element,
                       std::unique_ptr<tStatement>& stm);
    // A whole-column form needs ":=" (error 8) and the column's name without an index (error 7).
    bool HeleSoejleOk(tAssign_Nr op, const tStoreVar* element);
    // The three numbers of a range fill "a, b .. c" from the current token on the current line;
    // slut is the position after c. Reads no token.
    bool OsvFormOk(double& a, double& b, double& c, int& slut) const;
    // Nothing holds the name (holder nil); otherwise holder is what holds it. Without a document
    // only the programs' own names are asked.
    bool NavnFrit(const QString& name, top_datt*& holder) const;

    // ---- Control statements (controlparse.cpp) ----
    bool ParseIf(std::unique_ptr<tStatement>& stm);
    bool ParseFor(std::unique_ptr<tStatement>& stm);
    bool ParseWhile(std::unique_ptr<tStatement>& stm);
    bool ParseRepeat(std::unique_ptr<tStatement>& stm);
    bool ParseCase(std::unique_ptr<tStatement>& stm);
    bool ParseWhenTests(std::unique_ptr<tRange>& tests);
    bool ParseReturn(std::unique_ptr<tStatement>& stm);
    // After "then", "else" or "do": a block up to its end word when a line end or comment
    // follows, otherwise one statement on the same line. blok tells which it was.
    bool ParseGren(std::unique_ptr<tStatement>& chain, bool& blok);
    // After "if" or "while": the condition, the word ord (its error ordFejl when it is missing)
    // and the branch after it.
    bool ParseBetingetGren(tKeyw_Nr ord, tKlE_nr ordFejl, std::unique_ptr<tBoolExpr>& test,
                           std::unique_ptr<tStatement>& gren, bool& blok);
    // After a branch read as a block: its end word must follow and is passed (false when it
    // does not). A one-line branch has none.
    bool GrenSlutOk(bool blok, tKeyw_Nr slutOrd);

    // ---- Simple statements and definitions (simpleparse.cpp) ----
    bool ParsePause(std::unique_ptr<tStatement>& stm);
    bool ParseUpdaterate(std::unique_ptr<tStatement>& stm);
    bool ParseShowvalue(std::unique_ptr<tStatement>& stm);
    bool ParseFuncProc(bool isFunc);

    // ---- Models, integration and drawing (modelparse.cpp, drawparse.cpp) ----
    // singlevalue is read in singlevalue.cpp. Inside a model, ParseIdentStm hands a name
    // followed by "'" to ParseModelLigning.
    // model m ... endmodel: stm is the marker that owns the model where it was declared.
    bool ParseModel(std::unique_ptr<tStatement>& stm);
    // y' := e or y1', y2' := e1, e2 inside a model, the current token being the first "'";
    // sted is where the statement begins.
    bool ParseModelLigning(const QString& name, tSymSted sted, std::unique_ptr<tStatement>& stm);
    bool ParseIntegrate(std::unique_ptr<tStatement>& stm);
    bool ParseIntMethod(std::unique_ptr<tStatement>& stm);
    bool ParseMetodeStm(std::unique_ptr<tStatement>& stm);
    // "(t, dt)" of integrate and of the inline models: the independent variable and the step.
    bool ParseTidOgSkridt(top_Loekk*& tvar, Word& tnr, std::unique_ptr<top_KLFormell>& dt);
    bool ParseSinglevalue(std::unique_ptr<tStatement>& stm);
    bool ParseDraw(tKeyw_Nr kw, std::unique_ptr<tStatement>& stm);
    bool ParseSelectWindow(Word lnr, std::unique_ptr<tStatement>& stm);
    bool ParsePolyLine(Word lnr, std::unique_ptr<tStatement>& stm);
    // The current token is a colour name: c := its number 0 .. 15.
    bool GetFarveOk(Word& c);
    // The current token is stretched to the end of the argument that starts at it.
    bool AcceptSearchParamOK();
    std::unique_ptr<tModelList> FModelList;  // the declared models, in order (see tModelDef)

    tKlokkeHost* FHost;

    // ---- Lexer state ----
    bool FSymKLAkt = true;       // reads the set-up program (true) or the loop program
    Word FSymLnrMax = 0;         // lines of the program text being read
    Word FSymLnr = 0;            // line being read, from 0
    int FSymPtr = 0;             // 1-based position of the current token in that line
    int FSymLen = 0;             // length of the current token
    tSymtyp FsymTyp = Sym_NewLine;
    tSymParam FsymParam;
    QString FSymMr;              // the line being read
    tKlE_nr FerrNr = KLe_null;   // first parse error of the current parse
    Word FErrLinje = 0;
    Word FerrPos = 0;
    int FBlokDybde = 0;          // blocks and statements being parsed, one inside the other

    // ---- Run control ----
    bool FReady = false;         // the set-up program ran without a run error since its change
    Word FLoekkNr = 0;           // loop passes started since the last set-up run
    Word FLoekkOpdNr = 0;        // loop passes completed since the last set-up run
    std::unique_ptr<tStatement> FKlarStm;
    bool FloekkParsed = false;
    std::unique_ptr<tStatement> FLoekkStm;
    int FKoerer = 0;             // runs on the stack
    bool FSletVenter = false;    // a program field closed during a run

    // ---- Declarations ----
    QString FKLLocals;           // program-level locals, names joined by ","
    QString FKLLocTyps;          // one type letter each
    Word FKlNumLocals = 0;
    top_Funkk* FKLFuncAkt = nullptr;  // definition being parsed
    QString FKLFParam;           // its parameters and then locals
    QString FKLFtyps;
    Word FKLNumFParam = 0;
    std::unique_ptr<tKLList> FKLVars;
    // The entries of FKLVars in order, as the updates after every pass walk them (KLVarer).
    std::vector<top_Loekk*> FKLVarKopi;
    const tKLList* FKLVarKopiAf = nullptr;  // the list they were copied from
    // IntetAtMelde found every variable of the copy plain and without readers when the edge
    // lists stood at KantAendringer = FVarerStilleVed: while the count stands still and the copy
    // is the same, they still are (a kind of object never changes, and a reader comes and goes
    // only with an edge).
    bool FVarerStille = false;
    std::uint64_t FVarerStilleVed = 0;
    std::unique_ptr<tKLFuncList> FKLFuncList;
    std::unique_ptr<tKLFuncList> FKLProcList;
    std::unique_ptr<tKLColfList> FKLColfList;
    std::unique_ptr<tKlSjlList> FKLSjlList;
    tModel* FaktModel = nullptr;  // the model being parsed, none outside a model
    std::unique_ptr<tStackArr> FLocStak;  // the shared stack of the program-level locals

    // ---- Pause ----
    QTimer FTimerPause;          // 10 ms ticks while a pause statement waits
    Int64 FTimeCount = 0;        // ticks left
    bool FKLPause = false;       // a pause is waiting
};
