#pragma once

#include "AlbumBrowser.h"
#include "MediaListWindow.h"

namespace cradix {
// What the lists' and the browsers' descriptors name, for the descriptor checks.
QList<DescriptorRow> mediaWindowRows();
} // namespace cradix

// The list of every photo link.
class TTP_Form29 final : public cradix::MediaListWindow
{
    Q_OBJECT
public:
    explicit TTP_Form29(QWidget *parent = nullptr);
};

// The list of every video link.
class TTP_Form30 final : public cradix::MediaListWindow
{
    Q_OBJECT
public:
    explicit TTP_Form30(QWidget *parent = nullptr);
};

// The photos by album, each shown by its own thumbnail.
class TPhoto_Form final : public cradix::AlbumBrowser
{
    Q_OBJECT
public:
    explicit TPhoto_Form(QWidget *owner = nullptr);
};

// The videos by collection.
class TVideo_Form final : public cradix::AlbumBrowser
{
    Q_OBJECT
public:
    explicit TVideo_Form(QWidget *owner = nullptr);
};
