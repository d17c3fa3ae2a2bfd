#pragma once

// The white result area of the fit dialogs: up to six lines of text, line i with its top at
// 2 + i * (LineHeight + 2), at the fields' font size. The edit boxes beside the coefficient lines
// belong to the dialog, which places box j beside line j + 1 (Kassetop).

#include "engine/basetypes.h"

#include <QStringList>
#include <QWidget>

#include <array>

class tSpecLineEdit;

class tFitFlade : public QWidget {
    Q_OBJECT

public:
    static constexpr int AntalLinjer = 6;

    explicit tFitFlade(QWidget* parent = nullptr);

    // The six lines, '' for a line not shown.
    QStringList Flinjer;

    void Ryd();
    void SetLinje(int i, const QString& s);
    QString Linje(int i) const { return Flinjer.value(i); }
    // The number of leading lines that are not empty.
    int Foerende() const;
    // The top of line i in the area.
    static int LinjeTop(int i);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// MR := the text of box nr of a fit dialog's four coefficient boxes (empty beyond them); true
// when it is exactly one identifier.
bool FitKasseNavnOk(const std::array<tSpecLineEdit*, 4>& kasser, Word nr, QString& MR);
