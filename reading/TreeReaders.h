#pragma once

#include "TreeReader.h"

// The eight tree readers, one per record kind. Each is the tree-reader engine given its row of the
// readers' table (TreeReaders.cpp); the classes exist so that every window keeps its own name.

namespace cradix {
// What each reader's row names, for the descriptor checks.
QList<DescriptorRow> treeReaderRows();
} // namespace cradix

class TTP_Form10 : public cradix::TreeReader // the diary
{
    Q_OBJECT

public:
    explicit TTP_Form10(QWidget *owner = nullptr);
};

class TTP_Form11 : public cradix::TreeReader // the child's memorable events
{
    Q_OBJECT

public:
    explicit TTP_Form11(QWidget *owner = nullptr);
};

class TTP_Form12 : public cradix::TreeReader // the family's memorable events
{
    Q_OBJECT

public:
    explicit TTP_Form12(QWidget *owner = nullptr);
};

class TTP_Form13 : public cradix::TreeReader // events in society
{
    Q_OBJECT

public:
    explicit TTP_Form13(QWidget *owner = nullptr);
};

class TTP_Form14 : public cradix::TreeReader // the bests by age band
{
    Q_OBJECT

public:
    explicit TTP_Form14(QWidget *owner = nullptr);
};

class TTP_Form15 : public cradix::TreeReader // celebrations
{
    Q_OBJECT

public:
    explicit TTP_Form15(QWidget *owner = nullptr);
};

class TTP_Form16 : public cradix::TreeReader // awards
{
    Q_OBJECT

public:
    explicit TTP_Form16(QWidget *owner = nullptr);
};

class TTP_Form26 : public cradix::TreeReader // preschool education
{
    Q_OBJECT

public:
    explicit TTP_Form26(QWidget *owner = nullptr);
};
