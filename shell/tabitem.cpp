/*
 * Keeps a four-pane page as large as its tab and carries pane titles to and from arrays indexed by
 * pane position.
 */
#include "shell/tabitem.h"

#include "shell/felt.h"
#include "shell/split4.h"

tMyTabItem::tMyTabItem(QWidget* parent)
    : QWidget(parent)
    , F4Split(new T4Split(this))
{
    // Gives the page a size before any resize event has arrived; resizeEvent repeats this later.
    F4Split->MyResize(width(), height());
}

tMyTabItem::~tMyTabItem()
{
    // The page goes first, while the tab it belongs to is still whole.
    delete F4Split;
}

bool tMyTabItem::ErTom() const
{
    for (int i = 0; i < FeltPosAntal; ++i)
        if (!F4Split->GetFelt(static_cast<tFeltPos>(i))->Ertom())
            return false;
    return true;
}

void tMyTabItem::GetLabels(QString t[4], bool edok[4]) const
{
    for (int i = 0; i < FeltPosAntal; ++i)
        edok[i] = F4Split->GetTitelOK(static_cast<tFeltPos>(i), t[i]);
}

void tMyTabItem::SetLabels(const QString t[4], const bool edok[4])
{
    // Entries whose edok is false are skipped, so the arrays GetLabels filled can come back whole.
    for (int i = 0; i < FeltPosAntal; ++i)
        if (edok[i])
            F4Split->SetTitel(static_cast<tFeltPos>(i), t[i]);
}

void tMyTabItem::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    F4Split->MyResize(width(), height());
}
