#include "AlbumModel.h"

namespace cradix {

AlbumModel::AlbumModel(const QIcon &placeholder, const QIcon &unavailable, const QSize &itemSize,
                       qsizetype cacheKb, QObject *parent)
    : QAbstractListModel(parent), m_placeholder(placeholder), m_unavailable(unavailable), m_itemSize(itemSize),
      m_pictures(cacheKb)
{}

void AlbumModel::setItems(QList<Item> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

void AlbumModel::appendItems(QList<Item> items)
{
    if (items.isEmpty())
        return;
    const int first = int(m_items.size());
    beginInsertRows(QModelIndex(), first, first + int(items.size()) - 1);
    m_items.append(std::move(items));
    endInsertRows();
}

int AlbumModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant AlbumModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const Item &item = m_items[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return item.title;
    case Qt::DecorationRole:
        if (const Picture *picture = m_pictures.object(item.path))
            return picture->icon;
        return m_placeholder;
    case Qt::SizeHintRole:
        return m_itemSize;
    case KeyRole:
        return item.key;
    case PathRole:
        return item.path;
    case ThumbnailRole:
        if (const Picture *picture = m_pictures.object(item.path))
            return int(picture->outcome);
        return {};
    default:
        return {};
    }
}

std::optional<Thumbnail::Outcome> AlbumModel::outcomeOf(const QString &path) const
{
    if (const Picture *picture = m_pictures.object(path))
        return picture->outcome;
    return std::nullopt;
}

void AlbumModel::setPicture(const Thumbnail &thumbnail, const QIcon &icon, int first, int last)
{
    const bool ready = thumbnail.outcome == Thumbnail::Outcome::Ready;
    // What the icon's pixmap holds (four bytes a pixel); the unavailable picture is one shared
    // picture and costs next to nothing.
    qsizetype kb = 1;
    if (ready) {
        const QList<QSize> sizes = icon.availableSizes();
        const QSize size = sizes.isEmpty() ? thumbnail.picture.size() : sizes.first();
        kb = qMax<qsizetype>(1, qsizetype(size.width()) * size.height() * 4 / 1024);
    }
    m_pictures.insert(thumbnail.path, new Picture{ready ? icon : m_unavailable, thumbnail.outcome}, kb);
    first = qMax(0, first);
    last = qMin(last, int(m_items.size()) - 1);
    for (int row = first; row <= last; ++row) {
        if (m_items[row].path == thumbnail.path) {
            const QModelIndex at = index(row);
            Q_EMIT dataChanged(at, at, {Qt::DecorationRole, ThumbnailRole});
        }
    }
}

} // namespace cradix
