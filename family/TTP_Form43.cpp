#include "TTP_Form43.h"

#include "core/DisplayText.h"
#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/ArchiveWatch.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/RecordDeletion.h"
#include "ui/WindowFrame.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace cradix;

namespace {

// A value of the member shown, beside its label. The details stand in three pairs of label and
// value per row; a wide value takes the room of two.
struct Detail
{
    QString label;
    QString column;
    QString control;
    int row;
    int pair;
    bool wide = false;
    display::Style text = display::Style::AsStored;
};

// clang-format off
const Detail Details[] = {
    {.label = "姓名：",     .column = "姓名",     .control = "Edit1",  .row = 0, .pair = 0},
    {.label = "宝宝称谓：", .column = "宝宝称谓", .control = "Edit2",  .row = 0, .pair = 1},
    {.label = "出生日期：", .column = "出生日期", .control = "Edit3",  .row = 0, .pair = 2, .text = display::Style::Date},
    {.label = "学历：",     .column = "学历",     .control = "Edit4",  .row = 1, .pair = 0},
    {.label = "职称：",     .column = "职称",     .control = "Edit5",  .row = 1, .pair = 1},
    {.label = "职务：",     .column = "职务",     .control = "Edit6",  .row = 1, .pair = 2},
    {.label = "QQ：",       .column = "QQ",       .control = "Edit7",  .row = 2, .pair = 0},
    {.label = "MSN：",      .column = "MSN",      .control = "Edit8",  .row = 2, .pair = 1},
    {.label = "家庭住址：", .column = "住址",     .control = "Edit9",  .row = 3, .pair = 0, .wide = true},
    {.label = "家庭电话：", .column = "电话",     .control = "Edit10", .row = 3, .pair = 2},
    {.label = "工作单位：", .column = "单位",     .control = "Edit11", .row = 4, .pair = 0, .wide = true},
    {.label = "手机号码：", .column = "手机",     .control = "Edit12", .row = 4, .pair = 2},
};
// clang-format on

const QString Members = QString(schema::FamilyTree);
const QString Description = QStringLiteral("特点描述");

// What the tree reads: the branches in the order the reference table holds them; the generations of
// a branch that have members, the eldest first; the members of a generation of a branch.
const QString BranchesStatement
    = QStringLiteral("SELECT 类别 FROM %1 ORDER BY rowid").arg(sql::quoteIdentifier(schema::Family));
const QString GenerationsStatement = QStringLiteral("SELECT 辈分, min(序号) AS minseq FROM %1 WHERE 类别 = ? "
                                                    "GROUP BY 辈分 ORDER BY min(序号)")
                                         .arg(sql::quoteIdentifier(Members));
const QString MembersStatement = QStringLiteral("SELECT * FROM %1 WHERE 类别 = ? AND 辈分 = ? ORDER BY %2")
                                     .arg(sql::quoteIdentifier(Members), sql::quoteIdentifier(schema::KeyColumn));

QLabel *makeArrow(const char *name, const QString &hint, QStyle::StandardPixmap picture, QWidget *parent)
{
    auto *arrow = new QLabel(parent);
    arrow->setObjectName(QString::fromLatin1(name));
    arrow->setFixedSize(16, 16);
    arrow->setPixmap(parent->style()->standardIcon(picture).pixmap(16, 16));
    arrow->setToolTip(hint);
    arrow->setCursor(Qt::PointingHandCursor);
    return arrow;
}

} // namespace

QList<DescriptorRow> TTP_Form43::descriptorRows()
{
    DescriptorRow row{.owner = QStringLiteral("family tree details"),
                      .window = QStringLiteral("TTP_Form43"),
                      .uses = {{.table = Members, .columns = {Description}}},
                      .statements = {BranchesStatement, GenerationsStatement, MembersStatement},
                      .controls = {QStringLiteral("EditButton")}};
    for (const Detail &detail : Details) {
        row.uses[0].columns << detail.column;
        row.controls << detail.control;
    }
    return {row};
}

