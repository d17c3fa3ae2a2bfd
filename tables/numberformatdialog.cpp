/*
 * Edits a number format through controls that are loaded from the format word and then write it
 * anew at each change. Showing the dialog loads the controls with First set, which holds back
 * their signals; once it is cleared, each change rebuilds FTF and redraws the examples from it, so
 * examples and result agree. The step index takes a separate path: the two arrow buttons change
 * FSV directly. EditTalformat wraps this in copies, so the caller's values change only after OK.
 */
#include "tables/numberformatdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/text/numberformat.h"
#include "engine/text/numbertext.h"
#include "tables/tabledialogparts.h"

namespace {

// The width in characters the examples are written within.
constexpr Integer EksempelBredde = 18;

QSpinBox* NySpinBox(QWidget* parent, int min, int max, int value)
{
    auto* sb = new QSpinBox(parent);
    sb->setRange(min, max);
    sb->setValue(value);
    return sb;
}

}  // namespace

// The start values are set before the signals are connected, and First is still true, so building
// the dialog leaves FTF alone.
TDTalformat::TDTalformat(QWidget* owner)
    : QDialog(owner, FastDialog())
{
    setWindowTitle(QStringLiteral("Talformat"));

    GroupBox1 = new QGroupBox(QStringLiteral("Ciffer format"), this);
    RBBetCif = new QRadioButton(QStringLiteral("Betydende cifre"), GroupBox1);
    SBBetCif = NySpinBox(GroupBox1, 1, 13, 4);
    RBDec = new QRadioButton(QStringLiteral("Decimaler"), GroupBox1);
    SBDec = NySpinBox(GroupBox1, 0, 13, 3);
    CBNul = new QCheckBox(QStringLiteral("Nuller bortkastes"), GroupBox1);
    RBBetCif->setChecked(true);

    GroupBox2 = new QGroupBox(QStringLiteral("Tipotens format"), this);
    RBAuto = new QRadioButton(QStringLiteral("Automatisk (normal)"), GroupBox2);
    RBSci = new QRadioButton(QStringLiteral("Scientific"), GroupBox2);
    RBEng = new QRadioButton(QStringLiteral("Engeneering"), GroupBox2);
    RBAuto->setChecked(true);

    Label1 = new QLabel(QStringLiteral("Stepværdi"), this);
    BStepNed = new QPushButton(QStringLiteral("<"), this);
    BStepUp = new QPushButton(QStringLiteral(">"), this);
    LabelStep = new QLabel(QStringLiteral(" step"), this);
    for (QPushButton* b : {BStepNed, BStepUp}) {
        // An auto-default button would take Enter while it has the focus; this leaves Enter to OK.
        b->setAutoDefault(false);
        b->setFixedWidth(32);
    }
    // Keeps the right arrow in place while step texts of different lengths, up to this width, come
    // and go.
    LabelStep->setMinimumWidth(80);
    LabelStep->setAlignment(Qt::AlignCenter);

    GroupBox3 = new QGroupBox(QStringLiteral("Eksempler"), this);
    Label2 = new QLabel(GroupBox3);
    Label3 = new QLabel(GroupBox3);
    Label4 = new QLabel(GroupBox3);

    Button3 = new QPushButton(QStringLiteral("OK"), this);
    Button4 = new QPushButton(QStringLiteral("Annuler"), this);
    Button3->setDefault(true);
    Button4->setAutoDefault(false);

    // Each group box is one group of radio buttons.
    FCifferGruppe = new QButtonGroup(this);
    FCifferGruppe->addButton(RBBetCif);
    FCifferGruppe->addButton(RBDec);
    FPotensGruppe = new QButtonGroup(this);
    for (QRadioButton* rb : {RBAuto, RBSci, RBEng})
        FPotensGruppe->addButton(rb);

    auto* cifre = new QGridLayout(GroupBox1);
    cifre->addWidget(RBBetCif, 0, 0);
    cifre->addWidget(SBBetCif, 0, 1);
    cifre->addWidget(RBDec, 1, 0);
    cifre->addWidget(SBDec, 1, 1);
    cifre->addWidget(CBNul, 2, 0, 1, 2);
    auto* potens = new QVBoxLayout(GroupBox2);
    for (QRadioButton* rb : {RBAuto, RBSci, RBEng})
        potens->addWidget(rb);
    auto* eksempler = new QVBoxLayout(GroupBox3);
    for (QLabel* l : {Label2, Label3, Label4})
        eksempler->addWidget(l);

    auto* grupper = new QHBoxLayout;
    grupper->addWidget(GroupBox1);
    grupper->addWidget(GroupBox2);
    auto* step = new QHBoxLayout;
    step->addWidget(Label1);
    step->addWidget(BStepNed);
    step->addWidget(LabelStep);
    step->addWidget(BStepUp);
    step->addStretch(1);
    auto* alt = new QVBoxLayout(this);
    alt->addLayout(grupper);
    alt->addLayout(step);
    alt->addWidget(GroupBox3);
    alt->addLayout(KnapRaekke(Button3, Button4));
    // The dialog follows the size its contents ask for and cannot be resized by the user.
    alt->setSizeConstraint(QLayout::SetFixedSize);

    // Changing a count chooses the mode it belongs to.
    connect(SBBetCif, &QSpinBox::valueChanged, this, [this] {
        // If the mode was already chosen this emits nothing, so the examples need the call that
        // follows.
        RBBetCif->setChecked(true);
        VisEksempler();
    });
    connect(SBDec, &QSpinBox::valueChanged, this, [this] {
        RBDec->setChecked(true);
        VisEksempler();
    });
    connect(CBNul, &QCheckBox::toggled, this, [this] { VisEksempler(); });
    // A switch toggles two buttons, the old one off and the new one on, so the examples are
    // written twice; the last pass sees the final choice.
    for (QRadioButton* rb : {RBBetCif, RBDec, RBAuto, RBSci, RBEng})
        connect(rb, &QRadioButton::toggled, this, [this] { VisEksempler(); });
    connect(BStepNed, &QPushButton::clicked, this, &TDTalformat::BStepNedClick);
    connect(BStepUp, &QPushButton::clicked, this, &TDTalformat::BStepUpClick);
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
}

