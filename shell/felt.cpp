/*
 * Builds, lays out and tears down one pane of a page, which holds at most one content: a program,
 * a note, a table or a graph. The Opret methods check that the pane is empty and a slot is free,
 * their Ny helpers make the header and the content and enter it in the document, and
 * InstallContent puts it on show. After that UpdateMyRect and the resize event keep the parts in
 * place through LayoutChildren. LukFelt takes it all down again by way of the document's
 * registries.
 */
#include "shell/felt.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "editing/displaymetrics.h"
#include "editing/qe3memo.h"
#include "shell/feltikoner.h"
#include "shell/mainwindow.h"
#include "shell/questions.h"
#include "shell/split4.h"
#include "graphs/field/tgraf.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

// Callers pick an entry by its index, so the order is fixed: 1 is the question before closing, 2
// to 7 are the pane titles. The titles' leading blank stays in the label; tDocument::FindGraf
// trims it before comparing.
constexpr const char* Meddelelser[10] = {
    "",
    "Vil du lukke felter permanent? ",
    " Værditabel",
    " Søjletabel",
    " Klar program",
    " Løkke program",
    " Note",
    " Graf",
    "Der er noget galt",
    "Forkert filtype",
};

// The width of a title of n characters, computed in 16 bits as the header always was.
Word TitelBredde(qsizetype n)
{
    // One character more than the title has: 5 characters give 6 * CharWidth, and an empty title
    // still gets one.
    return static_cast<Word>((n + 1) * CharWidth);
}

}  // namespace

QString SplitMeddelelse(Word n)
{
    if (n < 1 || n > 9)
        return QString();
    return QString::fromUtf8(Meddelelser[n]);
}

// Nothing is put between the text and the number: " Note" and 3 give " Note3".
QString TalTilLabel(const QString& s, Integer n)
{
    return s + QString::number(n);
}

// Climbs from w to the nearest pane above it and stops there. A widget deeper inside a content
// gets nullptr, since the pane's MyContent is the content and not that widget.
TFelt* RudeMedIndhold(QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* f = qobject_cast<TFelt*>(p))
            return f->MyContent == w ? f : nullptr;
    return nullptr;
}

tFeltLabel::tFeltLabel(QWidget* parent)
    : QLabel(parent)
{
}

void tFeltLabel::mousePressEvent(QMouseEvent* e)
{
    // Left unaccepted, the press would go on to the parent widgets and could end in the pane's own
    // mousePressEvent.
    e->accept();
    emit Clicked();
}

TFelt::TFelt(T4Split* page, tFeltPos pos)
    : QWidget(page)
    , MyFPos(pos)
    , MyLayout(page)
{
}

// Dereferences form1 unchecked, so the main window must exist; the Opret methods test form1 before
// they get here.
tDocument& TFelt::Dok() const
{
    return form1->FDokument;
}

bool TFelt::ErSynlig() const
{
    return MyLayout->ErSynlig();
}

tFeltType TFelt::FeltType() const
{
    QWidget* c = MyContent.data();
    if (c == nullptr)
        return Flt_tom;
    // The program fields and the notes are all tQe3Memo, so the programs have to be told apart by
    // identity before the casts below; otherwise they would pass for notes.
    if (form1) {
        if (c == static_cast<QWidget*>(Dok().FKlar))
            return Flt_Klar;
        if (c == static_cast<QWidget*>(Dok().FLokke))
            return Flt_Lokke;
    }
    if (qobject_cast<tQe3Memo*>(c))
        return Flt_Memo;
    if (qobject_cast<ttbEnkel*>(c))
        return Flt_Enkel;
    if (qobject_cast<ttbSoejle*>(c))
        return Flt_Sojle;
    if (qobject_cast<tTGraf*>(c))
        return Flt_Graf;
    return Flt_tom;
}

QString TFelt::GetMyLabelText() const
{
    return MyLabel ? MyLabel->text() : QString();
}

