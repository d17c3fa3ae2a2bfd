/*
 * Runs a modal editor for one line of text, in which the name list, the function tree and the
 * character grid all feed InsertText, which writes into Edit1 and gives it the focus back.
 * tEditHelpLine keeps its caret and selection across focus changes, so the insertion point
 * survives a visit to another control. The grid reports a choice by signal, while an event filter
 * turns focus changes and insert keys of the list and tree into calls on the dialog. LastExpanded
 * and LastVar remember the user's place between visits. ShowEditHelp sets the text before the
 * caret and copies both back only after OK.
 */
#include "editing/edithelpdialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "datamodel/documentservices.h"
#include "engine/text/danish.h"
#include "editing/editpopup.h"
#include "editing/keyadapter.h"
#include "editing/qe3memo.h"

namespace {

// The special characters of the grid: 23 small and 10 capital Greek letters, 7 signs, 11
// superscripts and 10 subscripts.
constexpr char16_t GitterTegn[tTegnGitter::Antal + 1] =
    u"αβγδεφηθιοκλμνπςρστωχψζ"
    u"ΓΔΦΘΞΛΠΣΩΨ"
    u"≤≥≠±∫°√"
    u"⁰¹²³⁴⁵⁶⁷⁸⁹⁻"
    u"₀₁₂₃₄₅₆₇₈₉";
// Ties the string to Antal: a literal that is too short would leave zeros at the end of the array,
// so the last character is tested as well as the terminator.
static_assert(GitterTegn[tTegnGitter::Antal] == 0 && GitterTegn[tTegnGitter::Antal - 1] == u'₉');

constexpr const char16_t* Standardfunktioner[] = {
    u"Abs(x)", u"Round(x)", u"RoundTo(x,n)", u"Int(x)", u"Sqr(x)", u"√(x)", u"Exp(x)",
    u"Ln(x)", u"Log(x)", u"Odd(x)", u"Even(x)", u"Sign(x)", u"When(b, su, fu)", u"div(a,b)",
    u"mod(a,b)", u"cos(x)", u"sin(x)", u"tan(x)", u"atan(x)", u"asin(x)", u"acos(x)",
};
constexpr const char16_t* Sandsynlighed[] = {
    u"fac(n)", u"bico(n, p)", u"binpdf(n,p,r)", u"bincdf(n,p,r)", u"Phi(x)", u"Φ(x)",
    u"InvPhi(x)", u"Φ⁻¹(x)", u"ChiSqr(n,x)", u"random(0)", u"random(n)", u"randBin(n,p)",
    u"randnorm(m,s)", u"randPoisson(xm)", u"randGamma(ia)",
};
constexpr const char16_t* NumeriskeMetoder[] = {
    u"∫(u, x, a, b)", u"Integrate(u, x, a, b)", u"zero(u, x, a, b)", u"minpos(u, x, a, b)",
    u"maxpos(u, x, a, b)",
};
constexpr const char16_t* Soejlefunktioner[] = {
    u"Sum(S)", u"cMax(S)", u"cMin(S)", u"Number(S)", u"Number2(S1,S2)", u"Mean(S)",
    u"Median(S)", u"sdev(S)", u"Slope(Sx, Sy)", u"UssSlope(Sx, Sy)", u"RegCoeff(Sx, Sy)",
    u"intercept(Sx, Sy)", u"UssIntercept(Sx, Sy)", u"SumOfProd(Sx, Sy)",
    u"interpol(Sx, Sy, n, x)", u"PolVal(S,x)",
};
constexpr const char16_t* Soejlegeneratorer[] = {
    u"Seq(u, i, i1, i2)", u"box5Stat(S)", u"Permutation(S)", u"sort(S, v)", u"CInt(Sx, Sy, n)",
    u"CDif(Sx, Sy, n, k)", u"mdet(S)", u"LinEq(A, b)", u"mmult(A, B, m, n, k)", u"minvers(A)",
    u"mtranspose(A, m, n)", u"polfit(Sx, Sy,n)", u"poldiv(Sa, Sb)", u"polmod(Sa, Sb)",
    u"PolMult(Sa,Sb)", u"PolDif(Sa)", u"PolInt(Sa, x0)", u"PolZeroes(Sp)",
    u"zeroes(u, x, a, b, d)", u"smooth(S, n)", u"Realfft(S, i)", u"Spektrum(S,w)",
};
constexpr const char16_t* SpecielleFunktioner[] = {
    u"erf(x)", u"erfc(x)", u"betai(a,b,x)", u"gammp(a,x)", u"gammq(a,x)", u"FDistr(n1, n2, x)",
    u"gammLn(x)", u"StudentT(nf, x)",
};
constexpr const char16_t* Programmering[] = {
    u"Pause(x)", u"Stop", u"updaterate", u"if", u"then", u"else", u"endif", u"for", u"to",
    u"step", u"do", u"next", u"while", u"endwhile", u"case", u"of", u"when", u"otherwise",
    u"endcase", u"showvalue", u"func", u"return", u"endfunc", u"proc", u"endproc", u"model",
    u"endmodel", u"and", u"or", u"not", u"integrate", u"euler", u"RK2", u"RK4",
    u"SelectWindow(Gn)", u"ClearWindow", u"SetRGB(R, G, B)", u"Line(x1,y1, x2,y2)",
    u"FullLine(x1,y1,x2,y2)", u"Moveto(x,y)", u"Lineto(x,y)", u"PolyLine(Sx,Sy)",
    u"Plot(x,y,n)", u"Circle(x,y,r)", u"Arc(x,y, r, b1, b2)", u"SetLine(n)", u"SetColor(n)",
    u"clblack", u"clmaroon", u"clgreen", u"clolive", u"clnavy", u"clpurple", u"clteal",
    u"clgray", u"clsilver", u"clred", u"cllime", u"clyellow", u"clblue", u"clfuchsia",
    u"claqua", u"clwhite", u"clsort", u"clbrun", u"clgrøn", u"cloliven", u"clmarineblå",
    u"clviolet", u"clcyan", u"clgrå", u"clsølv", u"clrød", u"clgul", u"clblå", u"cllilla",
    u"clhvid",
};

// A category's name and a view of its static array of texts; the span copies nothing, so the
// arrays must outlive it.
struct tKategori {
    const char16_t* navn;
    std::span<const char16_t* const> punkter;
};

constexpr tKategori Kategorier[TFDEditHelp::KategoriAntal] = {
    {u"Standardfunktioner", Standardfunktioner},
    {u"Sandsynlighed", Sandsynlighed},
    {u"Numeriske metoder", NumeriskeMetoder},
    {u"Søjlefunktioner", Soejlefunktioner},
    {u"Søjlegeneratorer", Soejlegeneratorer},
    {u"Specielle funktioner", SpecielleFunktioner},
    {u"Programmering", Programmering},
};

// Lists, tree and grid show their texts at this size whatever the style says.
constexpr int TekstStoerrelse = 14;

// The font comes by value, so the caller's own font stays as it was and only the returned copy has
// the new size.
QFont MedStoerrelse(QFont f)
{
    f.setPixelSize(TekstStoerrelse);
    return f;
}

bool ErIndsaetTast(const QKeyEvent& k)
{
    return k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter || k.key() == Qt::Key_Space;
}

// The dialog ShowEditHelp has open.
TFDEditHelp* FDEditHelp = nullptr;

}  // namespace

