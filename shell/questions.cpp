/*
 * Supplies whichever object answers the shell's modal questions, by default one that builds a
 * fresh dialog per question. Spoergsmaal looks the object up at each call, so a replacement takes
 * effect from the next call.
 */
#include "shell/questions.h"

#include "shell/askok.h"
#include "shell/canclose.h"
#include "shell/showvalue.h"

namespace {

// The real dialogs, each created, run modally and freed.
class tDialogSpoergsmaal : public tSpoergsmaal {
public:
    bool AskOk(QWidget* owner, const QString& quest) override
    {
        TFAskOk dlg(owner);
        dlg.SetQuest(quest);
        return dlg.exec() == QDialog::Accepted;
    }

    tGemSvar AskGem(QWidget* owner, const QString& quest) override
    {
        TDCanClose dlg(owner);
        dlg.SetQuest(quest);
        // The result of exec is not used, since the three-way answer comes from Svar.
        dlg.exec();
        return dlg.Svar();
    }

    bool ShowValue(QWidget* owner, const QString& position, const QString& udtryk) override
    {
        TDShowValue dlg(owner);
        dlg.SetPosition(position);
        dlg.SetUdtryk(udtryk);
        dlg.exec();
        return dlg.Fortsaet();
    }
};

tDialogSpoergsmaal Dialoger;
// Not owned here: an installed object must outlive its use, until another or nullptr replaces it.
tSpoergsmaal* Installeret = nullptr;

}  // namespace

tSpoergsmaal& Spoergsmaal()
{
    return Installeret ? *Installeret : Dialoger;
}

tSpoergsmaal* SetSpoergsmaal(tSpoergsmaal* q)
{
    tSpoergsmaal* old = Installeret;
    Installeret = q;
    return old;
}
