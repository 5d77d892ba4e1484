/*
 * Builds one tree-reading window from its descriptor and hands the pieces to a TreeReading engine.
 * This file lays out the details frame with its value labels, memo and buttons, then gives them to
 * the engine together with the tree; the engine fills the details and refreshes them. The window
 * keeps only the work the engine does not do: looking up and opening the shown record's linked
 * photos and video, and opening the web address shown in a value label. An event filter keeps that
 * label's hover look in step with the mouse. rowOf lets the descriptor checks see every table,
 * column and label a descriptor names without building a window.
 */
#include "TreeReader.h"

#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/Desktop.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/Prompter.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace cradix {

namespace {

constexpr QSize MediaButtonSize{150, 25};

// A web address the desktop may open: http or https, with a host.
bool isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    // Example: a bare host name typed without a scheme parses with an empty scheme and is
    // rejected, a mailto or file address fails the scheme test, and "http:" alone fails the host
    // test.
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !address.host().isEmpty();
}

} // namespace

TreeReader::TreeReader(const TreeReaderDescriptor &descriptor, QWidget *owner)
    : TTP_Form4(owner), m_descriptor(descriptor)
{
    // The object name is the window class, for instance TTP_Form10, the same string the reader's
    // row was looked up by.
    setObjectName(descriptor.kind);
    setWindowTitle(descriptor.caption);
    // buildDetails has to run before the engine is made. The Parts below take m_fields, m_memo and
    // m_edit, which it creates, and the engine's constructor connects and disables the edit button
    // at once.
    buildDetails();
    m_reading = std::make_unique<TreeReading>(
        TreeReading::Setup{.tree = descriptor.tree,
                           .after = descriptor.after,
                           .storedOrderCaption = descriptor.storedOrderCaption,
                           .memoColumn = descriptor.memoColumn},
        TreeReading::Parts{.tree = treeView(), .fields = m_fields.get(), .memo = m_memo, .edit = m_edit},
        this, TreeReading::Hooks{});
}

TreeReader::~TreeReader() = default;

DescriptorRow TreeReader::rowOf(const TreeReaderDescriptor &descriptor)
{
    // For the descriptor checks, this lists the table and columns the reader reads and the labels
    // it fills. Any label the descriptor names that is not one of its field labels goes into
    // problems. An empty key or address label is not a problem, but media buttons with no key
    // label or no link condition are.
    const QString kind = descriptor.kind;
    SchemaUse records{.table = descriptor.tree.table,
                      .columns = {descriptor.tree.groupColumn,
                                  descriptor.tree.itemColumn,
                                  descriptor.memoColumn}};
    DescriptorRow row{.owner = QStringLiteral("tree reader ") + kind, .window = kind};
    for (const DetailField &field : descriptor.fields) {
        records.columns << field.column;
        row.controls << field.label;
    }
    row.uses << records;
    // The labels are copied before EditButton is appended, so a descriptor naming the edit button
    // as key, address or link label is still reported.
    const QStringList labels = row.controls;
    const auto look = [&](const QString &label, const QString &what) {
        if (!label.isEmpty() && !labels.contains(label))
            row.problems << QStringLiteral("%1 %2 is none of its value labels").arg(what, label);
    };
    look(descriptor.keyLabel, QStringLiteral("the key label"));
    look(descriptor.addressLabel, QStringLiteral("the address label"));
    if (descriptor.hasMediaButtons) {
        if (descriptor.keyLabel.isEmpty() || descriptor.linkedBy.isEmpty())
            row.problems << QStringLiteral("its photo and video buttons have no key label or no link");
        SchemaUse photos{.table = QString(schema::Photo), .columns = {QStringLiteral("路径")}};
        for (const LinkCondition &condition : descriptor.linkedBy) {
            photos.columns << condition.column;
            look(condition.label, QStringLiteral("the link label"));
        }
        // The video use copies the photo one and changes only the table, since both look-ups
        // filter on the same link columns.
        SchemaUse videos = photos;
        videos.table = QString(schema::Video);
        row.uses << photos << videos;
    }
    row.controls << QStringLiteral("EditButton");
    return row;
}