// ---- The line ----

tEditHelpLine::tEditHelpLine(QWidget* parent)
    : QLineEdit(parent)
{
    // A line of a program or a cell may be longer than an edit box holds by default; it must
    // come back whole.
    setMaxLength(std::numeric_limits<int>::max());
}

void tEditHelpLine::keyPressEvent(QKeyEvent* e)
{
    // Paste is taken before SpecKeyPress sees the key, so the text comes from ClipTekst and not
    // from the line edit's own paste.
    if (e->matches(QKeySequence::Paste)) {
        // As every edit field: the clipboard's text, and nothing when it holds none.
        if (const QString tekst = ClipTekst(); !tekst.isEmpty())
            insert(tekst);
        // Accepted even when nothing was inserted, so the key does not travel on to the dialog.
        e->accept();
        return;
    }
    // Two callbacks are handed over: one gives a key event to the plain line edit, the other
    // inserts a single character in place of any selection.
    SpecKeyPress(e, FMyMode, [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); },
                 [this](QChar c) { insert(QString(c)); });
}

namespace {

// A snapshot of the caret and selection; without a selection, start is -1 and laengde is 0.
struct tMarkering {
    int caret;
    int start;
    int laengde;
};

tMarkering MarkeringAf(const QLineEdit& e)
{
    return {e.cursorPosition(), e.selectionStart(), e.selectionLength()};
}

// Puts a snapshot back, including which end of the selection the caret stood at, so that extending
// it with Shift continues in the same direction.
void Genskab(QLineEdit& e, const tMarkering& m)
{
    if (m.laengde <= 0 || m.start < 0) {
        e.deselect();
        e.setCursorPosition(m.caret);
    } else if (m.caret == m.start) {
        // A negative length leaves the caret at the left end: start 2, length 3 and caret 2 become
        // setSelection(5, -3), which marks 2 to 5 with the caret at 2.
        e.setSelection(m.start + m.laengde, -m.laengde);
    } else {
        e.setSelection(m.start, m.laengde);
    }
}

}  // namespace

