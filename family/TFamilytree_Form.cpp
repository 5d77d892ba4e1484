#include "TFamilytree_Form.h"

#include "FamilyBranches.h"

#include "ui/Form.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace cradix::family;

TFamilytree_Form::TFamilytree_Form(QWidget *parent) : TTP_Form01(parent)
{
    setWindowTitle(QStringLiteral("添加家族成员"));

    auto *layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(2, 2, 2, 2);
    m_pageControl = new QTabWidget(contentArea());
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    for (int i = 0; i < BranchCount; ++i) {
        const Branch &branch = branches()[i];
        auto *page = new QWidget(m_pageControl);
        page->setObjectName(branch.sheet);
        m_tabs[i] = new cradix::Form(memberForm(i), page);
        m_pageControl->addTab(page, branch.name);
    }
    layout->addWidget(m_pageControl);
    m_pageControl->setCurrentIndex(0);
}

cradix::Form *TFamilytree_Form::memberTab(int number) const
{
    return number >= 1 && number <= BranchCount ? m_tabs[number - 1] : nullptr;
}

void TFamilytree_Form::FormShow()
{
    for (cradix::Form *tab : m_tabs)
        tab->reset(false);
}
