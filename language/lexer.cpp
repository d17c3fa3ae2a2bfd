// The lexer of the programs: it walks the lines of the set-up or loop program field token by
// token with the language scanner, turns the end of every line into a line-end token, skips
// comments, and records the first parse error of a parse.

#include "language/klokke.h"

#include "datamodel/programtext.h"
#include "language/statement.h"

namespace {

// A program line as the lexer reads it: a tab counts as a blank, and so does a carriage return
// or line feed left inside the line (a text written with CR LF line ends, or pasted): the
// scanner takes either for a line end, which inside a line would make the lexer read the same
// line again for ever.
QString LaesLinje(const tProgramTekst* felt, Word i)
{
    if (felt == nullptr)
        return QString();
    QString s = felt->GetLine(i);
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return s;
}

}  // namespace

tProgramTekst* top_Klokke::SymFelt() const
{
    return FSymKLAkt ? FHost->KlarFelt() : FHost->LokkeFelt();
}

void top_Klokke::SymReset(bool BrugKlar)
{
    FSymKLAkt = BrugKlar;
    tStatement::SetByggerKlar(BrugKlar);
    FSymLnr = 0;
    FSymPtr = 0;
    FSymLen = 0;
    FsymTyp = Sym_NewLine;
    Nysym();
}

void top_Klokke::Nysym()
{
    if (FsymTyp == Sym_NewLine) {
        const tProgramTekst* felt = SymFelt();
        FSymMr = LaesLinje(felt, FSymLnr);
        FSymLnrMax = felt != nullptr ? felt->NumLines() : 0;
        FSymPtr = 0;
        FSymLen = 0;
    }
    int pos = FSymPtr + FSymLen;
    int len = 0;
    NextSym(FSymMr, pos, len, FsymTyp, FsymParam);
    FSymPtr = pos;
    FSymLen = len;
    if (FsymTyp == sym_eof && FSymLnr < FSymLnrMax) {
        FsymTyp = Sym_NewLine;
        ++FSymLnr;
    }
    if (FsymTyp == Sym_NewLine || FsymTyp == Sym_Comment)
        FsymParam.isHigh = false;
}

void top_Klokke::NySymX()
{
    if (ErKommentar())
        Skipcomment();
    Nysym();
    while (ErLinjeSlut()) {
        if (ErKommentar())
            Skipcomment();
        Nysym();
    }
}

void top_Klokke::Skipcomment()
{
    if (!ErKommentar())
        return;
    const auto tilSlut = [this] {
        FsymTyp = sym_eof;
        FSymLnr = FSymLnrMax;
        FSymMr.clear();
        FSymPtr = 0;
        FSymLen = 0;
    };
    QString slutMaerke;
    switch (FsymParam.ParInt) {
    case tc_DblSlsh:
        // The rest of the line; the line end goes with it.
        if (FSymLnr < FSymLnrMax) {
            FsymTyp = Sym_NewLine;
            ++FSymLnr;
        } else {
            FsymTyp = sym_eof;
        }
        FSymLen = 0;
        return;
    case tC_ComBegin:
        slutMaerke = QStringLiteral("}");
        break;
    case tc_ParStar:
        slutMaerke = QStringLiteral("*)");
        break;
    default:
        // A closing mark without its opening one: the rest of the text is skipped.
        return tilSlut();
    }
    FSymPtr += FSymLen;
    FSymLen = 0;
    const tProgramTekst* felt = SymFelt();
    for (;;) {
        if (FSymLnr >= FSymLnrMax)
            return tilSlut();
        const qsizetype i = FSymMr.indexOf(slutMaerke, qMax(FSymPtr, 1) - 1);
        if (i >= 0) {
            // After the closing mark; the next Nysym reads the token that follows it.
            FSymPtr = int(i + slutMaerke.size()) + 1;
            FSymLen = 0;
            return;
        }
        ++FSymLnr;
        FSymPtr = 0;
        FSymMr = LaesLinje(felt, FSymLnr);
    }
}

void top_Klokke::AcceptSymTekst()
{
    FSymLen = CitatLaengde(FSymMr, FSymPtr);
}

top_Klokke::tSymSted top_Klokke::SymSted() const
{
    const Word pos = Word(FSymPtr > 0 ? FSymPtr - 1 : 0);
    if (FsymTyp == Sym_NewLine && FSymLnr > 0)
        return {Word(FSymLnr - 1), pos};
    return {FSymLnr, pos};
}

void top_Klokke::ParserFejl(tKlE_nr aKlenr)
{
    ParserFejlVed(aKlenr, SymSted());
}

void top_Klokke::ParserFejlOm(tKlE_nr aKlenr, tSymSted sted)
{
    const tSymSted her = SymSted();
    ParserFejlVed(aKlenr, her.lnr == sted.lnr ? her : sted);
}

bool top_Klokke::Afvist(tKlE_nr nr)
{
    if (nr != KLe_null)
        ParserFejl(nr);
    return false;
}

bool top_Klokke::IkkeLukket(tKlE_nr nr, tSymSted blokStart)
{
    ParserFejlVed(nr, blokStart);
    return false;
}

void top_Klokke::ParserFejlVed(tKlE_nr aKlenr, tSymSted sted)
{
    if (FerrNr != KLe_null)
        return;
    FerrNr = aKlenr;
    FErrLinje = sted.lnr;
    FerrPos = sted.pos;
    FHost->SetFejlText(KLParserFejlVisning(aKlenr));
}

bool top_Klokke::SkipNewLine()
{
    if (!ErLinjeSlut())
        return false;
    NySymX();
    return true;
}

void top_Klokke::AppendStm(std::unique_ptr<tStatement>& hoved, tStatement*& sidste, std::unique_ptr<tStatement> stm)
{
    if (stm == nullptr)
        return;
    tStatement* ny = stm.get();
    if (hoved == nullptr)
        hoved = std::move(stm);
    else
        sidste->Append(std::move(stm));
    sidste = ny;
    while (sidste->Fnext != nullptr)
        sidste = sidste->Fnext.get();
}
