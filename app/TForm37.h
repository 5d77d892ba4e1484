#pragma once

#include <QDialog>

class QLabel;

// The feedback window ("意见反馈"): a picture, a heading, where to send wishes and suggestions, and a
// button that closes it. The e-mail address comes from the program folder's cradix.ini; while it is
// empty, the window leaves the address out.
class TForm37 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm37(QWidget *parent = nullptr);

    static constexpr QSize WindowSize{493, 254};

private:
    static QPixmap drawPicture(const QSize &size);
};