void TFelt::SetMyLabelText(const QString& s)
{
    if (MyLabel == nullptr)
        return;
    MyLabel->setText(s);
    const Word w = TitelBredde(s.size());
    MyLabel->resize(w, MyLabel->height());
    // The width at which the whole title and both buttons fit. It must be set before
    // UpdateHeaderVisibility, which compares the pane's width with it.
    HeadWidth = w + 2 * KnapBredde;
    UpdateHeaderVisibility();
}

// Notes, tables and graphs may be renamed; the two program fields keep their fixed titles.
bool TFelt::EditLabelok() const
{
    switch (FeltType()) {
    case Flt_tom:
    case Flt_Klar:
    case Flt_Lokke:
        return false;
    default:
        return !Ertom();
    }
}

// Makes the title and the two buttons. The tools button is left unconnected here, because its
// receiver is the content, which the Ny methods create afterwards.
void TFelt::MakeHeader(const QString& name)
{
    MyPanel = new QWidget(this);
    MyPanel->setAutoFillBackground(true);
    MyLabel = new tFeltLabel(MyPanel);
    QFont f = MyLabel->font();
    f.setPixelSize(14);  // the title keeps its own size, whatever the document's font size
    MyLabel->setFont(f);
    QPalette pal = MyLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(0xFF000000u));
    MyLabel->setPalette(pal);
    MyLabel->setText(name);
    const Word w = TitelBredde(name.size());
    MyLabel->setGeometry(0, 1, w, 20);
    connect(MyLabel, &tFeltLabel::Clicked, this, &TFelt::MyLabelClick);

    MySpeedClose = new QToolButton(MyPanel);
    MySpeedClose->setIcon(tFeltIkoner::Ikon(style(), QStyle::SP_TitleBarCloseButton));
    MySpeedClose->setToolTip(QStringLiteral("Luk feltet"));
    MySpeedClose->setAutoRaise(true);
    connect(MySpeedClose, &QToolButton::clicked, this, &TFelt::MyOnCloseClick);
    MySpeedTools = new QToolButton(MyPanel);
    MySpeedTools->setIcon(tFeltIkoner::Ikon(style(), QStyle::SP_FileDialogDetailedView));
    MySpeedTools->setAutoRaise(true);
    HeadWidth = 2 * KnapBredde + w;
    // A child created in a pane that is already on screen stays hidden until it is shown, and
    // LayoutChildren gives the header room only when it is not hidden.
    MyPanel->show();

    LayoutChildren();
    UpdateHeaderVisibility();
    if (form1)
        form1->test_OpretNytab();
}

// The memo's focus signals drive the title colour and LastAktiv through MyOnEnter and MyOnExit.
// Registering and installing the memo is left to the caller.
tQe3Memo* TFelt::NewMemo()
{
    auto* memo = new tQe3Memo(this);
    connect(memo, &tQe3Memo::FocusEntered, this, &TFelt::MyOnEnter);
    connect(memo, &tQe3Memo::FocusLeft, this, &TFelt::MyOnExit);
    if (form1) {
        connect(memo, &tQe3Memo::TextEditedByUser, form1, &Tform1::MemoTextEdited);
        connect(memo, &tQe3Memo::TextRead, form1, &Tform1::MemoTextRead);
    }
    return memo;
}

void TFelt::InstallContent(QWidget* content, bool fokus)
{
    MyContent = content;
    // The content gets its size before it is shown: a table lays itself out in the resize event
    // that showing delivers, and a size set from inside that event would never reach it.
    LayoutChildren();
    content->show();
    // Laid out again in case showing the content changed what surrounds it, such as a scroll
    // holder switched on or off.
    LayoutChildren();
    if (fokus)
        content->setFocus(Qt::OtherFocusReason);
}

// Overwrites the document's slot without freeing what it held, so the caller must know it is
// empty. The slot is filled before InstallContent sets MyContent, so FeltType does not take the
// new program for a note.
tQe3Memo* TFelt::NytProgram(tMemoFelt kind)
{
    const bool klar = kind == tMF_Klar;
    MakeHeader(SplitMeddelelse(klar ? 4 : 5));
    tQe3Memo* memo = NewMemo();
    memo->FMF = kind;
    (klar ? Dok().FKlar : Dok().FLokke) = memo;
    connect(MySpeedTools, &QToolButton::clicked, memo, &tQe3Memo::MySpeedClick);
    return memo;
}