void tEditHelpLine::focusInEvent(QFocusEvent* e)
{
    // A line edit selects all of its text when tabbed into (and a dialog tabs into its first
    // box as it opens); this one keeps the caret and selection it had.
    const tMarkering m = MarkeringAf(*this);
    QLineEdit::focusInEvent(e);
    Genskab(*this, m);
}

void tEditHelpLine::focusOutEvent(QFocusEvent* e)
{
    // The snapshot must precede the base handler, which can drop the selection when the focus
    // moves on; InsertText needs that selection later to know what to replace.
    const tMarkering m = MarkeringAf(*this);
    QLineEdit::focusOutEvent(e);
    Genskab(*this, m);
}

// ---- The grid of special characters ----

tTegnGitter::tTegnGitter(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole widget itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QChar tTegnGitter::Tegn(int i)
{
    // An index outside the table gives a null character instead of reading past the array.
    return (i >= 0 && i < Antal) ? QChar(GitterTegn[i]) : QChar();
}

QRect tTegnGitter::CelleRect(int i)
{
    // Cell 40 lies in column 4 and row 4, so its corner is at x = 2 + 23 * 4 = 94 and y = 2 + 28 *
    // 4 = 114.
    return QRect(Kant + CelleBredde * (i % Kolonner), Kant + CelleHoejde * (i / Kolonner),
                 CelleBredde, CelleHoejde);
}

// The inverse of CelleRect, with the margins and the unused end of the last row excluded.
int tTegnGitter::CelleVed(QPoint p)
{
    // Tested before dividing, since integer division rounds toward zero: at x = 1, (1 - 2) / 23 is
    // 0 and the margin would count as column 0.
    if (p.x() < Kant || p.y() < Kant)
        return -1;
    const int kolonne = (p.x() - Kant) / CelleBredde;
    const int raekke = (p.y() - Kant) / CelleHoejde;
    // A point right of the last column would otherwise count as the start of the next row.
    if (kolonne >= Kolonner || raekke >= Raekker)
        return -1;
    const int i = kolonne + Kolonner * raekke;
    // The last row has only 7 cells, from 54 to 60; its columns 7 and 8 give 61 and 62, which are
    // no cells.
    return i < Antal ? i : -1;
}

QSize tTegnGitter::sizeHint() const
{
    // With the margin on both sides this comes to 211 by 200 pixels.
    return QSize(2 * Kant + Kolonner * CelleBredde, 2 * Kant + Raekker * CelleHoejde);
}

void tTegnGitter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.setFont(MedStoerrelse(font()));
    for (int i = 0; i < Antal; ++i) {
        // The "x" exists only on screen; TegnValgt sends the bare character.
        const QString tekst = i >= ForsteIndeks ? QStringLiteral("x") + Tegn(i) : QString(Tegn(i));
        p.drawText(CelleRect(i), Qt::AlignCenter, tekst);
    }
    if (RectFocus) {
        const QRect c = CelleRect(LastChPos);
        p.setPen(QPen(QColor(0x2A, 0x96, 0xFF, 0x2F), 2));
        p.setBrush(Qt::NoBrush);
        // The one-pixel inset keeps the two-pixel pen within the cell, so neighbouring cells are
        // not drawn over.
        p.drawRect(QRect(c.left() + 1, c.top() + 1, CelleBredde - 2, CelleHoejde - 2));
    }
}

void tTegnGitter::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    const int i = CelleVed(e->position().toPoint());
    if (i < 0)
        return;
    // The keyboard cursor follows the mouse, so arrow keys continue from the clicked cell. This is
    // settled before the signal, whose receiver moves the focus to the line.
    LastChPos = i;
    update();
    emit TegnValgt(Tegn(i));
}