// FTF and FSV must be set before the dialog is shown, because the controls are filled here and not
// in the constructor.
void TDTalformat::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TDTalformat::FormActivate()
{
    // Without this the first control to change would rebuild FTF from half-loaded controls, and
    // the tests further down would read that word instead of the caller's.
    First = true;
    if (FmtErSci(FTF))
        RBSci->setChecked(true);
    else if (FmtErEng(FTF))
        RBEng->setChecked(true);
    else
        RBAuto->setChecked(true);
    // A count the spin box cannot show (14 or 15 digits, 14 or 15 decimals) leaves it as it is.
    if (FmtCifre(FTF) >= 1 && FmtCifre(FTF) <= 13)
        SBBetCif->setValue(FmtCifre(FTF));
    if (FmtDecimaler(FTF) <= 13)
        SBDec->setValue(FmtDecimaler(FTF));
    // The spin boxes above check their own mode as they change; the word decides it last.
    if (FmtErDec(FTF))
        RBDec->setChecked(true);
    else
        RBBetCif->setChecked(true);
    CBNul->setChecked(FmtNulBort(FTF));
    // Must come before VisEksempler, which otherwise returns at once. That call also rebuilds FTF,
    // so from here on the word holds what the controls show.
    First = false;
    VisEksempler();
    VisStep();
}

void TDTalformat::LaesFormat()
{
    int style = 0;
    if (RBAuto->isChecked())
        style = 0;
    else if (RBSci->isChecked())
        style = FmtBitSci;
    else if (RBEng->isChecked())
        style = FmtBitEng;
    // Both counts are passed whichever mode is chosen; the flag from RBDec tells which one
    // applies.
    MakeNumFormat(FTF, SBBetCif->value(), SBDec->value(), style, RBDec->isChecked(),
                  CBNul->isChecked());
}

void TDTalformat::VisEksempler()
{
    if (First)
        return;
    // Has to run first, since the examples are formatted with FTF.
    LaesFormat();
    QLabel* const labels[3] = {Label2, Label3, Label4};
    for (int i = 0; i < 3; ++i)
        labels[i]->setText(TalTilTekst(FTF, EksempelBredde, Eksempel[i]));
}

void TDTalformat::VisStep()
{
    LabelStep->setText(StepTekst(FSV));
}

void TDTalformat::BStepNedClick()
{
    // Same as FSV > StepIndeksMin: from -299 the index still goes to -300, and there it stays.
    if (FSV >= StepIndeksMin + 1) {
        --FSV;
        VisStep();
    }
}

void TDTalformat::BStepUpClick()
{
    if (FSV < StepIndeksMax) {
        ++FSV;
        VisStep();
    }
}

bool EditTalformat(QWidget* owner, Word& fmt, Integer& step)
{
    // The dialog works on its own copies because FTF is rewritten as soon as it is shown; after a
    // cancel the caller's fmt and step are untouched.
    TDTalformat dlg(owner);
    dlg.FTF = fmt;
    dlg.FSV = step;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    fmt = dlg.FTF;
    step = dlg.FSV;
    return true;
}
