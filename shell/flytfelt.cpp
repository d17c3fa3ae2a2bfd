// "Flyt felt hertil": a content moves into this empty pane, on the same page or another. The
// content keeps its kind, number and title: a copy is built here, the old pane is closed, and the
// registry's entry points at the copy before the old content is freed, so no lookup meets a freed
// content. Names are unique in the document, so a table's copy gets its row or column names only
// after the old table gave them up; formulas elsewhere that read the old rows wait on the names
// meanwhile and read the copy's rows when it takes them.

#include <QToolButton>

#include "editing/qe3memo.h"
#include "datamodel/programdrawing.h"
#include "engine/text/besked.h"
#include "graphs/field/grafblok.h"
#include "graphs/field/tgraf.h"
#include "shell/dflytfelt.h"
#include "shell/felt.h"
#include "shell/mainwindow.h"
#include "tables/columntable.h"
#include "tables/tablecopy.h"
#include "tables/valuetable.h"

namespace {

// The title of the pane that holds a content.
QString RudeTitel(QWidget* content)
{
    const TFelt* f = RudeMedIndhold(content);
    return f != nullptr ? f->GetMyLabelText() : QString();
}

template <class T>
void TilfoejRegister(tFlytListe& liste, const tFeltRegistry<T>& reg, Word kode)
{
    tDocument::ForHver(reg, [&](T* c, Word n) { FlytListeTilfoej(liste, kode, n, RudeTitel(c)); });
}

// Every content of the document that can move, programs first, then value tables, column
// tables, graph fields and notes by number.
tFlytListe Kandidater(const tDocument& d)
{
    tFlytListe liste;
    if (d.FKlar)
        FlytListeTilfoej(liste, fk_Klar, 0, SplitMeddelelse(4));
    if (d.FLokke)
        FlytListeTilfoej(liste, fk_Lokke, 0, SplitMeddelelse(5));
    TilfoejRegister(liste, d.FTabEnkel, fk_Enkel);
    TilfoejRegister(liste, d.FTabSoejle, fk_Soejle);
    TilfoejRegister(liste, d.FGrafFelt, fk_Graf);
    d.ForHverNote(
        [&](tQe3Memo* note, Word n) { FlytListeTilfoej(liste, fk_Note, n, RudeTitel(note)); });
    return liste;
}

void KopierTabel(ttbEnkel& fra, ttbEnkel& til) { KopierVaerdiTabel(fra, til); }
void KopierTabel(ttbSoejle& fra, ttbSoejle& til) { KopierSoejleTabel(fra, til); }
QString NavneListe(const ttbEnkel& t) { return EVTNavneListe(t); }
QString NavneListe(const ttbSoejle& t) { return SjlNavneListe(t); }
void NavneFraListe(const QString& s, ttbEnkel& t) { EVTNavneFraListe(s, t); }
void NavneFraListe(const QString& s, ttbSoejle& t) { SjlNavneFraListe(s, t); }

}  // namespace

void TFelt::OpretFlytFelt()
{
    if (!Ertom() || form1 == nullptr)
        return;
    // A running loop may use any content's rows, columns or graph.
    if (form1->NaegtHvisLoekkenKoerer())
        return;
    const tFlytListe liste = Kandidater(Dok());
    if (liste.empty())
        return;
    int valgt = -1;
    {
        TDFlytFelt d(form1);
        d.Fyld(liste);
        if (d.exec() == QDialog::Accepted)
            valgt = d.Valgt();
    }
    if (valgt < 0 || valgt >= int(liste.size()) || !Ertom() || form1->NaegtHvisLoekkenKoerer())
        return;
    const tFlytEmne& e = liste[size_t(valgt)];
    bool flyttet = false;
    switch (e.Kode) {
    case fk_Klar:
    case fk_Lokke:
        flyttet = FlytProgram(e.Kode == fk_Klar ? tMF_Klar : tMF_Lokke);
        break;
    case fk_Enkel:
        flyttet = FlytTabel(Dok().FTabEnkel, e.Nr, e.Tekst);
        break;
    case fk_Soejle:
        flyttet = FlytTabel(Dok().FTabSoejle, e.Nr, e.Tekst);
        break;
    case fk_Note:
        flyttet = FlytNote(e.Nr, e.Tekst);
        break;
    case fk_Graf:
        flyttet = FlytGraf(e.Nr, e.Tekst);
        break;
    default:
        Besked(SplitMeddelelse(8));
        break;
    }
    if (flyttet) {
        Dok().FForm1Changed = true;
        form1->SetGlobalModified();
    }
    // The old pane may have held the only content of the last page but one.
    form1->test_SletTab();
}

