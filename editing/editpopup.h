#pragma once

// The one edit popup menu of the main window ("Klip", "Kopier", "Sæt ind", "Slet", "Vælg alt",
// "Rediger+"), shared by the program and note fields, the tables' cell editors and the dialogs'
// edit boxes. The edit control that gets the focus (or is right-clicked) makes itself the menu's
// client; the six items then act on that control and are enabled for its state.

#include <QMenu>
#include <QPointer>

class QAction;

// What the shared menu needs of the control it serves.
class tEditPopupClient {
public:
    virtual ~tEditPopupClient() = default;
    virtual bool PopupHarMarkering() const = 0;  // text is selected
    virtual bool PopupHarTekst() const = 0;      // the control holds text
    virtual void PopupKlip() = 0;
    virtual void PopupKopier() = 0;
    virtual void PopupSaetInd() = 0;
    virtual void PopupSlet() = 0;
    virtual void PopupVaelgAlt() = 0;
    virtual void PopupRedigerPlus() = 0;
};

class tEditPopup : public QMenu {
    Q_OBJECT

public:
    explicit tEditPopup(QWidget* parent = nullptr);

    // Makes control (a widget that is also the client) the one the items act on, and enables
    // the items for its state: cut, copy and delete with a selection, paste when the clipboard
    // holds text, select all when there is text, Rediger+ always.
    void Prepare(QWidget* control, tEditPopupClient* client);
    QWidget* Control() const { return FControl; }

    QAction* MIKlip;
    QAction* MIKopier;
    QAction* MIIns;
    QAction* MISlet;
    QAction* MIVlgAlt;
    QAction* MIredex;

private:
    tEditPopupClient* LiveClient() const;

    QPointer<QWidget> FControl;
    tEditPopupClient* FClient = nullptr;
};

// The shared menu in use (the main window installs its own), nullptr while there is none.
tEditPopup* SharedEditPopup();
void SetSharedEditPopup(tEditPopup* menu);

// The clipboard holds text: enables the Paste items of the edit popup, the tables' popups and
// the graph dialogs' popups (the one test of it; the tables' clipboard text is tables/cliptext).
bool ClipHarData();
// The clipboard's text; empty when it holds none (nothing at all, or only a picture). The edit
// fields paste through it rather than through the widgets' own paste, which takes the
// clipboard's data as given: with no owner of the clipboard on X11 that data is not there.
QString ClipTekst();