void TFelt::OpretKlar()
{
    // A document has one set-up program at most, so a second one is refused even in an empty pane.
    if (!Ertom() || form1 == nullptr || Dok().FKlar != nullptr)
        return;
    InstallContent(NytProgram(tMF_Klar));
}

void TFelt::OpretLokke()
{
    if (!Ertom() || form1 == nullptr || Dok().FLokke != nullptr)
        return;
    InstallContent(NytProgram(tMF_Lokke));
}

// Slot n must be free, since its pointer is simply replaced. The title is a parameter of its own
// and need not contain the number.
tQe3Memo* TFelt::NyNote(Word n, const QString& titel)
{
    MakeHeader(titel);
    MyTabNr = n;
    tQe3Memo* memo = NewMemo();
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // notes wrap, programs do not
    Dok().FNoter[n] = memo;
    connect(MySpeedTools, &QToolButton::clicked, memo, &tQe3Memo::MySpeedClick);
    return memo;
}

void TFelt::OpretNote()
{
    if (!Ertom() || form1 == nullptr)
        return;
    // With notes 1 and 2 in use this gives 3 and the title becomes " Note3"; when slots 1 to 14
    // are all taken it gives 0 and the pane stays empty.
    const Word n = Dok().NyNoteNr();
    if (n == 0)
        return;
    InstallContent(NyNote(n, TalTilLabel(SplitMeddelelse(6), n)));
}

// Makes the table in this pane without entering it in a registry; NyTabel adds that step. The
// scroll bars are created first, so they are there when the table asks for them.
template <class T>
T* TFelt::NyTabelIRude(Word n, const QString& titel)
{
    MakeHeader(titel);
    MyTabNr = n;
    OpretScrolls();
    auto* tabel = new T(this);
    tabel->FMitFelt = this;
    connect(this, &TFelt::ScrollChanged, tabel, &TtbBasis::UseScrl);
    // The pane's tools button opens the table's popup; a moved table is made here too.
    connect(MySpeedTools, &QToolButton::clicked, tabel, &TtbBasis::MySpeedClick);
    return tabel;
}

// Enters the new table in slot n of reg. The caller chooses n, as OpretTabel does with NewNumber.
template <class T>
T* TFelt::NyTabel(tFeltRegistry<T>& reg, Word n, const QString& titel)
{
    T* tabel = NyTabelIRude<T>(n, titel);
    reg.Put(n, tabel);
    return tabel;
}

// Here titel is a message number, not a text: 2 with table number 4 gives " Værditabel4". The
// table is registered before it is installed and shown.
template <class T>
void TFelt::OpretTabel(tFeltRegistry<T>& reg, Word titel)
{
    if (!Ertom() || form1 == nullptr)
        return;
    const Word n = reg.NewNumber();
    if (n == 0)
        return;
    T* tabel = NyTabel(reg, n, TalTilLabel(SplitMeddelelse(titel), n));
    tabel->MyOnClick();
    InstallContent(tabel);
}

void TFelt::OpretEnkel()
{
    // Tested here too, because Dok() is evaluated for the argument before OpretTabel can make its
    // own test.
    if (form1)
        OpretTabel(Dok().FTabEnkel, 2);
}

void TFelt::OpretSoejle()
{
    if (form1)
        OpretTabel(Dok().FTabSoejle, 3);
}

void TFelt::OpretGraf()
{
    if (!Ertom() || form1 == nullptr)
        return;
    const Word n = Dok().FGrafFelt.NewNumber();
    if (n == 0)
        return;
    InstallContent(NyGraf(n, TalTilLabel(SplitMeddelelse(7), n)));
}

// Enters the graph in the document but does not show it; InstallContent is the caller's next step.
tTGraf* TFelt::NyGraf(Word n, const QString& titel)
{
    MakeHeader(titel);
    MyTabNr = n;
    auto* graf = new tTGraf(this);
    graf->FMitFelt = this;
    Dok().FGrafFelt.Put(n, graf);
    // Every graph pane, new, read from a project or moved, opens the graph's popup from its tools
    // button, as the other kinds of pane open theirs.
    connect(MySpeedTools, &QToolButton::clicked, graf, &tTGraf::MySpeedClick);
    return graf;
}

