#pragma once

#include <QDialog>

// "时辰查询": the twelve traditional two-hour periods and the hours of the clock each covers, a fixed
// table to look at while filling in the birth data. Nothing in it is selectable.
class TForm23 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm23(QWidget *parent = nullptr);

    static constexpr QSize WindowSize{493, 254};
};
