/*
 * Builds the shared edit menu and routes its actions to the client given to Prepare last. Prepare
 * stores the control and client and sets the enabled states, so it must run again when the
 * selection, text or clipboard has changed. LiveClient guards each action against a control that
 * has since been destroyed.
 */
#include "editing/editpopup.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// Becomes null by itself when the menu is destroyed; it does not own the menu.
QPointer<tEditPopup> Shared;
}

tEditPopup* SharedEditPopup()
{
    return Shared.data();
}

void SetSharedEditPopup(tEditPopup* menu)
{
    Shared = menu;
}

bool ClipHarData()
{
    return !ClipTekst().isEmpty();
}

QString ClipTekst()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Both a missing data object and data without text give an empty string.
    return data != nullptr && data->hasText() ? data->text() : QString();
}

tEditPopup::tEditPopup(QWidget* parent)
    : QMenu(parent)
{
    MIKlip = addAction(QStringLiteral("Klip"));
    MIKopier = addAction(QStringLiteral("Kopier"));
    MIIns = addAction(QStringLiteral("Sæt ind"));
    MISlet = addAction(QStringLiteral("Slet"));
    MIVlgAlt = addAction(QStringLiteral("Vælg alt"));
    MIredex = addAction(QStringLiteral("Rediger+"));
    // The items act on whichever control prepared the menu last, if it still exists.
    connect(MIKlip, &QAction::triggered, this, [this] {
        if (auto* c = LiveClient())
            c->PopupKlip();
    });
    connect(MIKopier, &QAction::triggered, this, [this] {
        if (auto* c = LiveClient())
            c->PopupKopier();
    });
    connect(MIIns, &QAction::triggered, this, [this] {
        if (auto* c = LiveClient())
            c->PopupSaetInd();
    });
    connect(MISlet, &QAction::triggered, this, [this] {
        if (auto* c = LiveClient())
            c->PopupSlet();
    });
    connect(MIVlgAlt, &QAction::triggered, this, [this] {
        if (auto* c = LiveClient())
            c->PopupVaelgAlt();
    });
    connect(MIredex, &QAction::triggered, this, [this] {
        if (auto* c = LiveClient())
            c->PopupRedigerPlus();
    });
}

tEditPopupClient* tEditPopup::LiveClient() const
{
    // FClient is a plain pointer, so the QPointer to the control answers for both; they must
    // therefore be the same object.
    return FControl ? FClient : nullptr;
}

void tEditPopup::Prepare(QWidget* control, tEditPopupClient* client)
{
    FControl = control;
    FClient = client;
    const bool sel = client && client->PopupHarMarkering();
    MIKlip->setEnabled(sel);
    MIKopier->setEnabled(sel);
    MISlet->setEnabled(sel);
    MIIns->setEnabled(client && ClipHarData());
    MIVlgAlt->setEnabled(client && client->PopupHarTekst());
    MIredex->setEnabled(client != nullptr);
}
