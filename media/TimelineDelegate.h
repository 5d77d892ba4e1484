#pragma once

#include <QStyledItemDelegate>

namespace cradix {

// Draws the time line's rows (media/TimelineModel): a year as a band with its count, a month with
// the child's age then, a record as its date, its kind on a coloured tag and its title, a photo or
// video with its small picture (or the placeholder of its kind until the picture is made). A row's
// height follows from its type alone, so that laying out tens of thousands of rows reads nothing.
class TimelineDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr QSize PictureBox{72, 54};

    explicit TimelineDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap m_photo;
    QPixmap m_video;
};

} // namespace cradix