bool TFelt::FlytProgram(tMemoFelt kind)
{
    const bool klar = kind == tMF_Klar;
    tQe3Memo* gammel = klar ? Dok().FKlar : Dok().FLokke;
    TFelt* rude = RudeMedIndhold(gammel);
    if (gammel == nullptr || rude == nullptr)
        return false;
    MakeHeader(SplitMeddelelse(klar ? 4 : 5));
    tQe3Memo* memo = NewMemo();
    memo->FMF = kind;
    memo->setPlainText(gammel->toPlainText());
    // Closing the old program clears the runner; the moved text is parsed again at the next run.
    rude->LukFelt();
    (klar ? Dok().FKlar : Dok().FLokke) = memo;
    memo->FTextModified = true;
    connect(MySpeedTools, &QToolButton::clicked, memo, &tQe3Memo::MySpeedClick);
    InstallContent(memo);
    form1->TestRunReady();
    return true;
}

bool TFelt::FlytNote(Word n, const QString& titel)
{
    tQe3Memo* gammel = n < tDocument::NoteSlots ? Dok().FNoter[n] : nullptr;
    TFelt* rude = RudeMedIndhold(gammel);
    if (gammel == nullptr || rude == nullptr)
        return false;
    MakeHeader(titel);
    MyTabNr = n;
    tQe3Memo* memo = NewMemo();
    memo->setPlainText(gammel->toPlainText());
    memo->FTextModified = gammel->FTextModified;
    memo->FTextChanged = gammel->FTextChanged;
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // notes wrap
    Dok().FNoter[n] = memo;
    rude->LukFelt0();
    connect(MySpeedTools, &QToolButton::clicked, memo, &tQe3Memo::MySpeedClick);
    InstallContent(memo);
    return true;
}

bool TFelt::FlytGraf(Word n, const QString& titel)
{
    tTGraf* gammel = Dok().FGrafFelt.At(n);
    TFelt* rude = RudeMedIndhold(gammel);
    if (gammel == nullptr || rude == nullptr)
        return false;
    // The loop program draws into the copy when it drew into the old field; the old field
    // clears KLGraf as it goes, so it is handed over after the old pane is closed.
    const bool aktuel = KLGraf == gammel;
    tTGraf* graf = NyGraf(n, titel);  // the slot leaves the old field before it goes
    KopierGraf(*gammel, *graf);
    rude->LukFelt0();
    if (aktuel)
        KLGraf = graf;
    InstallContent(graf);
    return true;
}

template <class T>
bool TFelt::FlytTabel(tFeltRegistry<T>& reg, Word n, const QString& titel)
{
    T* gammel = reg.At(n);
    TFelt* rude = RudeMedIndhold(gammel);
    if (gammel == nullptr || rude == nullptr)
        return false;
    T* tabel = NyTabelIRude<T>(n, titel);
    tabel->MyOnClick();
    KopierTabel(*gammel, *tabel);
    const QString navne = NavneListe(*gammel);
    reg.Put(n, tabel);  // the slot leaves the old table before it goes
    rude->LukFelt0();
    NavneFraListe(navne, *tabel);
    InstallContent(tabel);
    return true;
}
