#pragma once

// One tab of the main window: it holds one page of four panes, which fills it.

#include <QWidget>

class T4Split;

class tMyTabItem : public QWidget {
    Q_OBJECT

public:
    explicit tMyTabItem(QWidget* parent = nullptr);
    ~tMyTabItem() override;

    // All four panes are empty.
    bool ErTom() const;

    // The pane titles for the page-titles dialog, in pane order; edok says which may change.
    void GetLabels(QString t[4], bool edok[4]) const;
    void SetLabels(const QString t[4], const bool edok[4]);

    T4Split* F4Split;

protected:
    void resizeEvent(QResizeEvent* e) override;
};
