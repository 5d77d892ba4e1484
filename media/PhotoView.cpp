#include "PhotoView.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace cradix {

namespace {

// One notch of a usual mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

} // namespace

PhotoView::PhotoView(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("PhotoView"));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Dark);
    // The arrow keys page through the photos: the window takes them, not the scroll bars.
    setFocusPolicy(Qt::NoFocus);
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("PhotoLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setBackgroundRole(QPalette::Dark);
    setWidget(m_label);
    setWidgetResizable(true);
}

void PhotoView::showPicture(const QImage &picture)
{
    m_picture = picture;
    m_label->setText(QString());
    arrange();
    if (m_actual)
        centre();
}

void PhotoView::showNote(const QString &note)
{
    m_picture = QImage();
    m_label->setPixmap(QPixmap());
    m_label->setText(note);
    arrange();
}

void PhotoView::setActualSize(bool actual)
{
    m_actual = actual;
    arrange();
    centre();
}

void PhotoView::centre()
{
    // At 100 % the middle of the photo shows first, as it did in the fitted view.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
}

QSize PhotoView::shownSize() const
{
    return m_picture.isNull() ? QSize() : m_label->pixmap().size();
}

QString PhotoView::note() const
{
    return m_picture.isNull() ? m_label->text() : QString();
}

void PhotoView::arrange()
{
    const bool scrolls = m_actual && !m_picture.isNull();
    setWidgetResizable(!scrolls);
    setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (m_picture.isNull())
        return;
    const QSize room = viewport()->size();
    QImage shown = m_picture;
    if (!m_actual && (m_picture.width() > room.width() || m_picture.height() > room.height()))
        shown = m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_label->setPixmap(QPixmap::fromImage(shown));
    if (scrolls)
        m_label->resize(shown.size());
}

void PhotoView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (!m_actual)
        arrange();
}

void PhotoView::wheelEvent(QWheelEvent *event)
{
    if (m_actual && !m_picture.isNull()) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // A wheel that turns in small steps (a touchpad) pages once per notch.
    m_wheelTurn += event->angleDelta().y();
    while (m_wheelTurn >= WheelNotch || m_wheelTurn <= -WheelNotch) {
        const int step = m_wheelTurn > 0 ? -1 : 1; // turning away shows the photo before
        m_wheelTurn += step * WheelNotch;
        Q_EMIT stepped(step);
    }
    event->accept();
}

} // namespace cradix