TTP_Form43::TTP_Form43(QWidget *owner) : TTP_Form4(owner)
{
    setWindowTitle(QStringLiteral("阅读家谱"));
    groupBox()->setTitle(frame::framedCaption(QStringLiteral("阅读家谱")));
    buildDetails();

    QTreeWidget *tree = treeView();
    tree->setToolTip(QStringLiteral("按右键删除"));
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right press does not choose a node by itself: the menu that follows it does.
    tree->viewport()->installEventFilter(this);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_delete = m_popup->addAction(QStringLiteral("删除"));
    m_delete->setObjectName(QStringLiteral("N1"));

    connectGuarded(tree, &QTreeWidget::itemClicked, this, &TTP_Form43::TreeView1Click);
    // Moving through the tree with the keyboard shows what a click shows.
    connectGuarded(tree, &QTreeWidget::currentItemChanged, this, &TTP_Form43::TreeView1Click);
    connectGuarded(tree, &QWidget::customContextMenuRequested, this, &TTP_Form43::showPopupMenu);
    connectGuarded(m_delete, &QAction::triggered, this, &TTP_Form43::deleteShownMember);
    connectGuarded(m_edit, &QPushButton::clicked, this, &TTP_Form43::correctShownMember);
    rereadOnChange(this, {Members}, [this](const ArchiveChange &) { readAgain(); });
}

void TTP_Form43::buildDetails()
{
    QGroupBox *box = groupBox();
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(6, 6, 6, 10);
    column->setSpacing(8);

    // "上一页" on the left, "下一页" on the right, at the top right of the box.
    auto *arrows = new QHBoxLayout;
    m_edit = new QPushButton(QStringLiteral("修改"), box);
    m_edit->setObjectName(QStringLiteral("EditButton"));
    m_edit->setToolTip(QStringLiteral("修改这位家族成员的资料"));
    m_edit->setFixedSize(75, 25);
    m_edit->setEnabled(false);
    arrows->addWidget(m_edit);
    arrows->addStretch(1);
    m_previous = makeArrow("Image3", QStringLiteral("上一页"), QStyle::SP_ArrowLeft, box);
    m_next = makeArrow("Image2", QStringLiteral("下一页"), QStyle::SP_ArrowRight, box);
    arrows->addWidget(m_previous);
    arrows->addSpacing(12);
    arrows->addWidget(m_next);
    column->addLayout(arrows);
    m_previous->installEventFilter(this);
    m_next->installEventFilter(this);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    int labelNumber = 1;
    for (const Detail &detail : Details) {
        auto *label = new QLabel(detail.label, box);
        label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *value = new QLineEdit(box);
        value->setObjectName(detail.control);
        value->setReadOnly(true);
        label->setBuddy(value);
        grid->addWidget(label, detail.row, 2 * detail.pair);
        grid->addWidget(value, detail.row, 2 * detail.pair + 1, 1, detail.wide ? 3 : 1);
        m_values.insert(detail.column, {value, detail.text});
    }
    for (int pair = 0; pair < 3; ++pair)
        grid->setColumnStretch(2 * pair + 1, 1);

    // The description under the values, its left edge in line with theirs.
    constexpr int DescriptionRow = 5;
    auto *memoLabel = new QLabel(QStringLiteral("描述："), box);
    memoLabel->setObjectName(QStringLiteral("Label%1").arg(labelNumber));
    memoLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    memoLabel->setContentsMargins(0, 3, 0, 0);
    m_description = new QPlainTextEdit(box);
    m_description->setObjectName(QStringLiteral("Memo1"));
    m_description->setReadOnly(true);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_description->setFixedSize(569, 161);
    memoLabel->setBuddy(m_description);
    grid->addWidget(memoLabel, DescriptionRow, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_description, DescriptionRow, 1, 1, 5, Qt::AlignLeft);
    column->addLayout(grid);
    column->addStretch(1);
}

