/*
 * Builds and runs a modal dialog in which a unit expression is typed or put together from two
 * lists. EditEnhed loads text and caret, runs the dialog and copies both back on OK. Clicks and
 * keys in a list end in IndsaetSymbol, which edits the text at the caret and selection last noted
 * by HuskMarkering, because the edit box has usually lost the focus by then. Every text change
 * recomputes the factor through Edit1Change. The event filter keeps the noted selection and the
 * highlighted rows in step with the focus.
 */
#include "editing/uniteditdialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/text/numbertext.h"
#include "engine/text/units.h"
#include "editing/speclineedit.h"

namespace {

// One row of the prefix list. faktor is display text; the calculation in Edit1Change works on the
// expression alone and does not read it.
struct tPraefiks {
    const char16_t* symbol;
    const char* navn;
    const char16_t* faktor;
};

constexpr tPraefiks Praefikser[15] = {
    {u"a", "atto", u"10⁻¹⁸"},  {u"f", "femto", u"10⁻¹⁵"}, {u"p", "pico", u"10⁻¹²"},
    {u"n", "nano", u"10⁻⁹"},   {u"μ", "micro", u"10⁻⁶"},  {u"m", "milli", u"10⁻³"},
    {u"c", "centi", u"0.01"},  {u"d", "deci", u"0.1"},    {u"h", "hekto", u"100"},
    {u"k", "kilo", u"1000"},   {u"M", "mega", u"10⁶"},    {u"G", "giga", u"10⁹"},
    {u"T", "tera", u"10¹²"},   {u"P", "peta", u"10¹⁵"},   {u"E", "exa", u"10¹⁸"},
};

// One row of the unit list: symbol goes into the expression, beskrivelse is shown beside it.
struct tEnhed {
    const char16_t* symbol;
    const char16_t* beskrivelse;
};

constexpr tEnhed Enheder[66] = {
    {u"kg", u"kilogram"},
    {u"g", u"gram"},
    {u"t", u"= ton "},
    {u"u", u"atommasseenhed"},
    {u"mp", u"protonmasse"},
    {u"mn", u"neutronmasse"},
    {u"me", u"elektronmasse"},
    {u"m", u"meter"},
    {u"AE", u"= AU astronomisk enhed"},
    {u"ly", u"lysår"},
    {u"pc", u"parsec"},
    {u"inch", u"tomme"},
    {u"L", u"liter"},
    {u"s", u"sekund"},
    {u"min", u"minut"},
    {u"h", u"time"},
    {u"d", u"døgn"},
    {u"yr", u"tropisk år"},
    {u"N", u"newton"},
    {u"kp", u"kilopond"},
    {u"dyn", u"dyn"},
    {u"J", u"joule"},
    {u"Ws", u"wattsekund (=J)"},
    {u"Wh", u"Watttime"},
    {u"cal", u"kalorie"},
    {u"eV", u"elektronvolt"},
    {u"W", u"watt"},
    {u"hk", u"hestekraft"},
    {u"hp", u"horsepower"},
    {u"Pa", u"pascal"},
    {u"bar", u"bar"},
    {u"atm", u"atmosfære (normal)"},
    {u"torr", u"torr = mmHg"},
    {u"mmHg", u"millimeter kviksølvsøjle"},
    {u"Hz", u"hertz"},
    {u"Bq", u"becquerel"},
    {u"C", u"coulomb"},
    {u"e", u"elementarladning"},
    {u"A", u"ampere"},
    {u"V", u"volt"},
    {u"F", u"farad"},
    {u"S", u"siemens"},
    {u"Ohm", u"ohm"},
    {u"Ω", u"ohm"},
    {u"T", u"tesla"},
    {u"H", u"henry"},
    {u"Wb", u"weber"},
    {u"Gy", u"gray"},
    {u"Sv", u"sievert"},
    {u"R", u"røntgen"},
    {u"rad", u"rad"},
    {u"rem", u"rem"},
    {u"Ci", u"curie"},
    {u"cd", u"candela"},
    {u"lm", u"lumen"},
    {u"lx", u"lux"},
    {u"kr", u"kroner"},
    {u"øre", u"øre"},
    {u"π", u"= pi"},
    {u"°", u"grader"},
    {u"'", u"minutter"},
    {u"''", u"sekunder"},
    {u"%", u"procent"},
    {u"°C", u"grad celcius"},
    {u"K", u"kelvin"},
    {u"mol", u"mol"},
};

// The bare symbol is stored apart from the visible text, so the padding and description of a row
// stay out of the expression.
constexpr int SymbolRolle = Qt::UserRole;

void TilfoejPunkt(QListWidget* list, const QString& tekst, const QString& symbol)
{
    // Giving the list as parent both appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(tekst, list);
    item->setData(SymbolRolle, symbol);
    QFont f = item->font();
    f.setPixelSize(14);  // the items keep this size whatever the style says
    item->setFont(f);
}

}  // namespace

