#pragma once

// The line type and colour of a fit curve as both fit dialogs choose them: "Linjer" with "<", a
// sample of the line type and ">", and "Farver" with the colour chooser. ">" steps the line type
// up (from 18 round to 0), "<" down (from 0 round to 18); the sample shows the type's number and
// a stretch of the line in the chosen colour.

#include "datamodel/programdrawing.h"
#include "engine/basetypes.h"

#include <QWidget>

class QLabel;
class QPushButton;
class tFarveValg;

// The sample: white, the number of the line type, then the line in its colour.
class tLinjeProeve : public QWidget {
    Q_OBJECT

public:
    explicit tLinjeProeve(QWidget* parent = nullptr);

    Word FLinNr = 1;
    TAlphaColor FColor = 0xFF000000;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class tLinjeValg : public QWidget {
    Q_OBJECT

public:
    // Laid out in one row, 380 x 30.
    explicit tLinjeValg(QWidget* parent = nullptr);

    QLabel* Label3;        // "Linjer"
    QPushButton* BLinNed;  // "<"
    tLinjeProeve* RectLin;
    QPushButton* BLinOp;   // ">"
    QLabel* Label4;        // "Farver"
    tFarveValg* CBFarver;

    Word Linje() const { return RectLin->FLinNr; }
    void SetLinje(Word aLin);
    TAlphaColor Farve() const;
    void SetFarve(TAlphaColor aColor);

    void LinOp();
    void LinNed();
};
