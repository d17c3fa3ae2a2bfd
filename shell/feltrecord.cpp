// The field record: the stored form of one pane, its content's kind, title and number and the
// content's own stream. A project holds four per page; a value-table or column-table file is one.

#include <QIODevice>

#include "editing/qe3memo.h"
#include "engine/text/binstream.h"
#include "engine/text/besked.h"
#include "graphs/field/tgraf.h"
#include "shell/felt.h"
#include "shell/formmsg.h"
#include "shell/mainwindow.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

// Tables, graphs and notes store their title and number; the programs have fixed titles.
bool HarTitelOgNummer(tFeltType art)
{
    return art == Flt_Enkel || art == Flt_Sojle || art == Flt_Graf || art == Flt_Memo;
}

bool Skadet()
{
    LoadError = true;
    return false;
}

}  // namespace

bool TFelt::Write2Stream(QIODevice& fs)
{
    tBinSkriver s(fs);
    const tFeltType art = FeltType();
    s.SkrivByte(art);
    if (HarTitelOgNummer(art)) {
        s.SkrivStr(GetMyLabelText());
        s.SkrivWord(MyTabNr);
    }
    if (!s.Ok())
        return false;
    switch (art) {
    case Flt_tom:
        return true;
    case Flt_Enkel:
        return qobject_cast<ttbEnkel*>(MyContent.data())->Write2Stream(fs);
    case Flt_Sojle:
        return qobject_cast<ttbSoejle*>(MyContent.data())->Write2Stream(fs);
    case Flt_Graf:
        return qobject_cast<tTGraf*>(MyContent.data())->Write2Stream(fs);
    case Flt_Klar:
    case Flt_Lokke:
    case Flt_Memo:
        return qobject_cast<tQe3Memo*>(MyContent.data())->Write2Stream(fs);
    }
    return false;
}

bool TFelt::ReadFromStream(QIODevice& fs)
{
    tBinLaeser l(fs);
    const Byte art = l.LaesByte();
    if (!l.Ok() || art > Flt_Memo)
        return Skadet();
    if (art == Flt_tom)
        return true;
    if (!Ertom() || form1 == nullptr)
        return Skadet();
    switch (art) {
    case Flt_Enkel:
        return LaesTabel(l, Dok().FTabEnkel);
    case Flt_Sojle:
        return LaesTabel(l, Dok().FTabSoejle);
    case Flt_Klar:
        return LaesProgram(l, tMF_Klar);
    case Flt_Lokke:
        return LaesProgram(l, tMF_Lokke);
    case Flt_Memo:
        return LaesNote(l);
    case Flt_Graf:
        return LaesGraf(l);
    default:
        return Skadet();
    }
}

template <class T>
bool TFelt::LaesTabel(tBinLaeser& l, tFeltRegistry<T>& reg)
{
    const QString titel = l.LaesStr();
    const Word n = l.LaesWord();
    // The stored number is the table's slot: it must be one of the 15 and still free.
    if (!l.Ok() || n < 1 || n > tFeltRegistry<T>::Pladser || reg.At(n) != nullptr)
        return Skadet();
    T* tabel = NyTabel(reg, n, titel);
    InstallContent(tabel, false);
    tabel->NyFontOk = false;
    return tabel->ReadFromStream(l.Enhed()) || Skadet();
}

bool TFelt::LaesNote(tBinLaeser& l)
{
    const QString titel = l.LaesStr();
    const Word n = l.LaesWord();
    // Notes are numbered 1..14 (the 15th slot is never used).
    if (!l.Ok() || n < 1 || n >= tDocument::NoteSlots || Dok().FNoter[n] != nullptr)
        return Skadet();
    tQe3Memo* memo = NyNote(n, titel);
    InstallContent(memo, false);
    return memo->ReadFromStream(l.Enhed()) || Skadet();
}

bool TFelt::LaesGraf(tBinLaeser& l)
{
    const QString titel = l.LaesStr();
    const Word n = l.LaesWord();
    if (!l.Ok() || n < 1 || n > tFeltRegistry<tTGraf>::Pladser || Dok().FGrafFelt.At(n) != nullptr)
        return Skadet();
    tTGraf* graf = NyGraf(n, titel);
    InstallContent(graf, false);
    return graf->ReadFromStream(l.Enhed()) || Skadet();
}

bool TFelt::LaesProgram(tBinLaeser& l, tMemoFelt kind)
{
    // One set-up program and one loop program: a second is a damaged file.
    if ((kind == tMF_Klar ? Dok().FKlar : Dok().FLokke) != nullptr)
        return Skadet();
    tQe3Memo* memo = NytProgram(kind);
    InstallContent(memo, false);
    return memo->ReadFromStream(l.Enhed()) || Skadet();
}

bool TFelt::ReadTableFromStream(QIODevice& fs, Word ft)
{
    tBinLaeser l(fs);
    const Byte art = l.LaesByte();
    if (!l.Ok())
        return Skadet();
    if (art != Flt_Enkel && art != Flt_Sojle)
        return false;  // a graph, program or note record: not a table file, nothing to say
    if (art != ft) {
        Besked(SplitMeddelelse(9));
        return false;
    }
    const QString titel = l.LaesStr();
    l.LaesWord();  // the stored number is dropped: the table gets a number of its own
    if (!l.Ok() || !Ertom())
        return Skadet();
    if (art == Flt_Enkel)
        OpretEnkel();
    else
        OpretSoejle();
    if (Ertom()) {
        Besked(FormMsg(14));  // the registry of that kind is full
        return false;
    }
    SetMyLabelText(titel);
    if (auto* t = qobject_cast<ttbEnkel*>(MyContent.data()))
        return t->ReadFromStream(fs) || Skadet();
    return qobject_cast<ttbSoejle*>(MyContent.data())->ReadFromStream(fs) || Skadet();
}
