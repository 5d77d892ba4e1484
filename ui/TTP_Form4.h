#pragma once

#include <QMainWindow>

class QGroupBox;
class QTreeWidget;

// The tree-reading window: banner, a category tree on the left, a group box for the selected
// record on the right, and a menu bar whose five top-level menus have no items. No side panel,
// no status bar. Placed at the centre of the window it was opened from.
class TTP_Form4 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TTP_Form4(QWidget *owner = nullptr);

    QTreeWidget *treeView() const { return m_tree; }
    QGroupBox *groupBox() const { return m_groupBox; }

protected:
    // Runs FormShow() when the program shows the window, not when the user restores it.
    void showEvent(QShowEvent *event) override;
    // The window's show step; none by default.
    virtual void FormShow() {}

private:
    QTreeWidget *m_tree = nullptr;
    QGroupBox *m_groupBox = nullptr;
};