void TTP_Form43::FormShow()
{
    m_description->clear();
    buildTree();
}

void TTP_Form43::buildTree()
{
    QTreeWidget *tree = treeView();
    {
        const QSignalBlocker quiet(tree);
        tree->clear();
        m_generation = nullptr;
    }
    // The branches in the order the reference table holds them, and under each the generations
    // that have members there, the eldest first.
    const QList<QSqlRecord> branches = DM->select(BranchesStatement);
    for (const QSqlRecord &row : branches) {
        const QString branch = row.value(0).toString();
        auto *node = new QTreeWidgetItem(tree, {branch});
        const QList<QSqlRecord> generations = DM->select(GenerationsStatement, {branch});
        for (const QSqlRecord &generation : generations)
            new QTreeWidgetItem(node, {generation.value(0).toString()});
    }
    tree->expandAll();

    // The window opens on the first member of the first generation that has one.
    for (int b = 0; b < tree->topLevelItemCount(); ++b) {
        if (QTreeWidgetItem *generation = tree->topLevelItem(b)->child(0)) {
            tree->setCurrentItem(generation);
            break;
        }
    }
}

QList<QSqlRecord> TTP_Form43::membersOf(const QString &branch, const QString &generation) const
{
    return DM->select(MembersStatement, {branch, generation});
}

void TTP_Form43::TreeView1Click(QTreeWidgetItem *node)
{
    if (!node)
        return;
    if (node->childCount() > 0) {
        // A branch with generations: no member of its own to show.
        m_generation = nullptr;
        m_members.clear();
        showMember(-1);
        return;
    }
    if (!node->parent())
        return; // a branch without members
    m_generation = node;
    m_members = membersOf(node->parent()->text(0), node->text(0));
    showMember(m_members.isEmpty() ? -1 : 0);
}

bool TTP_Form43::selectRecord(const RecordRef &record)
{
    if (record.table != Members)
        return false;
    const QList<QSqlRecord> rows = DM->select(QStringLiteral("SELECT 类别, 辈分 FROM %1 WHERE %2 = ?")
                                                  .arg(sql::quoteIdentifier(Members), sql::quoteIdentifier(schema::KeyColumn)),
                                              {record.key});
    if (rows.isEmpty())
        return false;
    const QString branch = rows.first().value(0).toString();
    const QString generation = rows.first().value(1).toString();
    QTreeWidget *tree = treeView();
    for (int b = 0; b < tree->topLevelItemCount(); ++b) {
        QTreeWidgetItem *branchNode = tree->topLevelItem(b);
        if (branchNode->text(0) != branch)
            continue;
        for (int g = 0; g < branchNode->childCount(); ++g) {
            QTreeWidgetItem *node = branchNode->child(g);
            if (node->text(0) != generation)
                continue;
            {
                const QSignalBlocker quiet(tree);
                tree->setCurrentItem(node);
            }
            tree->scrollToItem(node);
            TreeView1Click(node);
            for (int position = 0; position < m_members.size(); ++position) {
                if (m_members.at(position).value(QString(schema::KeyColumn)).toLongLong() == record.key) {
                    showMember(position);
                    return true;
                }
            }
        }
    }
    return false;
}

// Opens the member shown for correction; the save is announced like every write, and the tree is
// read again (a corrected generation moves the member) with the member shown with the new values.
void TTP_Form43::correctShownMember()
{
    if (m_position < 0)
        return;
    navigator().correctRecord(
        this, {Members, m_members.at(m_position).value(QString(schema::KeyColumn)).toLongLong()});
}

