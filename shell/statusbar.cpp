// The main window's status fields and error texts, the first status field's part in the modified
// state (the state itself is the document's), and the show-value dialog of the programs.

#include <QLabel>

#include "engine/expr/compileerrors.h"
#include "editing/qe3memo.h"
#include "shell/mainwindow.h"
#include "shell/questions.h"

namespace {

const QColor Sort(0xFF000000u);
const QColor Roed(0xFFFF0000u);

// A cleared label holds a blank, so the setters compare with Vist(s); comparing with an empty s
// would never match.
QString Vist(const QString& s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

void SetFarve(QLabel* l, const QColor& c)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}

}  // namespace

void SetStatus1(const QString& s)
{
    // Does nothing before the main window exists, and leaves the label alone when the text is
    // already shown.
    if (form1 && form1->LabelStatus1->text() != Vist(s))
        form1->LabelStatus1->setText(Vist(s));
}

void SetStatus2(const QString& s)
{
    if (form1 && form1->LabelStatus2->text() != Vist(s))
        form1->LabelStatus2->setText(Vist(s));
}

void SetStatus3(const QString& s)
{
    if (form1 && form1->LabelStatus3->text() != Vist(s)) {
        // An earlier error may have left the label red, so the colour is reset along with the new
        // text.
        SetFarve(form1->LabelStatus3, Sort);
        form1->LabelStatus3->setText(Vist(s));
    }
}

void SetStatusFejl(const QString& s)
{
    if (form1 == nullptr)
        return;
    // Set without comparing texts, because the same text may be showing in black.
    SetFarve(form1->LabelStatus3, Roed);
    form1->LabelStatus3->setText(Vist(s));
}

void Tform1::VisStatus1(const QString& s)
{
    SetStatus1(s);
}

void Tform1::VisStatus2(const QString& s)
{
    SetStatus2(s);
}

void Tform1::VisStatus3(const QString& s)
{
    SetStatus3(s);
}

QString Tform1::Status3Tekst() const
{
    return LabelStatus3->text();
}

void Tform1::SetFejlText(const QString& s)
{
    SetStatusFejl(s);
}

void Tform1::SetFejlNr(Word errnr)
{
    // Numbers 1 to 29 show their text in red; others, such as 0 or 30, blank the field.
    if (errnr >= 1 && errnr <= 29)
        SetStatusFejl(UdtrFejlTekst(errnr));
    else
        SetStatus3(QStringLiteral(" "));
}

void Tform1::SetGlobalModified()
{
    // The first field is blanked just when the document's own call returns true.
    if (FDokument.SetGlobalModified())
        SetStatus1(QStringLiteral(" "));
}

bool Tform1::ShowValueOK(const QString& lPos, const QString& lUdtryk)
{
    return Spoergsmaal().ShowValue(this, lPos, lUdtryk);
}

// An edit marks the project changed, and for a program the run state is tested again.
void Tform1::MemoTextEdited(tQe3Memo* memo)
{
    SetGlobalModified();
    if (memo->ErProgram())
        TestRunReady();
}

// Reading a text in is no change by the user, so the modified state is left alone here.
void Tform1::MemoTextRead(tQe3Memo* memo)
{
    if (memo->ErProgram())
        TestRunReady();
}
