#pragma once

#include "HandbookWindow.h"

#include "core/SchemaCheck.h"

// The four handbooks of the "工具" menu, each a HandbookWindow made from its row of the handbook
// table (Handbooks.cpp). Modal; the navigation makes a new one at every command.

namespace cradix {
// The statements each handbook runs, for the descriptor checks.
QList<DescriptorRow> handbookRows();
} // namespace cradix

// "孕产知识手册": pregnancy and childbirth, from tb_Pregnant.
class TTP_Form54 : public cradix::HandbookWindow
{
    Q_OBJECT
public:
    explicit TTP_Form54(QWidget *owner = nullptr);
};

// "起名知识手册": naming a child, from tb_Name; the tree starts expanded.
class TTP_Form55 : public cradix::HandbookWindow
{
    Q_OBJECT
public:
    explicit TTP_Form55(QWidget *owner = nullptr);
};

// "育婴知识手册": caring for a baby, from tb_Tavlo.
class TTP_Form56 : public cradix::HandbookWindow
{
    Q_OBJECT
public:
    explicit TTP_Form56(QWidget *owner = nullptr);
};

// "揭开宝宝的生日秘密": the months (tb_Months) with their days and each day's articles
// (tb_Birthday), a title line, and stepping through the chosen day's articles.
class TTP_Form57 : public cradix::HandbookWindow
{
    Q_OBJECT
public:
    explicit TTP_Form57(QWidget *owner = nullptr);
};
