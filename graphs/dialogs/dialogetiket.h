#pragma once

// A label of the graph dialogs at a fixed place, bold for a heading.

#include <QFont>
#include <QLabel>

inline QLabel* DialogEtiket(const QString& tekst, QWidget* parent, QPoint pos, bool fed = false)
{
    auto* l = new QLabel(tekst, parent);
    if (fed) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->move(pos);
    return l;
}
