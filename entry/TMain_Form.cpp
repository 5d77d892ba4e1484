#include "TMain_Form.h"

#include "EditArchiveTabs.h"
#include "EntryTab.h"
#include "ui/WindowFrame.h"

#include <QTabBar>
#include <QTabWidget>

TMain_Form::TMain_Form(QWidget *parent) : TTP_Form2(parent)
{
    setWindowTitle(QStringLiteral("编辑档案"));
    cradix::frame::setFixedWindowFlags(this, /*minimiseBox=*/true);
    pageControl()->tabBar()->setAttribute(Qt::WA_Hover);

    addModeItem(QStringLiteral("N8"), QStringLiteral("阅读文字档案"));
    addModeItem(QStringLiteral("N35"), QStringLiteral("翻看照片档案"));
    addModeItem(QStringLiteral("DV2"), QStringLiteral("欣赏影像档案"));

    for (const cradix::EntryTabDescriptor &descriptor : cradix::editArchiveTabs())
        m_tabs.push_back(new cradix::EntryTab(descriptor, tabSheet(descriptor.tab)));
    pageControl()->setCurrentIndex(0);
    connect(pageControl(), &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index < int(m_tabs.size()))
            m_tabs[index]->reset(false);
    });
    FormCreate();
}

void TMain_Form::FormCreate()
{
    // The base window's creation step (status bar) has run in its constructor.
    // The start-up tip (tip.ini) is shown here, before the archive is connected.
}

cradix::EntryTab *TMain_Form::entryTab(int number) const
{
    return number >= 1 && number <= int(m_tabs.size()) ? m_tabs[number - 1] : nullptr;
}

void TMain_Form::FormShow()
{
    m_tabs[pageControl()->currentIndex()]->reset(false);
}