// Arrow keys move the cursor without wrapping at the edges; Return, Enter and Space choose the
// current cell and leave the cursor where it is.
void tTegnGitter::keyPressEvent(QKeyEvent* e)
{
    const int kolonne = LastChPos % Kolonner;
    const int raekke = LastChPos / Kolonner;
    int ny = LastChPos;
    switch (e->key()) {
    case Qt::Key_Left:
        if (kolonne > 0)
            --ny;
        break;
    case Qt::Key_Right:
        if (kolonne < Kolonner - 1)
            ++ny;
        break;
    case Qt::Key_Up:
        if (raekke > 0)
            ny -= Kolonner;
        break;
    case Qt::Key_Down:
        if (raekke < Raekker - 1)
            ny += Kolonner;
        break;
    default:
        if (ErIndsaetTast(*e)) {
            e->accept();
            update();
            emit TegnValgt(Tegn(LastChPos));
            return;
        }
        QWidget::keyPressEvent(e);  // Escape and the rest belong to the dialog
        return;
    }
    // Brings moves into the short last row back to a real cell: Down from cell 53 gives 62, and
    // Right from cell 60 gives 61; both end at 60.
    LastChPos = std::min(ny, Antal - 1);
    e->accept();
    update();
}

void tTegnGitter::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    RectFocus = true;
    update();
}

void tTegnGitter::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    RectFocus = false;
    update();
}

// ---- The dialog ----

TFDEditHelp::TFDEditHelp(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Udvidet redigering"));
    setFixedSize(699, 480);

    Edit1 = new tEditHelpLine(this);
    Label1 = new QLabel(QStringLiteral("Variable"), this);
    Label2 = new QLabel(QStringLiteral("Funktioner"), this);
    Label3 = new QLabel(QStringLiteral("Specialtegn"), this);
    ListBox1 = new QListWidget(this);
    TreeView1 = new QTreeWidget(this);
    Rectangle1 = new tTegnGitter(this);
    Label4 = new QLabel(QStringLiteral("Skriv teksten, klik for at indsætte fra listerne nedenfor"), this);
    Button1 = new QPushButton(QStringLiteral("Annuller"), this);
    Button2 = new QPushButton(QStringLiteral("OK"), this);
    // Return in the line therefore means OK. Button1 gives up autoDefault so that it does not take
    // over the default role when it gets the focus.
    Button2->setDefault(true);
    Button1->setAutoDefault(false);

    // These three fill and arrange controls that must already exist; the signals are connected
    // only afterwards.
    Layout();
    BygTrae();
    BygNavneliste();

    setTabOrder(Edit1, ListBox1);
    setTabOrder(ListBox1, TreeView1);
    setTabOrder(TreeView1, Rectangle1);
    setTabOrder(Rectangle1, Button2);
    setTabOrder(Button2, Button1);

    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TreeItemClick(node); });
    connect(TreeView1, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { TreeView1Expanded(node); });
    connect(Rectangle1, &tTegnGitter::TegnValgt, this, [this](QChar c) { InsertText(QString(c)); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    // The filter lets the dialog see focus changes and insert keys before the list and tree handle
    // them.
    ListBox1->installEventFilter(this);
    TreeView1->installEventFilter(this);
}

TFDEditHelp::~TFDEditHelp()
{
    // The controls lose the focus as they are destroyed; that is no longer the user leaving them.
    ListBox1->removeEventFilter(this);
    TreeView1->removeEventFilter(this);
    // Only the dialog that Open reports clears the pointer; another instance leaves it alone.
    if (FDEditHelp == this)
        FDEditHelp = nullptr;
}

void TFDEditHelp::Layout()
{
    // The grid keeps its exact width, while the two lists share the remaining width equally
    // through their stretch of 1.
    Rectangle1->setFixedWidth(Rectangle1->sizeHint().width());
    auto* navne = new QVBoxLayout;
    navne->addWidget(Label1);
    navne->addWidget(ListBox1, 1);
    auto* funktioner = new QVBoxLayout;
    funktioner->addWidget(Label2);
    funktioner->addWidget(TreeView1, 1);
    auto* tegn = new QVBoxLayout;
    tegn->addWidget(Label3);
    tegn->addWidget(Rectangle1, 1);
    auto* hjaelp = new QHBoxLayout;
    hjaelp->addLayout(navne, 1);
    hjaelp->addLayout(funktioner, 1);
    hjaelp->addLayout(tegn);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch(1);
    knapper->addWidget(Button2);
    knapper->addWidget(Button1);
    // Passing the dialog installs this as its layout; the nested layouts become its children as
    // they are added.
    auto* alt = new QVBoxLayout(this);
    alt->addWidget(Label4);
    alt->addWidget(Edit1);
    alt->addLayout(hjaelp, 1);
    alt->addLayout(knapper);
}

QString TFDEditHelp::KategoriNavn(int k)
{
    return (k >= 0 && k < KategoriAntal) ? QString::fromUtf16(Kategorier[k].navn) : QString();
}

// An index outside the categories gives an empty list, as KategoriNavn gives an empty string.
QStringList TFDEditHelp::KategoriPunkter(int k)
{
    QStringList punkter;
    if (k >= 0 && k < KategoriAntal)
        for (const char16_t* p : Kategorier[k].punkter)
            punkter << QString::fromUtf16(p);
    return punkter;
}

void TFDEditHelp::BygTrae()
{
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setFocusPolicy(Qt::StrongFocus);
    for (int k = 0; k < KategoriAntal; ++k) {
        // Giving the parent to the constructor both appends the node and hands over ownership. The
        // order matters: top-level index k is category k + 1 in Kategori and LastExpanded.
        auto* kategori = new QTreeWidgetItem(TreeView1, QStringList(KategoriNavn(k)));
        kategori->setFont(0, MedStoerrelse(kategori->font(0)));
        for (const QString& punkt : KategoriPunkter(k)) {
            auto* item = new QTreeWidgetItem(kategori, QStringList(punkt));
            item->setFont(0, MedStoerrelse(item->font(0)));
        }
    }
}

// Fills the list once, at construction; with no document it stays empty.
void TFDEditHelp::BygNavneliste()
{
    std::vector<QString> navne;
    if (Dokument != nullptr) {
        const Word n = Dokument->GetNumVars();
        navne.reserve(n);
        for (Word i = 0; i < n; ++i) {
            QString s = Dokument->GetVarInfo(i);
            // Variables with an empty description get no line in the list.
            if (!s.isEmpty())
                navne.push_back(std::move(s));
        }
    }
    // A positive DanskSammenlign puts a before b; names that compare equal keep the document's
    // order because the sort is stable.
    std::stable_sort(navne.begin(), navne.end(),
                     [](const QString& a, const QString& b) { return DanskSammenlign(a, b) > 0; });
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const QString& s : navne) {
        auto* item = new QListWidgetItem(s, ListBox1);
        item->setFont(MedStoerrelse(item->font()));
    }
}