void TTP_Form43::readAgain()
{
    const std::optional<qint64> shown
        = m_position >= 0
              ? std::optional(m_members.at(m_position).value(QString(schema::KeyColumn)).toLongLong())
              : std::nullopt;
    const int position = m_position;
    const QString branch = m_generation ? m_generation->parent()->text(0) : QString();
    const QString generation = m_generation ? m_generation->text(0) : QString();
    buildTree();
    m_members.clear();
    if (shown && selectRecord({Members, *shown}))
        return;
    if (branch.isEmpty()) {
        showMember(-1);
        return;
    }
    // The member shown is gone: the generation shows the member that followed it (the one before it
    // when it was the last); a generation left without members has left the tree, and its branch is
    // chosen.
    QTreeWidget *tree = treeView();
    for (int b = 0; b < tree->topLevelItemCount(); ++b) {
        QTreeWidgetItem *branchNode = tree->topLevelItem(b);
        if (branchNode->text(0) != branch)
            continue;
        QTreeWidgetItem *chosen = branchNode;
        for (int g = 0; g < branchNode->childCount(); ++g) {
            if (branchNode->child(g)->text(0) == generation)
                chosen = branchNode->child(g);
        }
        {
            const QSignalBlocker quiet(tree);
            tree->setCurrentItem(chosen);
        }
        if (chosen == branchNode) {
            m_generation = nullptr;
            showMember(-1);
            return;
        }
        m_generation = chosen;
        m_members = membersOf(branch, generation);
        showMember(m_members.isEmpty() ? -1 : qMin(position, int(m_members.size()) - 1));
        return;
    }
    showMember(-1);
}

void TTP_Form43::showMember(int position)
{
    m_position = position;
    m_edit->setEnabled(position >= 0);
    const QSqlRecord member = position >= 0 ? m_members.value(position) : QSqlRecord();
    m_description->clear();
    for (auto field = m_values.cbegin(); field != m_values.cend(); ++field)
        field.value().edit->setText(display::styled(member.value(field.key()), field.value().text));
    m_description->setPlainText(member.value(Description).toString());
    m_description->moveCursor(QTextCursor::Start);
}

void TTP_Form43::Image2MouseUp()
{
    if (m_position < 0)
        return; // nothing chosen yet
    showMember(qMin(m_position + 1, int(m_members.size()) - 1));
}

void TTP_Form43::Image3MouseUp()
{
    if (m_position < 0)
        return;
    showMember(qMax(m_position - 1, 0));
}

// The menu acts on the node under the cursor, which is shown first as a click shows it: a
// generation other than the one shown shows its first member; the generation shown keeps the member
// the arrows stepped to. Away from any node, or on a node without a member, there is nothing to delete.
void TTP_Form43::showPopupMenu(const QPoint &at)
{
    QTreeWidget *tree = treeView();
    QTreeWidgetItem *node = tree->itemAt(at);
    if (node && node != tree->currentItem())
        tree->setCurrentItem(node); // shows it, as a click does
    else if (node && node != m_generation)
        TreeView1Click(node);
    m_delete->setEnabled(node && node == m_generation && m_position >= 0);
    m_popup->popup(tree->viewport()->mapToGlobal(at));
}

// Deletes the member shown, after a question that names them. The tree is read again when the
// archive announces the deletion: the generation then shows the member that followed it (the one
// before it when it was the last); a generation left without members leaves the tree.
void TTP_Form43::deleteShownMember()
{
    if (m_position < 0 || !m_generation)
        return;
    const qint64 key = m_members.at(m_position).value(QString(schema::KeyColumn)).toLongLong();
    deleteAfterAsking(this, Members, true, key); // the question names the member
}

bool TTP_Form43::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool mouseButton = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                             || type == QEvent::MouseButtonDblClick;
    if (!mouseButton)
        return TTP_Form4::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);

    if (watched == treeView()->viewport())
        return mouse->button() == Qt::RightButton; // the context menu follows on its own

    // The arrows answer any mouse button, when it is let go over them.
    if ((watched == m_next || watched == m_previous) && type == QEvent::MouseButtonRelease) {
        if (static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint()))
            runGuarded([&] { watched == m_next ? Image2MouseUp() : Image3MouseUp(); });
        return true;
    }
    return TTP_Form4::eventFilter(watched, event);
}