void TreeReader::buildDetails()
{
    QGroupBox *frame = groupBox();
    frame->setTitle(m_descriptor.frameCaption);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 16, 14, 10);
    layout->setSpacing(8);

    auto *grid = new QGridLayout;
    m_fields = std::make_unique<DetailFields>(m_descriptor.fields, frame, grid);
    layout->addLayout(grid);

    if (!m_descriptor.memoHeading.isEmpty()) {
        QLabel *heading = DetailFields::fixedLabel(m_descriptor.memoHeading, frame);
        heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(heading);
    }
    m_memo = new QPlainTextEdit(frame);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The role property follows the same choice, so the two kinds of memo can be told apart by
    // property.
    m_memo->setReadOnly(!m_descriptor.memoAcceptsTyping);
    m_memo->setProperty("role",
                        m_descriptor.memoAcceptsTyping ? QStringLiteral("notes") : QStringLiteral("reading"));
    layout->addWidget(m_memo, 1);

    buildButtons(frame, layout);

    // Only a reader with an address label gets the hover and click handling. Without one,
    // m_address stays null, and eventFilter tests for that.
    if (!m_descriptor.addressLabel.isEmpty()) {
        // The address label must be one of the field labels; rowOf reports it when it is not.
        m_address = m_fields->label(m_descriptor.addressLabel);
        m_address->setCursor(Qt::PointingHandCursor);
        m_address->setToolTip(QStringLiteral("点击打开网页"));
        m_address->setMouseTracking(true);
        m_address->installEventFilter(this);
        // Moving over the tree or the window's own surface turns the address back to plain blue.
        treeView()->viewport()->setMouseTracking(true);
        treeView()->viewport()->installEventFilter(this);
        for (QWidget *surface : {centralWidget(), static_cast<QWidget *>(frame)}) {
            surface->setMouseTracking(true);
            surface->installEventFilter(this);
        }
        // Sets the property once at the start; setAddressHot explains why this first call is never
        // skipped.
        setAddressHot(false);
    }
}

void TreeReader::buildButtons(QWidget *frame, QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    // With media buttons the row reads stretch, photo, video, stretch, edit, so the edit button
    // sits at the right edge. Without them, only the leading stretch stays before it.
    row->addStretch(1);
    m_edit = new QPushButton(QStringLiteral("修改"), frame);
    m_edit->setObjectName(QStringLiteral("EditButton"));
    m_edit->setToolTip(QStringLiteral("修改这条记录"));
    m_edit->setFixedSize(75, 25);
    if (!m_descriptor.hasMediaButtons) {
        row->addWidget(m_edit);
        layout->addLayout(row);
        return;
    }
    const struct
    {
        QString name;
        QString caption;
        QStyle::StandardPixmap picture;
        Linked which;
    } buttons[] = {
        {"SpeedButton1", m_descriptor.photoCaption, QStyle::SP_FileDialogContentsView, Linked::Photo},
        {"SpeedButton2", m_descriptor.videoCaption, QStyle::SP_MediaPlay, Linked::Video},
    };
    for (const auto &b : buttons) {
        auto *button = new QToolButton(frame);
        button->setObjectName(b.name);
        button->setText(b.caption);
        button->setIcon(style()->standardIcon(b.picture));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setFixedSize(MediaButtonSize);
        // Hidden buttons are still made (TTP_Form16 keeps them hidden), so openLinked can still
        // find SpeedButton1 by its name.
        button->setVisible(m_descriptor.mediaButtonsShown);
        // The lambda captures this copy by value rather than an element of the local array, which
        // ends with this function.
        const Linked which = b.which;
        connectGuarded(button, &QToolButton::clicked, this, [this, which] { openLinked(which); });
        row->addWidget(button);
    }
    row->addStretch(1);
    row->addWidget(m_edit);
    layout->addLayout(row);
}

void TreeReader::FormShow()
{
    // Every showing clears the details and rebuilds with no key, so the reader opens on the newest
    // record rather than on the one it showed before.
    m_reading->clearDetails();
    m_reading->buildTree(std::nullopt);
}

bool TreeReader::selectRecord(const RecordRef &record)
{
    // A reference to another table is refused without touching the tree. The engine returns false
    // when no node holds the key.
    return record.table == m_descriptor.tree.table && m_reading->selectRecord(record.key);
}