TFDEditEnh::TFDEditEnh(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Udvidet redigering enhed"));
    setFixedSize(601, 524);

    Label1 = new QLabel(QStringLiteral("Skriv et enhedsudtryk, klik for at indsætte fra listerne nedenfor"), this);
    Edit1 = new tSpecLineEdit(this);
    Label2 = new QLabel(QStringLiteral("Enhedsfaktor:"), this);
    LenhedsFactor = new QLabel(QStringLiteral("1"), this);
    Label4 = new QLabel(QStringLiteral("Præfikser"), this);
    ListBox1 = new QListWidget(this);
    Label5 = new QLabel(QStringLiteral("Indbyggede enheder"), this);
    ListBox2 = new QListWidget(this);
    Button1 = new QPushButton(QStringLiteral("Annuller"), this);
    Button2 = new QPushButton(QStringLiteral("OK"), this);
    // Enter in the edit box confirms. Cancel loses its auto-default property, since it would
    // otherwise become the Enter button while it has the focus.
    Button2->setDefault(true);
    Button1->setAutoDefault(false);

    auto* faktor = new QHBoxLayout;
    faktor->addWidget(Label2);
    faktor->addWidget(LenhedsFactor, 1);
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(Label4);
    venstre->addWidget(ListBox1);
    auto* hoejre = new QVBoxLayout;
    hoejre->addWidget(Label5);
    hoejre->addWidget(ListBox2);
    auto* lister = new QHBoxLayout;
    lister->addLayout(venstre, 2);
    lister->addLayout(hoejre, 3);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch(1);
    knapper->addWidget(Button1);
    knapper->addWidget(Button2);
    auto* alt = new QVBoxLayout(this);
    alt->addWidget(Label1);
    alt->addWidget(Edit1);
    alt->addLayout(faktor);
    alt->addLayout(lister, 1);
    alt->addLayout(knapper);

    for (const tPraefiks& p : Praefikser) {
        const QString symbol = QString::fromUtf16(p.symbol);
        TilfoejPunkt(ListBox1,
                     symbol + QStringLiteral("    \t") + QString::fromUtf8(p.navn)
                         + QStringLiteral(" = ") + QString::fromUtf16(p.faktor),
                     symbol);
    }
    for (const tEnhed& e : Enheder) {
        const QString symbol = QString::fromUtf16(e.symbol);
        TilfoejPunkt(ListBox2, symbol + QStringLiteral(" \t") + QString::fromUtf16(e.beskrivelse),
                     symbol);
    }

    // textChanged fires when the text really differs, so an empty expression set in a fresh dialog
    // keeps the label's initial factor of 1.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    Edit1->installEventFilter(this);
    ListBox1->installEventFilter(this);
    ListBox2->installEventFilter(this);
}

QString TFDEditEnh::text() const
{
    return Edit1->text();
}

// Setting the text moves the caret to the end and drops the selection; noting that at once keeps a
// later list click from using positions in the old text.
void TFDEditEnh::setText(const QString& s)
{
    Edit1->setText(s);
    HuskMarkering();
}

int TFDEditEnh::CaretPos() const
{
    return Edit1->cursorPosition();
}

// The caret noted here is also the one the event filter restores when the box first gets the focus
// by tabbing.
void TFDEditEnh::SetCaretPos(int pos)
{
    Edit1->setCursorPosition(pos);
    HuskMarkering();
}

QString TFDEditEnh::Symbol(const QListWidgetItem* item)
{
    return item ? item->data(SymbolRolle).toString() : QString();
}

void TFDEditEnh::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFDEditEnh::Edit1Change()
{
    double f = 0;
    // f counts as a factor when the evaluation succeeds; an incomplete expression shows
    // "Udefineret" while the user is still typing.
    if (EnhedsFaktorOk(Edit1->text(), f))
        LenhedsFactor->setText(TalTilTekst(198, 15, f));
    else
        LenhedsFactor->setText(QStringLiteral("Udefineret"));
}

void TFDEditEnh::ListBox1Click()
{
    // A list can have a current row without a selected one, because ListeForlades clears the
    // selection but not the current row. Such a row must not be inserted.
    if (ListBox1->count() > 0 && ListBox1->currentItem() && ListBox1->currentItem()->isSelected())
        IndsaetSymbol(Symbol(ListBox1->currentItem()));
}

void TFDEditEnh::ListBox2Click()
{
    if (ListBox2->count() > 0 && ListBox2->currentItem() && ListBox2->currentItem()->isSelected())
        IndsaetSymbol(Symbol(ListBox2->currentItem()));
}