// Each bar sits in a holder that spans the pane's edge, so the bar can be shorter than the edge.
// Both holders start hidden and take no room until ShowScroll turns them on.
void TFelt::OpretScrolls()
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    FScrlHLO = new QWidget(this);
    FScrlBarH = new QScrollBar(Qt::Horizontal, FScrlHLO);
    FScrlBarH->setRange(0, 100);
    FScrlHLO->resize(width(), extent);
    FScrlHLO->hide();
    // The argument tells the direction: true for the horizontal bar, false for the vertical one.
    connect(FScrlBarH, &QScrollBar::valueChanged, this, [this] { emit ScrollChanged(true); });

    FScrlVLO = new QWidget(this);
    FScrlBarV = new QScrollBar(Qt::Vertical, FScrlVLO);
    FScrlBarV->setRange(0, 100);
    FScrlVLO->resize(extent, height());
    FScrlVLO->hide();
    connect(FScrlBarV, &QScrollBar::valueChanged, this, [this] { emit ScrollChanged(false); });
    FScrlBarwh = static_cast<Word>(std::nearbyint(static_cast<double>(extent)));
    FScrlBarV->setGeometry(0, 0, extent, FScrlVLO->height());
    LayoutChildren();
}

// Sets the lengths of the bars. A length of 10 or less hides the holder, but a greater one does
// not show it; that is left to ShowScroll.
void TFelt::SetScrolls(qreal horizW, qreal vertH)
{
    if (FScrlVLO == nullptr)
        return;
    if (vertH > 10) {
        // The vertical bar sits at the bottom of its holder.
        const int h = static_cast<int>(vertH);
        FScrlBarV->setGeometry(0, FScrlVLO->height() - h, FScrlBarwh, h);
    } else {
        FScrlVLO->hide();
    }
    if (horizW > 10) {
        // The bar is aligned to the right, clear of the corner when the vertical bar is visible,
        // which is why the vertical one is settled first. A holder 300 wide and a bar of 200 give
        // x = 100, or 84 beside a vertical bar 16 wide.
        qreal x = FScrlHLO->width() - horizW;
        if (FScrlVLO->isVisible())
            x -= FScrlBarwh;
        FScrlBarH->setGeometry(static_cast<int>(x), 0, static_cast<int>(horizW), FScrlBarwh);
    } else {
        FScrlHLO->hide();
    }
    LayoutChildren();
}

void TFelt::ShowScroll(bool isHoriz, bool onOff)
{
    if (isHoriz) {
        if (FScrlHLO)
            FScrlHLO->setVisible(onOff);
    } else {
        if (FScrlVLO == nullptr || FScrlVLO->isVisible() == onOff)
            return;
        // Turning the vertical bar on or off frees or fills the corner, so the horizontal bar is
        // moved first: right-aligned, less one bar width when the vertical one comes on. The four
        // scroll widgets are created together, so one test covers them.
        int x = FScrlHLO->width() - FScrlBarH->width();
        if (onOff)
            x -= FScrlBarwh;
        FScrlBarH->move(x, 0);
        FScrlVLO->setVisible(onOff);
    }
    LayoutChildren();
}

void TFelt::SetScrllVal(bool isHoriz, qreal aVal, qreal aViewPortSize)
{
    QScrollBar* bar = isHoriz ? FScrlBarH : FScrlBarV;
    if (bar == nullptr)
        return;
    // The bar spans 0..100 with the view inside it: a Qt bar's value stops one page before its
    // end, so its maximum is 100 less the page.
    const int side = std::clamp(static_cast<int>(std::nearbyint(aViewPortSize)), 0, 100);
    // The range goes before the value because setValue clamps to the current range. With an old
    // range of 0..50, a page of 20 and a value of 70, setting the value first would leave 50; this
    // way the range becomes 0..80 and 70 is kept.
    bar->setRange(0, 100 - side);
    bar->setPageStep(side);
    // A changed value emits valueChanged, so a call from code reaches the table through
    // ScrollChanged just as a drag by the user does.
    bar->setValue(static_cast<int>(std::nearbyint(aVal)));
}

