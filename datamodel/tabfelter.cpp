/*
 * Translates between fields and their Danish captions; a field's enum value is its index in the
 * caption table, so the two must keep the same order.
 */
#include "datamodel/tabfelter.h"

namespace {

const char* const kOverskrifter[] = {"Tekst", "Navn", "Udtryk", "Værdi", "Usik.", "Enhed", "Tekst"};

}  // namespace

QString FeltOverskrift(tb_Felter f)
{
    return f < std::size(kOverskrifter) ? QString::fromUtf8(kOverskrifter[f]) : QString();
}

bool FeltNrAfOverskrift(const QString& s, tb_Felter& nr)
{
    if (s.isEmpty()) {
        nr = tb_text1;
        return false;
    }
    if (s[0] >= QLatin1Char('0') && s[0] <= QLatin1Char('9')) {
        nr = tb_value;
        return true;
    }
    // Ends before tb_text2, whose caption is also "Tekst", so that caption gives tb_text1.
    for (Byte f = tb_text1; f <= tb_enhed; ++f) {
        if (s == FeltOverskrift(tb_Felter(f))) {
            nr = tb_Felter(f);
            return true;
        }
    }
    nr = tb_text2;
    return false;
}
