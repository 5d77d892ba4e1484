#pragma once

#include <QImage>
#include <QScrollArea>

class QLabel;

namespace cradix {

// The photo of the photo viewer: fitted within the view (a smaller photo at its own size), or at
// 100 % with scroll bars; or a note in place of a photo that cannot be shown. In the fitted view
// the mouse wheel pages through the photos (stepped()); at 100 % it scrolls.
class PhotoView : public QScrollArea
{
    Q_OBJECT

public:
    explicit PhotoView(QWidget *parent = nullptr);

    // Shows an upright picture, replacing a note.
    void showPicture(const QImage &picture);
    // Shows a note (plain text) in place of a picture.
    void showNote(const QString &note);

    void setActualSize(bool actual);
    bool isActualSize() const { return m_actual; }

    // What the view shows: the picture (null while a note is shown), the size it is drawn at, and
    // the note (empty while a picture is shown).
    const QImage &picture() const { return m_picture; }
    QSize shownSize() const;
    QString note() const;

Q_SIGNALS:
    // The wheel turned in the fitted view: +1 for the next photo, -1 for the one before.
    void stepped(int step);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void arrange();
    // Scrolls to the middle of the photo.
    void centre();

    QLabel *m_label = nullptr;
    QImage m_picture;
    bool m_actual = false;
    int m_wheelTurn = 0; // eighths of a degree not yet made into a step
};

} // namespace cradix
