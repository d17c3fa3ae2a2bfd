#pragma once

// The white result area of the fit dialogs: up to six lines of text at the fields' font size,
// line i with its top at 2 + i * (LineHeight + 2) while every line fits on one row. A line too
// long for the area is wrapped at its blanks onto more rows (a word too long for a row is broken
// inside it), and the lines below move down; when the wrapped lines would pass the area's
// bottom, the text is set a size smaller until they fit, so that every message shows whole. The
// edit boxes beside the lines belong to the dialog; fitkasser.h reserves their room at the right
// of a line (SetPlads) and places box j beside line j + 1 (Top, RaekkeHoejde, TekstSlut).

#include "engine/basetypes.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <array>

class tFitFlade : public QWidget {
    Q_OBJECT

public:
    static constexpr int AntalLinjer = 6;
    static constexpr int MindsteFont = 6;

    explicit tFitFlade(QWidget* parent = nullptr);

    // The six lines, '' for a line not shown.
    QStringList Flinjer;

    // Empties the lines and the reserved room.
    void Ryd();
    void SetLinje(int i, const QString& s);
    QString Linje(int i) const { return Flinjer.value(i); }
    // The pixels at the right of line i that its text leaves free for an edit box.
    void SetPlads(int i, int px);
    // The number of leading lines that are not empty.
    int Foerende() const;
    // The top of line i (of the area's bottom for i = AntalLinjer) when nothing wraps.
    static int LinjeTop(int i);

    // The layout at the area's present size: the font size, the height of a row's box, the top
    // of each line, its rows and the x just after the text of its last row.
    int FontStoerrelse() const { return Opsaet().Font; }
    int RaekkeHoejde() const { return Opsaet().Hoejde; }
    int Top(int i) const { return Opsaet().Top[size_t(i)]; }
    QStringList Raekker(int i) const { return Opsaet().Raekker[size_t(i)]; }
    int TekstSlut(int i) const { return Opsaet().Slut[size_t(i)]; }
    // Where row r of line i is drawn, in the area's coordinates.
    QRect RaekkeRect(int i, int r) const;
    // The width a row of line i may take.
    int RaekkeBredde(int i) const;
    // The font of the text at size px.
    QFont TekstFont(int px) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct tOpsaetning {
        int Font = 0;
        int Hoejde = 0;  // a row's box, LineHeight + 2 at the fields' size
        int Skridt = 0;  // from one row of a line to the next
        std::array<int, AntalLinjer + 1> Top{};
        std::array<QStringList, AntalLinjer> Raekker;
        std::array<int, AntalLinjer> Slut{};
    };
    tOpsaetning Opsaet() const;
    tOpsaetning OpsaetVed(int px) const;

    std::array<int, AntalLinjer> FPlads{};
};