// Reads back the whole numbers SetScrllVal stored, so a position set as 33.4 is read as 33. A
// hidden bar reports 0 for both position and page.
void TFelt::GetScrllVal(bool isHoriz, qreal& aVal, qreal& aViewPortSize, bool& isVisible) const
{
    aVal = 0;
    aViewPortSize = 0;
    QWidget* holder = isHoriz ? FScrlHLO : FScrlVLO;
    QScrollBar* bar = isHoriz ? FScrlBarH : FScrlBarV;
    if (holder == nullptr)
        return;
    isVisible = holder->isVisible();
    if (isVisible) {
        aVal = bar->value();
        aViewPortSize = bar->pageStep();
    }
}

// Marks the pane as the active one: its title turns blue and the page remembers it.
void TFelt::MyOnEnter()
{
    if (MyLabel) {
        QPalette pal = MyLabel->palette();
        pal.setColor(QPalette::WindowText, QColor(0xFF0000FFu));
        MyLabel->setPalette(pal);
    }
    MyLayout->LastAktiv = this;
}

// Only the colour goes back. LastAktiv stays, so the page still knows which pane was last in use
// after the focus has moved elsewhere.
void TFelt::MyOnExit()
{
    if (MyLabel) {
        QPalette pal = MyLabel->palette();
        pal.setColor(QPalette::WindowText, QColor(0xFF000000u));
        MyLabel->setPalette(pal);
    }
}

void TFelt::MyLabelClick()
{
    // A table whose cell editor is open gives the focus to the editor; that comes with tables.
    if (MyContent)
        MyContent->setFocus(Qt::MouseFocusReason);
    // Set here as well, so a click on the title makes the pane the active one even when it is
    // empty or its content does not report the focus to MyOnEnter.
    MyLayout->LastAktiv = this;
}

void TFelt::MyClick()
{
    // The menu opens 15 pixels inside the pane's top left corner, in screen coordinates.
    if (Ertom() && form1)
        form1->OpenInsertMenu(this, mapToGlobal(QPoint(15, 15)));
}

void TFelt::MyOnCloseClick()
{
    if (form1 == nullptr)
        return;
    // A running loop uses the program fields: they are not closed under it.
    const tFeltType kind = FeltType();
    if ((kind == Flt_Klar || kind == Flt_Lokke) && form1->NaegtHvisLoekkenKoerer())
        return;
    // This slot does not call LukFelt itself: that would delete the header, and with it the close
    // button whose clicked signal is still being delivered.
    if (Spoergsmaal().AskOk(form1, SplitMeddelelse(1)))
        form1->toCloseList(this);
}

// Returns the pane to its empty state. The bars go with their holders, and every pointer is
// cleared because the other methods test for nullptr to learn what the pane has. LastAktiv is
// cleared too, so it cannot go on naming the emptied pane.
void TFelt::FreeHeaderAndScrolls()
{
    delete MyPanel;  // with the title and both buttons
    MyPanel = nullptr;
    MyLabel = nullptr;
    MySpeedClose = nullptr;
    MySpeedTools = nullptr;
    delete FScrlHLO;
    delete FScrlVLO;
    FScrlHLO = nullptr;
    FScrlVLO = nullptr;
    FScrlBarH = nullptr;
    FScrlBarV = nullptr;
    MyTabNr = 0;
    HeadWidth = 2 * KnapBredde;
    MyLayout->LastAktiv = nullptr;
}

void TFelt::LukFelt()
{
    if (Ertom())
        return;
    QWidget* content = MyContent.data();
    // Cleared before the content is freed, so code reached from its destruction, such as
    // RudeMedIndhold or FeltType, finds the pane empty and not a half-destroyed widget.
    MyContent = nullptr;
    if (form1)
        Dok().SletFeltindhold(content);
    FreeHeaderAndScrolls();
}

