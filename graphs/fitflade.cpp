/*
 * Holds the result lines as strings and redraws them all from that list; Ryd and SetLinje only
 * schedule the repaint, so code writing Flinjer directly must call update() itself.
 */
#include "graphs/fitflade.h"

#include "editing/displaymetrics.h"
#include "editing/speclineedit.h"
#include "engine/expr/scanner.h"

#include <QFontMetrics>
#include <QPainter>

tFitFlade::tFitFlade(QWidget* parent) : QWidget(parent)
{
    // Qt then leaves the background alone, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Ryd();
}

void tFitFlade::Ryd()
{
    Flinjer = QStringList(AntalLinjer, QString());
    update();
}

void tFitFlade::SetLinje(int i, const QString& s)
{
    if (i < 0 || i >= AntalLinjer)
        return;
    Flinjer[i] = s;
    update();
}

// Stops at the first gap: "a", "b", "", "d" gives 2.
int tFitFlade::Foerende() const
{
    int k = 0;
    while (k < Flinjer.size() && !Flinjer[k].isEmpty())
        ++k;
    return k;
}

int tFitFlade::LinjeTop(int i)
{
    return 2 + i * (LineHeight + 2);
}

void tFitFlade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QFont f = font();
    f.setPixelSize(FontSize);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetrics fm(f);
    for (int i = 0; i < Flinjer.size(); ++i) {
        if (Flinjer[i].isEmpty())
            continue;
        // The box is as tall as the line spacing, so neighbouring lines meet without overlapping.
        const QRectF boks(1, LinjeTop(i), fm.horizontalAdvance(Flinjer[i]) + 1, LineHeight + 2);
        p.drawText(boks, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, Flinjer[i]);
    }
}

bool FitKasseNavnOk(const std::array<tSpecLineEdit*, 4>& kasser, Word nr, QString& MR)
{
    MR = nr < kasser.size() ? kasser[nr]->text() : QString();
    return ErIdentifier(MR);
}
