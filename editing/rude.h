#pragma once

// The pane that holds a table or a graph field, as its content sees it. The contents do not link
// the shell: the shell's pane implements this, and tests put small stand-ins in its place.

#include <QString>
#include <QtGlobal>

// The pane that holds a table: its visibility, its header colour while the table has the focus,
// and the two scroll bars it lends the table. Values of the bars are percentages (0..100). When
// the user moves a bar, the pane calls the table's UseScrl.
class tTabelRude {
public:
    virtual ~tTabelRude() = default;

    // The pane's page is the page of the active tab: only then does the table paint or ask for
    // a repaint.
    virtual bool ErSynlig() const = 0;
    // The table got or lost the focus (the title turns blue or black again).
    virtual void MyOnEnter() = 0;
    virtual void MyOnExit() = 0;
    // The lengths of the two bars, in pixels.
    virtual void SetScrolls(qreal horizW, qreal vertH) = 0;
    virtual void ShowScroll(bool isHoriz, bool onOff) = 0;
    virtual void SetScrllVal(bool isHoriz, qreal aVal, qreal aViewPortSize) = 0;
    virtual void GetScrllVal(bool isHoriz, qreal& aVal, qreal& aViewPortSize,
                             bool& isVisible) const = 0;
    // The pane's title, as its header shows it.
    virtual QString Titel() const { return QString(); }
};
