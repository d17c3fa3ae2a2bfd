/*
 * Builds the axes dialog in code and moves settings between its controls and plain records. The
 * caller fills it with SetAkseOpl and SetAndet, shows it, and reads it back with GetAkseOpl and
 * GetAndet; result 1 means OK and 2 cancelled. Both axes share the same code through a bundle of
 * control pointers, chosen by Kontroller. The expression and unit boxes report focus by a signal,
 * which keeps MyEdit on the one last used.
 */
#include "graphs/dialogs/akserdialog.h"

#include "datamodel/recalcstate.h"
#include "editing/keyadapter.h"
#include "graphs/dialogs/dialogetiket.h"
#include "editing/uniteditdialog.h"

#include <QCheckBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// Read when the dialog is first shown, so a caller must set it before that.
tAkseStartFelt AkseStartFelt = tAkseStartFelt::da_fgx1;

// ============================== The edit boxes ==============================

tAkseEdit::tAkseEdit(tGruppe aGruppe, QWidget* parent) : tSpecLineEdit(parent), FGruppe(aGruppe) {}

// The editors work on a copy of the text, and the box's group decides which one opens.
void tAkseEdit::UdvidetRedigering(int caret)
{
    QString s = text();
    if (FGruppe == ag_enhed)
        EditEnhed(s, caret);
    else
        ShowEditHelp(s, caret);
    // Setting an unchanged text is avoided because it would still move the caret and clear the
    // undo history of the line edit.
    if (s != text())
        setText(s);
    setFocus(Qt::OtherFocusReason);
}

void tAkseEdit::keyPressEvent(QKeyEvent* e)
{
    tKeyRecord k;
    // The shortcut is tested before the base class sees the key, and accepting the event keeps it
    // from travelling on to the dialog. The editor opens at the current caret, whereas
    // PopupRedigerPlus starts at 0.
    if (KeyRecordOf(*e, k) && k.Key == VKey::Letter('E') && IsCmdShift(k.Shift)) {
        e->accept();
        UdvidetRedigering(text().isEmpty() ? 0 : cursorPosition());
        return;
    }
    tSpecLineEdit::keyPressEvent(e);
}

void tAkseEdit::focusInEvent(QFocusEvent* e)
{
    // The base class finishes its own focus handling before listeners hear of the change.
    tSpecLineEdit::focusInEvent(e);
    emit FaarFokus(this);
}

// ============================== The dialog ==============================

