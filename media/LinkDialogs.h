#pragma once

#include "LinkDialog.h"

// The twelve link dialogs of the edit-archive tabs, each made from its row of the dialog table.

// The diary: a photo, a video.
class TForm41 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm41(QWidget *parent = nullptr);
};
class TForm42 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm42(QWidget *parent = nullptr);
};

// The child's memorable events.
class TForm44 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm44(QWidget *parent = nullptr);
};
class TForm45 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm45(QWidget *parent = nullptr);
};

// The family's memorable events.
class TForm46 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm46(QWidget *parent = nullptr);
};
class TForm52 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm52(QWidget *parent = nullptr);
};

// Memorable events in society.
class TForm47 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm47(QWidget *parent = nullptr);
};
class TForm53 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm53(QWidget *parent = nullptr);
};

// The bests.
class TForm48 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm48(QWidget *parent = nullptr);
};
class TForm51 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm51(QWidget *parent = nullptr);
};

// The celebrations.
class TForm49 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm49(QWidget *parent = nullptr);
};
class TForm50 final : public cradix::LinkDialog
{
    Q_OBJECT
public:
    explicit TForm50(QWidget *parent = nullptr);
};
