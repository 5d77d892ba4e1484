#pragma once

#include "TTP_Form01.h"

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The pop-up window: the base window with one group box in the content area, holding the window's
// fields and two buttons, "保存" and "返回", which each window may relabel, move or hide.
class TTP_Form3 : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TTP_Form3(QWidget *parent = nullptr);

    QGroupBox *groupBox() const { return m_groupBox; }
    // Sets the group-box caption, framed by three blanks on each side.
    void setGroupCaption(const QString &caption);

protected:
    // Where a window lays out its fields, above the button row.
    QVBoxLayout *fieldsLayout() const { return m_fields; }
    QPushButton *button1() const { return m_button1; }
    QPushButton *button2() const { return m_button2; }
    // Moves the button row above the fields (list windows keep their buttons over the grid).
    void putButtonsOnTop();
    // Moves the two buttons above the fields, their left edges at the given distances from the
    // group box's left edge instead of centred.
    void putButtonsOnTop(int button1X, int button2X);
    // Puts one more button in the button row, just after Button2 (list windows: "修改").
    void addButtonAfterButton2(QPushButton *button);
    // Puts a line just above the button row at the bottom, against its right edge (why Save waits).
    void addLineAboveButtons(QWidget *line);

private:
    QGroupBox *m_groupBox = nullptr;
    QVBoxLayout *m_inside = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QVBoxLayout *m_fields = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};
