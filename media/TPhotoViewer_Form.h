#pragma once

#include "core/SchemaCheck.h"
#include "ui/Navigator.h"

#include <QDialog>
#include <QImage>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace cradix {
class PhotoView;
}

// "照片": looks at linked photos inside the program, one at a time, in the order it was given them
// (an album, the photo list, the photos of a record). The photo is fitted to the window and stands
// upright as its EXIF orientation says; below it its title, date, the child's age, place and
// description. The arrow keys, Page Up and Page Down and the mouse wheel page through the photos,
// Home and End go to the first and the last; "原始大小" shows the photo at 100 %, "全屏" (F11) fills
// the screen (Esc leaves it), "用系统程序打开" hands the file to the desktop's program for it. A file
// that is gone or cannot be read is said so in place of the photo.
class TPhotoViewer_Form : public QDialog
{
    Q_OBJECT

public:
    explicit TPhotoViewer_Form(QWidget *parent = nullptr);

    // What the viewer names of the archive, for the descriptor checks.
    static cradix::DescriptorRow descriptorRow();

    // The photos to page through and the one to show first.
    void setPhotos(const cradix::PhotoSelection &photos);

    qsizetype count() const { return m_links.size(); }
    qsizetype current() const { return m_current; }
    cradix::PhotoView *photoView() const { return m_view; }

    // Shows the photo at `index` (kept within the list).
    void showPhoto(qsizetype index);
    void next() { showPhoto(m_current + 1); }
    void previous() { showPhoto(m_current - 1); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    // Reads the shown photo's file again at the size the view needs.
    void loadPicture();
    void toggleActualSize();
    void toggleFullScreen();
    void openWithDesktop();

    QList<qint64> m_links;
    qsizetype m_current = -1;
    QString m_path; // the shown photo's file

    cradix::PhotoView *m_view = nullptr;
    QWidget *m_details = nullptr; // everything but the photo, hidden in full screen
    QLabel *m_title = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_age = nullptr;
    QLabel *m_place = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_zoom = nullptr;
    QPushButton *m_fullScreen = nullptr;
    QPushButton *m_open = nullptr;
};