namespace {

QCheckBox* Afkryds(const QString& tekst, QWidget* parent, QPoint pos)
{
    auto* c = new QCheckBox(tekst, parent);
    c->move(pos);
    // Only the position is given; the size follows from the caption, whose length varies.
    c->adjustSize();
    return c;
}

// A template so that a tAkseEdit and a plain QLineEdit both come back as their own type, letting
// creation and placement stand in one expression.
template <class E>
E* Felt(E* e, QRect r, bool hoejre)
{
    e->setGeometry(r);
    if (hoejre)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

}  // namespace

TFDAkser::TFDAkser(QWidget* aOwner) : QDialog(aOwner)
{
    setObjectName(QStringLiteral("FDAkser"));
    setWindowTitle(QStringLiteral("Koordinatakser"));
    setFixedSize(549, 519);
    TabControl1 = new QTabWidget(this);
    TabControl1->setGeometry(8, 24, 529, 433);
    // The pages are made without a parent, and addTab hands them to the tab widget. All controls
    // thus descend from the dialog and are deleted with it.
    TabItemAkser = new QWidget;
    TabItemTekster = new QWidget;
    TabControl1->addTab(TabItemAkser, QStringLiteral("Akser"));
    TabControl1->addTab(TabItemTekster, QStringLiteral("Tekster"));

    // Temporary bundles that carry the controls from BygAkse to the named members. BygAkse leaves
    // Tekst nil, because the captions are on the other page.
    tAkseKontroller x{};
    tAkseKontroller y{};
    BygAkse(TabItemAkser, QPoint(8, 16), true, x);
    BygAkse(TabItemAkser, QPoint(264, 16), false, y);
    Editx1 = x.Fra;
    Editx2 = x.Til;
    EditxEnhed = x.Enhed;
    CBxLog = x.Log;
    CBxGitter = x.Gitter;
    CBxAksetal = x.Aksetal;
    CBxSmDel = x.SmDel;
    CBXnulAuto = x.NulAuto;
    // The line of the horizontal axis is placed by a y value, so the controls named after y here
    // belong to the x bundle, and those named after x to the y bundle below.
    CBVandrety = x.VisAkseVed;
    EditVandrety = x.AkseVed;
    Edity1 = y.Fra;
    Edity2 = y.Til;
    EdityEnhed = y.Enhed;
    CByLog = y.Log;
    CByGitter = y.Gitter;
    CByAksetal = y.Aksetal;
    CBysmDel = y.SmDel;
    CBYNulAuto = y.NulAuto;
    CBLodretx = y.VisAkseVed;
    EditLodretx = y.AkseVed;
    auto* panel4 = new QWidget(TabItemAkser);
    panel4->setGeometry(8, 340, 505, 40);
    CBSkalatro = Afkryds(QStringLiteral("Skalatro inddeling (lige store enheder på akserne)"), panel4, QPoint(8, 10));

    auto* panel3 = new QWidget(TabItemTekster);
    panel3->setGeometry(8, 16, 505, 160);
    DialogEtiket(QStringLiteral("Titel"), panel3, QPoint(8, 20));
    EditGrfTitel = Felt(new tAkseEdit(tAkseEdit::ag_udtryk, panel3), QRect(80, 16, 400, 24), false);
    // The texts set on this page are only initial ones; SetAndet and SetAkseOpl replace them.
    EditGrfTitel->setText(QStringLiteral("En graf"));
    DialogEtiket(QStringLiteral("1. akse"), panel3, QPoint(8, 60));
    EditAkse1Tekst = Felt(new tAkseEdit(tAkseEdit::ag_udtryk, panel3), QRect(80, 56, 400, 24), false);
    EditAkse1Tekst->setText(QStringLiteral("1. akse"));
    DialogEtiket(QStringLiteral("2. akse"), panel3, QPoint(8, 100));
    EditAkse2Tekst = Felt(new tAkseEdit(tAkseEdit::ag_udtryk, panel3), QRect(80, 96, 400, 24), false);
    EditAkse2Tekst->setText(QStringLiteral("2. akse"));
    x.Tekst = EditAkse1Tekst;
    y.Tekst = EditAkse2Tekst;

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(349, 474, 88, 28);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Annuller"), this);
    Button2->setGeometry(449, 474, 88, 28);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    // The result 2 is neither QDialog::Accepted (1) nor QDialog::Rejected (0), so callers must
    // compare with 1 and not merely test for nonzero.
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });

    // The two boxes for the position of an axis line are plain QLineEdits without this signal, so
    // MyEdit keeps its former value while one of them has the focus.
    for (tAkseEdit* e : {Editx1, Editx2, EditxEnhed, Edity1, Edity2, EdityEnhed, EditGrfTitel, EditAkse1Tekst,
                         EditAkse2Tekst})
        connect(e, &tAkseEdit::FaarFokus, this, [this](tAkseEdit* ed) { MyEdit = ed; });
}

// Coordinates are relative to the panel, so one set of numbers serves both axes and pos alone
// moves the whole group. Panels 249 wide at 8 and 264 leave 7 pixels between them.
void TFDAkser::BygAkse(QWidget* side, QPoint pos, bool vandret, tAkseKontroller& k)
{
    auto* panel = new QWidget(side);
    panel->setGeometry(QRect(pos, QSize(249, 316)));
    DialogEtiket(vandret ? QStringLiteral("Vandret akse") : QStringLiteral("Lodret akse"), panel, QPoint(8, 8), true);
    DialogEtiket(QStringLiteral("Fra"), panel, QPoint(8, 44));
    k.Fra = Felt(new tAkseEdit(tAkseEdit::ag_udtryk, panel), QRect(64, 40, 168, 24), true);
    DialogEtiket(QStringLiteral("Til"), panel, QPoint(8, 76));
    k.Til = Felt(new tAkseEdit(tAkseEdit::ag_udtryk, panel), QRect(64, 72, 168, 24), true);
    DialogEtiket(QStringLiteral("Enhed"), panel, QPoint(8, 108));
    // The group ag_enhed makes the extended editor of this box the unit dialog.
    k.Enhed = Felt(new tAkseEdit(tAkseEdit::ag_enhed, panel), QRect(64, 104, 168, 24), true);
    k.Log = Afkryds(QStringLiteral("Logaritmisk"), panel, QPoint(8, 144));
    k.Gitter = Afkryds(QStringLiteral("Gitter"), panel, QPoint(8, 170));
    k.Aksetal = Afkryds(QStringLiteral("Tal på aksen"), panel, QPoint(8, 196));
    k.SmDel = Afkryds(QStringLiteral("Små delstrejer"), panel, QPoint(8, 222));
    k.NulAuto = Afkryds(vandret ? QStringLiteral("x=0 med ved autoskalering") : QStringLiteral("y=0 med ved autoskalering"),
                        panel, QPoint(8, 248));
    k.VisAkseVed = Afkryds(vandret ? QStringLiteral("Vandret akse ved y = ") : QStringLiteral("Lodret akse ved x = "),
                           panel, QPoint(8, 282));
    k.AkseVed = Felt(new QLineEdit(panel), QRect(168, 280, 64, 24), true);
}

