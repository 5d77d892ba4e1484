#pragma once

#include <QDialog>

class QTimer;

namespace cradix {
class IntroductionArea;
}

// The column introduction ("栏目设置说明"): a text about each column of the archive scrolls upwards
// in a green area, one pixel every 80 ms, like film credits, and starts again from below once its
// last line has left the top. A click on the area pauses the scrolling and a second one resumes it.
// Each opening starts a new pass below the bottom edge.
class TForm25 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm25(QWidget *parent = nullptr);

    static constexpr QSize WindowSize{493, 254};
    static constexpr QSize AreaSize{289, 177};
    static constexpr int TickMilliseconds = 80;
    // The text restarts once the offset falls below this: its last line has left the top.
    static constexpr int LastOffset = -1650;

    // The scroll offset: where the first line's top stands, relative to the area's top edge.
    int scrollOffset() const;

    // One tick of the scroll timer: the text moves up one pixel.
    void Timer1Timer();
    // A click on the area: pauses the scrolling, or resumes it.
    void Image1Click();

private:
    cradix::IntroductionArea *m_area = nullptr;
    QTimer *m_timer = nullptr;
};