// Frees the content without telling the document. Its registry slot must already have been cleared
// or given to another content, or the slot would be left pointing at freed memory.
void TFelt::LukFelt0()
{
    if (Ertom())
        return;
    QWidget* content = MyContent.data();
    MyContent = nullptr;
    delete content;
    FreeHeaderAndScrolls();
}

void TFelt::UpdateMyRect()
{
    setGeometry(MyLayout->Geometry().FeltRect(MyFPos).toRect());
    // The resize event only places the children, so whether the title and buttons still fit is
    // decided here.
    UpdateHeaderVisibility();
}

// Drops parts of the header as the pane shrinks. Were KnapBredde 20 and CharWidth 8, a title of 9
// characters would make HeadWidth 120: from that width the title is whole, from 57 to 119 it is
// cut to the width less 40, from 41 to 56 only the buttons show, and at 40 or less the header
// goes. A pane lower than the header loses it at any width.
void TFelt::UpdateHeaderVisibility()
{
    if (Ertom() || MyPanel == nullptr)
        return;
    const int w = width();
    const int h = height();
    if (h < HeaderHoejde) {
        MyPanel->hide();
    } else if (w >= HeadWidth) {
        MyLabel->resize(static_cast<int>(HeadWidth) - 2 * KnapBredde, MyLabel->height());
        MyLabel->show();
        MyPanel->show();
    } else if (w <= 2 * KnapBredde) {
        MyPanel->hide();
    } else {
        MyPanel->show();
        if (w - 2 * KnapBredde > 2 * CharWidth) {
            MyLabel->resize(w - 2 * KnapBredde, MyLabel->height());
            MyLabel->show();
        } else {
            MyLabel->hide();
        }
    }
    LayoutChildren();
}

void TFelt::LayoutChildren()
{
    // The header across the top, the horizontal scroll holder along the bottom, the vertical one
    // along the right; the content fills what is left.
    int top = 0;
    // isVisibleTo asks whether the header would show if the pane did, so the layout also comes out
    // right while the page is hidden.
    if (MyPanel && MyPanel->isVisibleTo(this)) {
        MyPanel->setGeometry(0, 0, width(), HeaderHoejde);
        MySpeedClose->setGeometry(width() - KnapBredde, 0, KnapBredde, HeaderHoejde);
        MySpeedTools->setGeometry(width() - 2 * KnapBredde, 0, KnapBredde, HeaderHoejde);
        top = HeaderHoejde;
    }
    int bottom = height();
    int right = width();
    if (FScrlHLO && FScrlHLO->isVisibleTo(this)) {
        bottom -= FScrlHLO->height();
        FScrlHLO->setGeometry(0, bottom, width(), FScrlHLO->height());
    }
    if (FScrlVLO && FScrlVLO->isVisibleTo(this)) {
        right -= FScrlVLO->width();
        // Uses the bottom already reduced by the horizontal holder, so the vertical one ends above
        // it. In a pane of 400 by 300 with a header 20 high and holders 16 thick, the content gets
        // 384 by 264 at y = 20.
        FScrlVLO->setGeometry(right, top, FScrlVLO->width(), bottom - top);
    }
    if (MyContent)
        MyContent->setGeometry(0, top, std::max(0, right), std::max(0, bottom - top));
}

// Only an empty pane takes the left click, to open the insert menu; other presses get the default
// handling.
void TFelt::mousePressEvent(QMouseEvent* e)
{
    if (Ertom() && e->button() == Qt::LeftButton) {
        e->accept();
        MyClick();
        return;
    }
    QWidget::mousePressEvent(e);
}

void TFelt::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    LayoutChildren();
}

// The field record's reader creates tables as the insert menu does.
template ttbEnkel* TFelt::NyTabel(tFeltRegistry<ttbEnkel>&, Word, const QString&);
template ttbSoejle* TFelt::NyTabel(tFeltRegistry<ttbSoejle>&, Word, const QString&);
// The template bodies are in this source file, so other sources can link only to the kinds
// instantiated here; a new kind of table needs its own lines.
template ttbEnkel* TFelt::NyTabelIRude<ttbEnkel>(Word, const QString&);
template ttbSoejle* TFelt::NyTabelIRude<ttbSoejle>(Word, const QString&);
