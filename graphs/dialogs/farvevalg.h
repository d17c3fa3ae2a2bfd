#pragma once

// The colour chooser of the graph dialogs: a drop-down of named colours, each shown with a
// swatch, in alphabetical order with opaque black at index 7. The fit dialogs, the
// graph-variables dialog and the graph-texts dialog each hold one. A colour that is not in the
// list (one read from a file) is added once at the end, named by its $AARRGGBB value, so that
// every colour can be shown and kept.

#include "datamodel/programdrawing.h"
#include "engine/basetypes.h"

#include <QComboBox>

class tFarveValg : public QComboBox {
    Q_OBJECT

public:
    explicit tFarveValg(QWidget* parent = nullptr);

    // The index of black.
    static constexpr int SortIndeks = 7;
    // The number of named colours.
    static int AntalNavngivne();

    // The colour of the current entry.
    TAlphaColor Farve() const;
    // Selects the entry of aColor (the first one of that value), added when there is none.
    void SetFarve(TAlphaColor aColor);

signals:
    // The user (or SetFarve) chose another entry.
    void FarveSkiftet(TAlphaColor aColor);
};
