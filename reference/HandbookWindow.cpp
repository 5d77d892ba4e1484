#include "HandbookWindow.h"

#include "Artwork.h"

#include "core/TDM.h"
#include "ui/Guard.h"
#include "ui/WindowFrame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cradix {

namespace {

QToolButton *makeStepButton(const char *name, const QString &hint, bool forward, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(QIcon(artwork::stepArrow(forward)));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

HandbookWindow::HandbookWindow(const HandbookDescriptor &descriptor, QWidget *owner)
    : TTP_Form4(owner), m_descriptor(descriptor)
{
    setObjectName(descriptor.window);
    setWindowTitle(descriptor.caption);
    groupBox()->setTitle(frame::framedCaption(QStringLiteral("详细内容：")));

    auto *layout = new QVBoxLayout(groupBox());
    layout->setContentsMargins(2, 4, 2, 2);
    layout->setSpacing(4);
    if (descriptor.titleLine) {
        auto *top = new QHBoxLayout;
        top->setContentsMargins(22, 0, 6, 0);
        m_title = new QLabel(groupBox());
        m_title->setTextFormat(Qt::PlainText); // a stored title, shown as it is stored
        m_title->setObjectName(QStringLiteral("Label1"));
        m_title->setProperty("role", QStringLiteral("articleTitle"));
        m_title->setMinimumHeight(34);
        top->addWidget(m_title, 1);
        m_previous = makeStepButton("Image3", QStringLiteral("上一项"), false, groupBox());
        m_next = makeStepButton("Image2", QStringLiteral("下一项"), true, groupBox());
        top->addWidget(m_previous, 0, Qt::AlignTop);
        top->addSpacing(14);
        top->addWidget(m_next, 0, Qt::AlignTop);
        layout->addLayout(top);
        connectGuarded(m_next, &QToolButton::clicked, this, [this] { step(+1); });
        connectGuarded(m_previous, &QToolButton::clicked, this, [this] { step(-1); });
    }
    m_memo = new QPlainTextEdit(groupBox());
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setProperty("role", QStringLiteral("article"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_memo, 1);

    // A change of selection by mouse or keyboard, and every click, show the node's article.
    connectGuarded(treeView(), &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem *current) { showArticle(current); });
    connectGuarded(treeView(), &QTreeWidget::itemClicked, this,
                   [this](QTreeWidgetItem *item) { showArticle(item); });
}

void HandbookWindow::FormShow()
{
    clearArticle();
    QTreeWidget *tree = treeView();
    {
        // Rebuilding the tree changes its selection; that shows no article.
        const QSignalBlocker quiet(tree);
        tree->clear();
    }
    const QList<QSqlRecord> categories = DM->select(m_descriptor.categoryStatement);
    QList<QTreeWidgetItem *> nodes;
    for (const QSqlRecord &category : categories) {
        const QString name = category.value(0).toString();
        auto *node = new QTreeWidgetItem(QStringList{name});
        for (const QSqlRecord &title : DM->select(m_descriptor.titleStatement, {name}))
            node->addChild(new QTreeWidgetItem(QStringList{title.value(0).toString()}));
        nodes << node;
    }
    const QSignalBlocker quiet(tree);
    tree->addTopLevelItems(nodes);
    tree->setCurrentItem(nullptr);
    if (m_descriptor.expanded)
        tree->expandAll();
}

void HandbookWindow::showArticle(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QString title = node->text(0);
    const QString category = node->parent() ? node->parent()->text(0) : QString();
    m_rows = DM->select(m_descriptor.articleStatement, {category, title});
    if (m_rows.isEmpty()) {
        clearArticle();
        return;
    }
    showRow(0);
}

void HandbookWindow::step(int by)
{
    // Nothing to step through before a day is chosen, or after a month was.
    if (!m_title || m_title->text().isEmpty() || m_rows.isEmpty())
        return;
    showRow(qBound(0, m_row + by, int(m_rows.size()) - 1));
}

void HandbookWindow::showRow(int row)
{
    m_row = row;
    const QSqlRecord &article = m_rows[row];
    // Stored texts may separate their lines with CR LF; the memo shows lines.
    QString text = article.value(QStringLiteral("内容")).toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_memo->setPlainText(text);
    m_memo->moveCursor(QTextCursor::Start);
    if (m_title)
        m_title->setText(article.value(QStringLiteral("标题")).toString());
}

void HandbookWindow::clearArticle()
{
    m_rows.clear();
    m_row = -1;
    m_memo->clear();
    if (m_title)
        m_title->clear();
}

} // namespace cradix