// Replaces the noted selection, or inserts at the noted caret. With "km/h", the h selected and "s"
// clicked, start is 3 and the length 1: the removal leaves "km/", position 3 is its end, "s" is
// appended and the caret lands at 4.
void TFDEditEnh::IndsaetSymbol(const QString& symbol)
{
    if (symbol.isEmpty())
        return;
    // While the box has the focus its live caret is newer than the noted one.
    if (Edit1->hasFocus())
        HuskMarkering();
    QString t = Edit1->text();
    // Clamping keeps the position inside the text should the note and the text have come apart.
    int pos = std::clamp(FGemtCaret, 0, int(t.size()));
    if (FGemtLaengde > 0) {
        const int start = std::clamp(FGemtStart, 0, int(t.size()));
        t.remove(start, FGemtLaengde);
        pos = start;
    }
    if (pos >= t.size())
        t += symbol;
    else
        t.insert(pos, symbol);
    Edit1->setText(t);  // the factor follows through the change handler
    Edit1->setFocus(Qt::OtherFocusReason);
    // The caret is placed after setText, which puts it at the end, and after setFocus. The new
    // position is then noted, so a second click continues behind the first symbol.
    Edit1->setCursorPosition(pos + symbol.size());
    Edit1->deselect();
    HuskMarkering();
}

void TFDEditEnh::HuskMarkering()
{
    FGemtCaret = Edit1->cursorPosition();
    // selectionStart is -1 without a selection; the length then becomes 0, which IndsaetSymbol
    // takes as a plain insertion.
    FGemtStart = Edit1->selectionStart();
    FGemtLaengde = FGemtStart >= 0 ? int(Edit1->selectedText().size()) : 0;
}

// Selects the row that was chosen when the list last lost the focus, row 0 at first, so that Enter
// or space has an item to insert straight away. The row is limited to the last one.
void TFDEditEnh::ListeGaarInd(QListWidget* list, Word& lastSelected)
{
    if (list->count() == 0)
        return;
    const int n = std::min(int(lastSelected), list->count() - 1);
    list->setCurrentRow(n);
    list->item(n)->setSelected(true);
}

// Remembers the row for the next visit and removes the highlight. Without a selected row the
// earlier memory stands.
void TFDEditEnh::ListeForlades(QListWidget* list, Word& lastSelected)
{
    if (list->count() == 0)
        return;
    if (list->currentRow() >= 0 && list->currentItem()->isSelected())
        lastSelected = static_cast<Word>(list->currentRow());
    list->clearSelection();
}

// A filter sees an event before the watched widget does, which is why the selection can still be
// read at FocusOut.
bool TFDEditEnh::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Edit1) {
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() == Qt::TabFocusReason
            && FForsteFokus) {
            // Showing the dialog tabs into the box, which selects its whole text; the caret the
            // caller gave is put back as soon as the box has taken the focus.
            FForsteFokus = false;
            // The event is delivered by hand through QObject, where event is public. The box
            // selects its text while handling it, so the caret must follow, and returning true
            // prevents a second delivery.
            static_cast<QObject*>(Edit1)->event(e);
            Edit1->setCursorPosition(FGemtCaret);
            return true;
        }
        // The edit box forgets its selection when it loses the focus; a click in a list that
        // follows must still replace it, so it is noted while the box has it.
        if (e->type() == QEvent::FocusOut || e->type() == QEvent::KeyRelease
            || e->type() == QEvent::MouseButtonRelease)
            HuskMarkering();
        return QDialog::eventFilter(watched, e);
    }
    auto* list = qobject_cast<QListWidget*>(watched);
    // Other objects, including those that are no list and give a null pointer here, pass to the
    // base class.
    if (list != ListBox1 && list != ListBox2)
        return QDialog::eventFilter(watched, e);
    Word& last = (list == ListBox1) ? LastSelected1 : LastSelected2;
    switch (e->type()) {
    case QEvent::FocusIn: ListeGaarInd(list, last); break;
    case QEvent::FocusOut: ListeForlades(list, last); break;
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->text() == QStringLiteral(" ")) {
            if (list == ListBox1)
                ListBox1Click();
            else
                ListBox2Click();
            // The key is consumed: an Enter passed on would reach the dialog's default button and
            // close it instead of inserting the symbol.
            return true;
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, e);
}

void EditEnhed(QString& s, int& caret)
{
    TFDEditEnh dlg(QApplication::activeWindow());
    // The text goes in before the caret, since setText would move a caret set earlier to the end.
    dlg.setText(s);
    dlg.SetCaretPos(caret);
    if (dlg.exec() == QDialog::Accepted) {
        s = dlg.text();
        caret = dlg.CaretPos();
    }
}
