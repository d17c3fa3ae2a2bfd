#pragma once

// A program text held in memory, for the runner's tests without widgets: the lines of a text
// set with SaetTekst, the changed flag, and the selection and focus the runner asks for, kept as
// the program field shows them (where the selection starts and the text it covers). The field's
// own selections are tested on the field itself.

#include "datamodel/programtext.h"

#include <QStringList>

#include <algorithm>

class tStandInProgramTekst : public tProgramTekst {
public:
    bool FTextModified = false;  // changed since the runner last parsed it
    int Fokus = 0;               // the times the runner gave the text the focus
    // The selection: its line and 0-based column, and the text it covers.
    Word MarkLinje = 0;
    Word MarkKolonne = 0;
    QString Markeret;

    // The text of the field (an empty text has no lines), cut into lines where the program field
    // cuts it: at "\n", "\r\n", "\r" and the paragraph separator. Nothing is selected afterwards.
    void SaetTekst(QString tekst)
    {
        tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        tekst.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        tekst.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        FLinjer = tekst.isEmpty() ? QStringList() : tekst.split(QLatin1Char('\n'));
        Marker(0, 0, 0);
    }

    Word NumLines() const override { return Word(std::min<qsizetype>(FLinjer.size(), 0xFFFF)); }
    QString GetLine(Word i) const override { return i < NumLines() ? FLinjer.at(i) : QString(); }
    void SelectLinje(Word lNr) override
    {
        if (lNr >= NumLines())
            Marker(0, 0, 0);
        else
            Marker(lNr, 0, Word(FLinjer.at(lNr).size()));
    }
    void SelectLinPos(Word lNr, Word lPos) override
    {
        if (NumLines() == 0)
            return Marker(0, 0, 0);
        lNr = std::min<Word>(lNr, NumLines() - 1);
        const Word len = Word(FLinjer.at(lNr).size());
        Marker(lNr, std::min(lPos, len), lPos >= len ? 0 : Word(len - lPos));
    }
    void TagFokus() override { ++Fokus; }
    bool TekstAendret() const override { return FTextModified; }
    void TekstLaest() override { FTextModified = false; }

private:
    void Marker(Word linje, Word kolonne, Word laengde)
    {
        MarkLinje = linje;
        MarkKolonne = kolonne;
        Markeret = laengde == 0 ? QString() : FLinjer.at(linje).mid(kolonne, laengde);
    }

    QStringList FLinjer;
};