void TreeReader::openLinked(Linked which)
{
    // An empty stored value in the key label means no record is shown; cleared details leave it
    // empty, so the click does nothing.
    if (m_descriptor.keyLabel.isEmpty() || m_fields->stored(m_descriptor.keyLabel).isEmpty())
        return; // no record shown yet
    QStringList conditions;
    QVariantList values;
    for (const LinkCondition &condition : m_descriptor.linkedBy) {
        // Adds one "column = ?" per link condition, joined with "and", each bound to its label's
        // stored value. For TTP_Form14 that is 事件 bound to Label4 and 年龄段 bound to Label3.
        conditions << sql::quoteIdentifier(condition.column) + QStringLiteral(" = ?");
        values << m_fields->stored(condition.label); // as the link rows hold it
    }
    if (which == Linked::Photo) {
        // Every linked photo, in stored order, is looked at in the program's photo viewer.
        PhotoSelection photos;
        for (const QSqlRecord &row :
             DM->select(QStringLiteral("select %1 from %2 where %3 order by %1")
                            .arg(sql::quoteIdentifier(schema::KeyColumn), sql::quoteIdentifier(schema::Photo),
                                 conditions.join(QStringLiteral(" and "))),
                        values))
            photos.links << row.value(0).toLongLong();
        if (photos.links.isEmpty()) {
            prompter().information(this, QStringLiteral("    没有关联照片"));
            return;
        }
        // The photo viewer is reached through the navigator with SpeedButton1 as the source, so
        // that button has to exist even when hidden.
        if (QObject *button = findChild<QObject *>(QStringLiteral("SpeedButton1")))
            navigator().trigger(button, QVariant::fromValue(photos));
        return;
    }
    // A video: the first linked file in stored order goes to the desktop's player.
    const QString path = DM->selectValue(QStringLiteral("select 路径 from %1 where %2 order by %3")
                                             .arg(sql::quoteIdentifier(schema::Video), conditions.join(QStringLiteral(" and ")),
                                                  sql::quoteIdentifier(schema::KeyColumn)),
                                         values)
                             .toString();
    // An empty path gets the no-video message. A non-empty one is checked on disk first, so a
    // moved file is reported with its path instead of being left to the desktop.
    if (path.isEmpty()) {
        prompter().information(this, QStringLiteral("    没有关联视频"));
        return;
    }
    if (!QFileInfo::exists(path)) {
        prompter().information(
            this, QStringLiteral("  找不到关联的视频文件：\n%1\n\n它可能已被移动、改名或删除。").arg(path));
        return;
    }
    if (!desktop().openFile(path))
        prompter().information(this, QStringLiteral("  系统没有可以打开这个文件的程序：\n%1").arg(path));
}

void TreeReader::openAddress()
{
    // Trimming keeps surrounding blanks from failing the strict parse. Blank text opens nothing
    // and shows no message.
    const QString text = m_address->text().trimmed();
    if (text.isEmpty())
        return;
    const QUrl address(text, QUrl::StrictMode);
    if (!isWebAddress(address)) {
        prompter().information(
            this, QStringLiteral(
                      "  这不是一个完整的网页地址，无法打开：\n%1\n\n网页地址以 http:// 或 https:// 开头。")
                      .arg(text));
        return;
    }
    desktop().openUrl(address);
}

void TreeReader::setAddressHot(bool hot)
{
    // The property starts invalid, and an invalid QVariant converts to false. Without the isValid
    // test, the first setAddressHot(false) from buildDetails would return early and the label
    // would never be styled with the property set. Later calls repolish only on a real change,
    // which keeps mouse moves cheap.
    if (m_address->property("hot").toBool() == hot && m_address->property("hot").isValid())
        return;
    m_address->setProperty("hot", hot);
    // Style sheets do not re-evaluate dynamic-property selectors by themselves; unpolish and
    // polish make the label take the look for its new value.
    m_address->style()->unpolish(m_address);
    m_address->style()->polish(m_address);
    m_address->update();
}

bool TreeReader::eventFilter(QObject *watched, QEvent *event)
{
    // With no address label, m_address is null and every event goes straight to the base filter.
    if (m_address) {
        if (watched == m_address) {
            switch (event->type()) {
            case QEvent::Enter:
            case QEvent::MouseMove:
                setAddressHot(true);
                break;
            case QEvent::Leave:
                setAddressHot(false);
                break;
            case QEvent::MouseButtonRelease:
                // Opens only for a left-button release inside the label, so pressing on the
                // address and dragging off before letting go opens nothing.
                if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                    && m_address->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                    runGuarded([this] { openAddress(); });
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::MouseMove && !m_address->underMouse()) {
            // A move over the address itself also reaches its frame, which must not cool it.
            setAddressHot(false);
        }
    }
    // No event is consumed here; the base form's filter decides for every watched object.
    return TTP_Form4::eventFilter(watched, event);
}

} // namespace cradix
