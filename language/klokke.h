#pragma once

// The program runner: the one object that parses and runs the set-up program ("Klargør") and the
// loop program ("Kør"), stops on request and keeps the registry of what the programs declare. The
// main window owns it (its FKlarLokke) and reaches the window through tKlokkeHost.
//
// This is the interface the window relies on. The parser and the statement chains are not part of
// it yet: until they are, both programs run as empty programs (nothing is parsed, nothing runs),
// so "Klargør" ends with "Klargjort", "Kør" runs no pass and the name lookups find nothing. The
// run-control state (ready, loop parsed, pass counters, stop flag) and the button protocol are
// already the runner's own.

#include <QObject>
#include <QString>

#include "engine/basetypes.h"

class tQe3Memo;
class top_Loekk;
class Top_LoekkSjl;
class top_Funkk;

// What the runner calls in the main window.
class tKlokkeHost {
public:
    virtual ~tKlokkeHost() = default;
    // The program fields; nullptr when the document has none.
    virtual tQe3Memo* KlarFelt() const = 0;
    virtual tQe3Memo* LokkeFelt() const = 0;
    // The run buttons (Stop enabled means a loop is running).
    virtual void ToggleStop(bool onoff) = 0;
    virtual void ToggleReady(bool onOff) = 0;
    virtual void ToggleRun(bool onOff) = 0;
    virtual void TestRunReady() = 0;
    // The third status field: a text in red, or a compile error by number (0 clears it).
    virtual void SetFejlText(const QString& s) = 0;
    virtual void SetFejlNr(Word errnr) = 0;
    // Let the event loop run once, and serve the repaints postponed during a pass.
    virtual void DoProcessMessages() = 0;
    virtual Word PaintWaitingTicks() const = 0;
    virtual void ServePaintQueue() = 0;
};

class top_Klokke : public QObject {
    Q_OBJECT

public:
    top_Klokke(tKlokkeHost* host, QObject* owner);
    ~top_Klokke() override;

    // Klargør: parse and run the set-up program.
    void RunReady();
    // Kør: run the loop program pass after pass, preparing first when needed.
    void RunLoekke();
    // Request the running loop to stop; it sees the request when it next gets control back.
    void StopLoekken();
    // Free everything the programs declared and reset the run state; called when the set-up or
    // loop program field is closed.
    void SletAlt();

    // The buttons in one call: Run, Ready, Stop in this order.
    void SetStatus(bool klar, bool stop, bool run);

    bool Ready() const { return FReady; }
    bool LoekkParsed() const { return FloekkParsed; }
    bool StopRequested() const { return FStop; }
    Word LoekkNr() const { return FLoekkNr; }
    Word LoekkOpdNr() const { return FLoekkOpdNr; }

    // Lookups of what the programs declare (nothing yet: no parser).
    top_Loekk* FindKL(const QString& name) const;
    Top_LoekkSjl* FindKLSjl(const QString& name) const;
    top_Funkk* FindKlFunc(const QString& name) const;
    top_Funkk* FindKlProc(const QString& name) const;
    Word NumKLs() const { return 0; }
    Word NumFuncs() const { return 0; }
    Word NumProcs() const { return 0; }
    Word NumKlSjl() const { return 0; }
    QString GetKLNavn(Word i) const;
    QString GetKLSjlNavn(Word i) const;
    QString GetKlFuncNavnEx(Word i) const;
    QString GetKLProcNavnEx(Word i) const;

    // The runner's status text table: 1 "Klargjort".
    static QString StatusTekst(Word n);

private:
    bool ProgramsChanged() const;
    void ResetRunState();

    tKlokkeHost* FHost;
    bool FReady = false;        // the set-up program ran without error since its last change
    bool FloekkParsed = false;  // the loop program has been parsed
    bool FStop = false;         // stop requested
    Word FLoekkNr = 0;          // loop passes started since the last set-up run
    Word FLoekkOpdNr = 0;       // loop passes completed since the last set-up run
};