QTreeWidgetItem* TFDEditHelp::Kategori(Word n) const
{
    // Categories count from 1, so 0, the value of LastExpanded before anything was opened, gives
    // null and callers can pass it unchecked.
    return (n >= 1 && n <= KategoriAntal) ? TreeView1->topLevelItem(n - 1) : nullptr;
}

QString TFDEditHelp::text() const
{
    return Edit1->text();
}

void TFDEditHelp::setText(const QString& s)
{
    Edit1->setText(s);
}

int TFDEditHelp::CaretPos() const
{
    return Edit1->cursorPosition();
}

void TFDEditHelp::SetCaretPos(int pos)
{
    Edit1->deselect();
    // The limit is the length of the present text, so the text must be set first; caret 12 in a
    // text of 5 characters ends at 5.
    Edit1->setCursorPosition(std::clamp(pos, 0, int(Edit1->text().size())));
}

void TFDEditHelp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFDEditHelp::InsertText(const QString& s)
{
    // insert replaces the selection and leaves the caret after what it put in; an empty text
    // leaves the selection's text alone.
    if (s.isEmpty())
        Edit1->deselect();
    else
        Edit1->insert(s);
    // Edit1 restores its caret on gaining the focus, so the caret stays after the inserted text
    // instead of everything being selected.
    Edit1->setFocus(Qt::OtherFocusReason);
}

QString TFDEditHelp::NavnUdenArt(const QString& item)
{
    // The last parenthesis is sought because a function name has one of its own, which must stay.
    // An item without any is returned whole.
    int slut = item.lastIndexOf(u'(');
    if (slut < 0)
        return item;
    // The lower bound stops the scan when only blanks precede the parenthesis; the result is then
    // empty, and InsertText merely deselects.
    while (slut > 0 && item.at(slut - 1) == u' ')
        --slut;
    return item.left(slut);
}

void TFDEditHelp::ListBox1Click()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    // A current item is not enough: ListeForlades clears the selection but leaves the current row,
    // and such a row must not be inserted.
    if (item == nullptr || !item->isSelected())
        return;
    InsertText(NavnUdenArt(item->text()));
}

