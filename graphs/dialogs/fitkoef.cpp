/*
 * Writes fitted coefficients into the document's tables under the names typed in the boxes. Either
 * the first name gives one column for all values, or each name gives an entry for one coefficient.
 * The lookup helpers return null for a name that does not qualify, and that name is passed over.
 */
#include "graphs/dialogs/fitkoef.h"

#include "engine/expr/scanner.h"
#include "engine/text/besked.h"
#include "datamodel/documentservices.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/valuerow.h"

#include <algorithm>

namespace {

// The value-table entry named by s whose value may be typed; nil for anything else.
Top_enkell* VaerdiFelt(QString s)
{
    top_datt* obj = nullptr;
    if (Dokument == nullptr || !ErIdentifier(s) || !Dokument->FindEv(s, obj))
        return nullptr;
    auto* e = dynamic_cast<Top_enkell*>(obj);
    return e != nullptr && e->EditOk(tb_value) ? e : nullptr;
}

// The column named by s that has no formula; nil for anything else.
Top_Soejll* DataSoejle(QString s)
{
    top_datt* obj = nullptr;
    if (Dokument == nullptr || !ErIdentifier(s) || !Dokument->FindSojle(s, obj))
        return nullptr;
    auto* c = dynamic_cast<Top_Soejll*>(obj);
    return c != nullptr && !c->Harformel() ? c : nullptr;
}

} // namespace

QString GrafSoejleBeskyttetTekst(const QString& soejle)
{
    return QStringLiteral("Søjlen ") + soejle
           + QStringLiteral(" indeholder grafens data og kan ikke modtage koefficienterne");
}

bool GemFitKoefficienter(const tFitRes& R, const QStringList& navne, const std::vector<const top_datt*>& graf)
{
    if (FitResKasseSoejle(R)) {
        Top_Soejll* c = navne.isEmpty() ? nullptr : DataSoejle(navne[0]);
        // An unusable name counts as success, so true does not tell that anything was stored.
        if (c == nullptr)
            return true;
        // Tested before the first PutTal, so a refusal leaves the column untouched.
        if (std::find(graf.begin(), graf.end(), c) != graf.end()) {
            Besked(GrafSoejleBeskyttetTekst(c->GetNavn()));
            return false;
        }
        // The values 2, 0.5 and 3 go to rows 0, 1 and 2.
        for (size_t j = 0; j < R.FVals.size(); ++j)
            c->PutTal(Word(j), R.FVals[j]);
        return true;
    }
    const Word n = FitResAntalKoef(R);
    for (Word i = 0; i < n && i < navne.size(); ++i) {
        double v = 0;
        if (Top_enkell* e = VaerdiFelt(navne[i]); e != nullptr && FitResKoef(R, i, v))
            e->PutTal(v);
    }
    return true;
}
