#pragma once

#include "ThumbnailLoader.h"

#include <QAbstractListModel>
#include <QCache>
#include <QIcon>
#include <QSize>
#include <QVariant>

namespace cradix {

// The items of one album for the album browser's list: each link's title and file, and the
// pictures made of those files in a cache bounded by memory, so that an album of any size is
// listed at once and holds only the pictures seen lately. An item whose picture is not in the cache
// shows the placeholder of its kind.
class AlbumModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // What an item gives besides its caption and picture.
    enum ItemRole {
        KeyRole = Qt::UserRole, // the key of its link row
        PathRole,               // the linked file
        // How its own picture turned out (a Thumbnail::Outcome), or nothing while it is not in the
        // cache (not made yet, or made and let go).
        ThumbnailRole,
    };

    struct Item
    {
        QVariant key;
        QString title;
        QString path;
    };

    // `placeholder` stands for a picture not made yet, `unavailable` for a file that is missing or
    // cannot be shown; every item has `itemSize`.
    AlbumModel(const QIcon &placeholder, const QIcon &unavailable, const QSize &itemSize, qsizetype cacheKb,
               QObject *parent = nullptr);

    void setItems(QList<Item> items);
    // Adds items after the last one.
    void appendItems(QList<Item> items);
    const Item &item(int row) const { return m_items[row]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Whether the picture of `path` is in the cache, and how it turned out.
    bool hasPicture(const QString &path) const { return m_pictures.contains(path); }
    std::optional<Thumbnail::Outcome> outcomeOf(const QString &path) const;
    // Keeps a picture made for `path` (its own or, for an outcome other than Ready, the unavailable
    // one) and repaints the items from `first` to `last` that show it.
    void setPicture(const Thumbnail &thumbnail, const QIcon &icon, int first, int last);

private:
    struct Picture
    {
        QIcon icon;
        Thumbnail::Outcome outcome;
    };

    QList<Item> m_items;
    QIcon m_placeholder;
    QIcon m_unavailable;
    QSize m_itemSize;
    QCache<QString, Picture> m_pictures; // cost in kilobytes
};

} // namespace cradix
