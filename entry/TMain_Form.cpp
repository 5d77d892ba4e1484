#include "TMain_Form.h"

#include "EditArchiveTabs.h"
#include "ui/Form.h"

#include "ui/Guard.h"
#include "ui/WindowFrame.h"

#include <QTabBar>
#include <QTabWidget>

TMain_Form::TMain_Form(QWidget *parent) : TTP_Form2(parent, /*minimiseBox=*/true)
{
    setWindowTitle(QStringLiteral("编辑档案"));
    pageControl()->tabBar()->setAttribute(Qt::WA_Hover);

    addModeItem(QStringLiteral("N8"), QStringLiteral("阅读文字档案"));
    addModeItem(QStringLiteral("N35"), QStringLiteral("翻看照片档案"));
    addModeItem(QStringLiteral("DV2"), QStringLiteral("欣赏影像档案"));

    pageControl()->setCurrentIndex(0);
    entryTab(1);
    cradix::connectGuarded(pageControl(), &QTabWidget::currentChanged, this, &TMain_Form::showTab);
    FormCreate();
}

void TMain_Form::FormCreate()
{
    // The base window's creation step (status bar) has run in its constructor.
    // The start-up tip (tip.ini) is shown here, before the archive is connected.
}

cradix::Form *TMain_Form::entryTab(int number)
{
    if (number < 1 || number > TabCount)
        return nullptr;
    cradix::Form *&tab = m_tabs[number - 1];
    if (!tab) {
        const cradix::FormDescriptor &descriptor = cradix::editArchiveTabs().at(number - 1);
        QWidget *sheet = tabSheet(descriptor.tab);
        tab = new cradix::Form(descriptor, sheet);
        cradix::frame::showBuiltContent(sheet);
    }
    return tab;
}

void TMain_Form::showTab(int index)
{
    if (cradix::Form *tab = entryTab(index + 1))
        tab->reset(false);
}

void TMain_Form::FormShow()
{
    showTab(pageControl()->currentIndex());
}