void TFDEditHelp::TreeItemClick(QTreeWidgetItem* node)
{
    if (node == nullptr)
        return;
    // Having a parent is what tells an insertable item from a category.
    if (node->parent() != nullptr) {
        // If the tree has the focus, InsertText takes it away, and TraeForlades then folds the
        // open category.
        InsertText(node->text(0));
        node->setSelected(false);
        return;
    }
    TreeView1->setFocus(Qt::MouseFocusReason);
    // Set after the focus, because gaining it runs TraeGaarInd, which makes the category opened
    // last current and would otherwise override the clicked one.
    TreeView1->setCurrentItem(node);
}

void TFDEditHelp::TreeView1Expanded(QTreeWidgetItem* node)
{
    const int k = TreeView1->indexOfTopLevelItem(node);
    // Stops for nodes that are not top-level and for the category already recorded, which would
    // otherwise be closed just as it opens.
    if (k < 0 || Word(k + 1) == LastExpanded)
        return;
    // With category 2 open, opening index 4 closes category 2 and records 5. Closing does not emit
    // itemExpanded, so this does not call itself.
    if (QTreeWidgetItem* sidst = Kategori(LastExpanded))
        sidst->setExpanded(false);
    LastExpanded = Word(k + 1);
}

void TFDEditHelp::TraeGaarInd()
{
    // Starts at the category opened last, or at the first if none has been, and shows it folded.
    QTreeWidgetItem* kategori = Kategori(LastExpanded != 0 ? LastExpanded : 1);
    TreeView1->setCurrentItem(kategori);
    kategori->setExpanded(false);
}

// LastExpanded is kept although its category is folded, so TraeGaarInd can return to it.
void TFDEditHelp::TraeForlades()
{
    TreeView1->clearSelection();
    if (QTreeWidgetItem* sidst = Kategori(LastExpanded))
        sidst->setExpanded(false);
}

void TFDEditHelp::ListeGaarInd()
{
    // Needed before the clamp, which has no valid range when the count is 0: its upper bound would
    // be -1.
    if (ListBox1->count() == 0)
        return;
    const int n = std::clamp(LastVar, 0, ListBox1->count() - 1);
    ListBox1->setCurrentRow(n);
    // The row is selected explicitly, since ListeForlades cleared the selection and ListBox1Click
    // inserts only a selected row.
    ListBox1->item(n)->setSelected(true);
}

void TFDEditHelp::ListeForlades()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    // Read before the selection is cleared; without a selected row, the earlier LastVar stands.
    if (item != nullptr && item->isSelected())
        LastVar = ListBox1->currentRow();
    ListBox1->clearSelection();
}

// Focus events are acted on and then passed along, so the controls still handle them; an insert
// key that was used stops here.
bool TFDEditHelp::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != ListBox1 && watched != TreeView1)
        return QDialog::eventFilter(watched, e);
    const bool liste = watched == ListBox1;
    switch (e->type()) {
    case QEvent::FocusIn:
        liste ? ListeGaarInd() : TraeGaarInd();
        break;
    case QEvent::FocusOut:
        liste ? ListeForlades() : TraeForlades();
        break;
    case QEvent::KeyPress: {
        if (!ErIndsaetTast(*static_cast<QKeyEvent*>(e)))
            break;
        if (liste) {
            ListBox1Click();
            // Consumed even when no name was selected, so Return in the list cannot press OK.
            return true;
        }
        // An item puts its text in; a category opens or closes (rather than letting Return fall
        // through to the OK button).
        QTreeWidgetItem* node = TreeView1->currentItem();
        // Without a selected node the key goes on to the tree as usual.
        if (node == nullptr || !node->isSelected())
            break;
        if (node->parent() != nullptr)
            TreeItemClick(node);
        else
            node->setExpanded(!node->isExpanded());
        return true;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, e);
}

TFDEditHelp* TFDEditHelp::Open()
{
    return FDEditHelp;
}

void TFDEditHelp::ShowEditHelp(QString& aText, int& aCaret)
{
    TFDEditHelp dlg(QApplication::activeWindow());
    // Set before exec, whose event loop runs until the dialog closes, so Open can find the dialog
    // meanwhile; the destructor resets it on return.
    FDEditHelp = &dlg;
    // The text goes first because SetCaretPos limits the caret to it.
    dlg.setText(aText);
    dlg.SetCaretPos(aCaret);
    if (dlg.exec() == QDialog::Accepted) {
        aText = dlg.text();
        aCaret = dlg.CaretPos();
    }
}

void InstallEditHelpDialog()
{
    SetEditHelpHandler(&TFDEditHelp::ShowEditHelp);
}
