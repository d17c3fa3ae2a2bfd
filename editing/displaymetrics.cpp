/*
 * Shared text metrics hold their starting values until MaalMetrik measures a font.
 */
#include "editing/displaymetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cmath>

Word FontSize = 14;
Word LineHeight = 22;
Word CharWidth = 8;
Word TenChars = 80;
bool MetricsValid = false;

void MaalMetrik(const QFont& f)
{
    QFont maal = f;
    maal.setPixelSize(FontSize);
    const QFontMetricsF fm(maal);
    LineHeight = static_cast<Word>(std::nearbyint(fm.height() * 1.2));
    // The added 0.5 favours rounding up: a width of 29 gives 7.25 + 0.5 = 7.75, so 8.
    CharWidth = static_cast<Word>(std::nearbyint(fm.horizontalAdvance(QStringLiteral("0000")) / 4 + 0.5));
    TenChars = static_cast<Word>(10 * CharWidth);
    MetricsValid = true;
}