TFDAkser::tAkseKontroller TFDAkser::Kontroller(bool Vandret) const
{
    // The order must follow the declaration of tAkseKontroller exactly. Six neighbouring members
    // are all QCheckBox pointers, so two swapped ones would compile and silently exchange their
    // settings.
    if (Vandret)
        return {Editx1, Editx2, EditxEnhed, EditVandrety, EditAkse1Tekst, CBxLog, CBxSmDel, CBxGitter, CBxAksetal,
                CBXnulAuto, CBVandrety};
    return {Edity1, Edity2, EdityEnhed, EditLodretx, EditAkse2Tekst, CByLog, CBysmDel, CByGitter, CByAksetal,
            CBYNulAuto, CBLodretx};
}

// Counterpart of GetAkseOpl: a setting added to tAkseDialogFelter needs a line in both, or it is
// lost on the way through the dialog.
void TFDAkser::SetAkseOpl(bool Vandret, const tAkseDialogFelter& f)
{
    const tAkseKontroller k = Kontroller(Vandret);
    k.Fra->setText(f.MR1);
    k.Til->setText(f.MR2);
    k.Enhed->setText(f.MREnhed);
    k.AkseVed->setText(f.MRAkseVed);
    k.Tekst->setText(f.MRTekst);
    k.Log->setChecked(f.Vislog);
    k.SmDel->setChecked(f.VisTick);
    k.Gitter->setChecked(f.VisGitter);
    k.Aksetal->setChecked(f.Vistal);
    k.NulAuto->setChecked(f.AutoMed0);
    k.VisAkseVed->setChecked(f.VisAkseVed);
}

// Texts are returned exactly as typed, empty or malformed ones included; nothing is evaluated
// here.
tAkseDialogFelter TFDAkser::GetAkseOpl(bool Vandret) const
{
    const tAkseKontroller k = Kontroller(Vandret);
    tAkseDialogFelter f;
    f.MR1 = k.Fra->text();
    f.MR2 = k.Til->text();
    f.MREnhed = k.Enhed->text();
    f.MRAkseVed = k.AkseVed->text();
    f.MRTekst = k.Tekst->text();
    f.Vislog = k.Log->isChecked();
    f.VisTick = k.SmDel->isChecked();
    f.VisGitter = k.Gitter->isChecked();
    f.Vistal = k.Aksetal->isChecked();
    f.AutoMed0 = k.NulAuto->isChecked();
    f.VisAkseVed = k.VisAkseVed->isChecked();
    return f;
}

void TFDAkser::SetAndet(bool skalatro, const QString& MRTitel)
{
    CBSkalatro->setChecked(skalatro);
    EditGrfTitel->setText(MRTitel);
}

void TFDAkser::GetAndet(bool& Skalatro, QString& MRtitel) const
{
    Skalatro = CBSkalatro->isChecked();
    MRtitel = EditGrfTitel->text();
}

void TFDAkser::reject()
{
    // The base version would end with 0; going through done directly gives every way of cancelling
    // the same result.
    done(2);
}

void TFDAkser::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The start field is chosen at the first showing only, and not if a box has already had the
    // focus. Showing the dialog again leaves the user's place alone.
    if (!FStartet && MyEdit == nullptr)
        VaelgStartFelt();
    FStartet = true;
}

void TFDAkser::VaelgStartFelt()
{
    // Also the choice for a value outside the enumeration, so felt is never nil.
    tAkseEdit* felt = Editx1;
    switch (AkseStartFelt) {
    case tAkseStartFelt::da_fgx1:
        felt = Editx1;
        break;
    case tAkseStartFelt::da_fgx2:
        felt = Editx2;
        break;
    case tAkseStartFelt::da_fgx3:
        felt = Edity1;
        break;
    case tAkseStartFelt::da_fgx4:
        felt = Edity2;
        break;
    case tAkseStartFelt::da_titel:
        felt = EditGrfTitel;
        break;
    case tAkseStartFelt::da_xtxt:
        felt = EditAkse1Tekst;
        break;
    case tAkseStartFelt::da_ytxt:
        felt = EditAkse2Tekst;
        break;
    }
    const bool tekster = felt == EditGrfTitel || felt == EditAkse1Tekst || felt == EditAkse2Tekst;
    // The page has to be brought forward first, since a box on a hidden page cannot take the
    // focus. For da_ytxt, felt is EditAkse2Tekst, so the text page opens and then the box is
    // focused, which also sets MyEdit.
    TabControl1->setCurrentWidget(tekster ? TabItemTekster : TabItemAkser);
    felt->setFocus(Qt::OtherFocusReason);
}
