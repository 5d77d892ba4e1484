#include "TTP_Form2.h"

#include <QFrame>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const char *const TabCaptions[TTP_Form2::TabCount] = {
    "生活日记", "健康档案", "宝宝账本",   "宝宝之最",   "庆典记录",
    "教育记录", "获奖记录", "宝宝大事记", "家族大事记", "社会大事记",
};
} // namespace

TTP_Form2::TTP_Form2(QWidget *parent, bool minimiseBox) : TTP_Form01(parent, minimiseBox)
{
    setWindowTitle(QStringLiteral("窗体二级模板"));
    sidePanel()->setFrameStyle(QFrame::NoFrame);
    setAvatarBox({210, 212});

    auto *layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(2, 2, 2, 2);
    m_pageControl = new QTabWidget(contentArea());
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    m_pageControl->setDocumentMode(false);
    for (int i = 0; i < TabCount; ++i) {
        auto *page = new QWidget(m_pageControl);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        m_pageControl->addTab(page, QString::fromUtf8(TabCaptions[i]));
    }
    layout->addWidget(m_pageControl);
}

QWidget *TTP_Form2::tabSheet(int number) const
{
    return number >= 1 && number <= TabCount ? m_pageControl->widget(number - 1) : nullptr;
}
