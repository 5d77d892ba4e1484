#include "TForm25.h"

#include "Artwork.h"

#include "ui/Guard.h"
#include "ui/WindowFrame.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace cradix {

namespace {

struct IntroductionLine
{
    int y; // from the scroll offset
    QString text;
};

// The introduction, in drawing order. Lines that begin a paragraph begin with eight blanks.
// clang-format off
const IntroductionLine Lines[] = {
    {0, "宝宝资料："},
    {20, "        用于记录宝宝出生时容易被忽略或被遗忘的"},
    {40, "内容。特别是准确的出生时间、时辰、生辰八字"},
    {60, "等，可以为宝宝今后占卜命运时提供最准确的资"},
    {80, "料。"},
    {130, "荣耀家族："},
    {150, "        用于记录家族亲属关系，其目的之一，帮助"},
    {170, "宝宝建立或强化家族观念；之二，让宝宝了解家"},
    {190, "族成员的个人能力和社会地位；之三，帮助宝宝"},
    {210, "建立起家族成员通讯簿，以备日后之需。"},
    {260, "生活日记："},
    {280, "        用于记录每天宝宝的生活状况和父母的内心"},
    {300, "感受，让宝宝能够完整地了解父母所付出的一切。"},
    {350, "健康档案之定期体检记录："},
    {370, "        用于监测宝宝身体各项基本指标的变化。"},
    {420, "健康档案之疾病记录："},
    {440, "        用于监测宝宝的健康状况，避免相同疾病的"},
    {460, "重复发生，同时也可成为今后若干年追踪疾病诱"},
    {480, "因的可靠依据。"},
    {530, "健康档案之意外伤害记录："},
    {550, "        与疾病记录的作用基本相同。"},
    {600, "宝宝账本："},
    {620, "        用于记录宝宝的「收」「支」状况，其作用"},
    {640, "之一，可以让宝宝清楚地知道在其成长全过程中"},
    {660, "，父母的资金投入；之二，能够帮助宝宝树立理"},
    {680, "财观念。"},
    {730, "宝宝之最："},
    {750, "        用于记录宝宝各个年龄段最喜欢的和最不喜"},
    {770, "欢的，可以为宝宝留存住更多的儿时趣事。"},
    {820, "庆典记录："},
    {840, "        用于记录宝宝出生后每次庆典活动的场景和"},
    {860, "相关数据，让宝宝长大后能够通过这些数字和文"},
    {880, "字更多地了解昔日的热闹情景。"},
    {930, "教育记录之学前/课外教育记录："},
    {950, "        用于记录宝宝参加过的所有课外培训，以及"},
    {970, "宝宝对培训内容的掌握程度。"},
    {1020, "教育记录之课业考试成绩："},
    {1040, "        用于记录宝宝入学以来各科每次考试的成绩。"},
    {1090, "获奖记录："},
    {1110, "        用于记录宝宝所取得的点点滴滴的「成绩」，"},
    {1130, "以及个人努力所取得的成就。"},
    {1180, "宝宝大事记："},
    {1200, "        用于记录宝宝各年龄段的各种「第一次」，"},
    {1220, "以及宝宝出生后的重大事件。"},
    {1270, "家族大事记："},
    {1290, "        用于记录宝宝出生以后，家族内部发生的重"},
    {1310, "大事件，让宝宝长大后能够通过这个栏目更详细"},
    {1330, "地了解家族中所发生的各种事件。"},
    {1380, "社会大事记："},
    {1400, "        用于记录伴随着宝宝的成长，社会上（国内、"},
    {1420, "国外）发生的重大事件，让宝宝长大后能够更多"},
    {1440, "地了解世界的变化；同时，也为宝宝积攒了大量"},
    {1460, "的实用资讯。"},
    {1520, "        我们衷心希望「Cradix」能够协助您撰写出完"},
    {1540, "美的「宝宝成长档案」，为宝宝留住这美好的人"},
    {1560, "生瞬间！更希望宝宝在阅读「成长档案」时，能"},
    {1580, "够体会出在自己成长过程中父母所倾注的爱！"},
    {1630, "        祝愿您的宝宝健康、快乐地成长！"},
};
// clang-format on

constexpr int TextLeft = 20;
const QColor Green(0, 128, 0);

} // namespace

// The green area the introduction scrolls in (Image1). Every line is drawn in white at x 20 and
// at the scroll offset plus its own y offset; what lies outside the area is clipped.
class IntroductionArea : public QWidget
{
public:
    explicit IntroductionArea(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Image1"));
        setToolTip(QStringLiteral("单击暂停/恢复滚动"));
        setFixedSize(TForm25::AreaSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::PointingHandCursor);
        // 11-point type where the widest line fits the area; smaller fonts step down a pixel at a
        // time until it does, so that no line is cut at the right edge.
        m_font = font();
        m_font.setPointSize(11);
        const int room = width() - TextLeft - 2;
        for (int pixels = QFontInfo(m_font).pixelSize(); widestLine(m_font) > room && pixels > 9;) {
            m_font.setPixelSize(--pixels);
        }
    }

    int offset = TForm25::AreaSize.height() + 20;
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Green);
        painter.setFont(m_font);
        painter.setPen(Qt::white);
        const int lineHeight = QFontMetrics(m_font).height();
        for (const IntroductionLine &line : Lines) {
            const int top = offset + line.y;
            if (top + lineHeight < 0 || top > height())
                continue;
            painter.drawText(QRect(TextLeft, top, width() - TextLeft, lineHeight),
                             Qt::AlignLeft | Qt::AlignTop, line.text);
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
            clicked();
    }

private:
    static int widestLine(const QFont &font)
    {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const IntroductionLine &line : Lines)
            widest = qMax(widest, metrics.horizontalAdvance(line.text));
        return widest;
    }

    QFont m_font;
};

} // namespace cradix

using cradix::IntroductionArea;

TForm25::TForm25(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm25"));
    setWindowTitle(QStringLiteral("栏目设置说明"));
    cradix::frame::setFixedDialog(this, WindowSize);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setGeometry(0, 0, 179, 254);
    picture->setPixmap(cradix::artwork::introductionPicture(picture->size()));

    auto *first = new QLabel(QStringLiteral("每一个栏目都汇聚着宝宝的成长故事"), this);
    first->setObjectName(QStringLiteral("Label1"));
    first->move(208, 24);
    first->adjustSize();
    auto *second = new QLabel(QStringLiteral("每一个栏目也都饱含着您对宝宝的爱"), this);
    second->setObjectName(QStringLiteral("Label2"));
    second->move(208, 48);
    second->adjustSize();

    m_area = new IntroductionArea(this);
    m_area->move(192, 72);
    m_area->clicked = [this] { Image1Click(); };

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(TickMilliseconds);
    cradix::connectGuarded(m_timer, &QTimer::timeout, this, &TForm25::Timer1Timer);
    m_timer->start();
    cradix::frame::centreOnFirstShow(this);
}

int TForm25::scrollOffset() const
{
    return m_area->offset;
}

void TForm25::Timer1Timer()
{
    m_area->offset -= 1;
    if (m_area->offset < LastOffset)
        m_area->offset = AreaSize.height() + 20;
    m_area->update();
}

void TForm25::Image1Click()
{
    if (m_timer->isActive())
        m_timer->stop();
    else
        m_timer->start();
}
