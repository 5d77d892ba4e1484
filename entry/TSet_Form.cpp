#include "TSet_Form.h"

#include "AvatarPicture.h"

#include "core/OnlyRow.h"
#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/FileChooser.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/Prompter.h"
#include "ui/WindowFrame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

const QString AvatarColumn = QStringLiteral("头像");
const QString MessageColumn = QStringLiteral("寄语");

QPushButton *createButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(75, 25);
    return button;
}

QLabel *createHint(const QString &text, QWidget *parent)
{
    auto *hint = new QLabel(text, parent);
    hint->setProperty("role", QStringLiteral("advice"));
    hint->setWordWrap(true);
    return hint;
}

} // namespace

TSet_Form::TSet_Form(QWidget *parent) : TTP_Form01(parent)
{
    setObjectName(QStringLiteral("TSet_Form"));
    setWindowTitle(QStringLiteral("软件设置"));
    // The side panel is filled once, with the values this window shows.
    setLoadsSidePanelOnShow(false);

    auto *content = new QVBoxLayout(contentArea());
    content->setContentsMargins(4, 8, 4, 6);
    content->setSpacing(8);

    auto *avatarBox
        = new QGroupBox(cradix::frame::framedCaption(QStringLiteral("添加：宝宝头像")), contentArea());
    avatarBox->setObjectName(QStringLiteral("GroupBox1"));
    auto *avatarRow = new QHBoxLayout(avatarBox);
    avatarRow->setContentsMargins(14, 12, 14, 8);
    avatarRow->setSpacing(18);
    m_preview = new QLabel(avatarBox);
    m_preview->setObjectName(QStringLiteral("Image2"));
    m_preview->setFixedSize(PreviewSize);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameStyle(QFrame::Box | QFrame::Plain);
    avatarRow->addWidget(m_preview);
    auto *avatarSide = new QVBoxLayout;
    avatarSide->addWidget(createHint(QStringLiteral(" 温馨提示：头像照片大小请控制在1M之内。"), avatarBox));
    avatarSide->addStretch(1);
    auto *avatarButtons = new QHBoxLayout;
    QPushButton *browse = createButton(QStringLiteral("Button1"), QStringLiteral("浏览"), avatarBox);
    m_saveAvatar = createButton(QStringLiteral("Button2"), QStringLiteral("保存"), avatarBox);
    avatarButtons->addWidget(browse);
    avatarButtons->addSpacing(40);
    avatarButtons->addWidget(m_saveAvatar);
    avatarButtons->addStretch(1);
    avatarSide->addLayout(avatarButtons);
    avatarRow->addLayout(avatarSide, 1);
    content->addWidget(avatarBox);

    auto *messageBox
        = new QGroupBox(cradix::frame::framedCaption(QStringLiteral("添加：父母寄语")), contentArea());
    messageBox->setObjectName(QStringLiteral("GroupBox2"));
    auto *messageRow = new QHBoxLayout(messageBox);
    messageRow->setContentsMargins(14, 12, 14, 8);
    messageRow->setSpacing(18);
    m_message = new QPlainTextEdit(messageBox);
    m_message->setObjectName(QStringLiteral("Memo1"));
    m_message->setFixedSize(184, 106);
    m_message->setTabChangesFocus(true);
    messageRow->addWidget(m_message);
    auto *messageSide = new QVBoxLayout;
    messageSide->addWidget(
        createHint(QStringLiteral("温馨提示：寄语字数请控制在80个汉字之内。"), messageBox));
    messageSide->addStretch(1);
    auto *messageButtons = new QHBoxLayout;
    m_saveMessage = createButton(QStringLiteral("Button3"), QStringLiteral("保存"), messageBox);
    QPushButton *back = createButton(QStringLiteral("Button4"), QStringLiteral("返回"), messageBox);
    messageButtons->addWidget(m_saveMessage);
    messageButtons->addSpacing(40);
    messageButtons->addWidget(back);
    messageButtons->addStretch(1);
    messageSide->addLayout(messageButtons);
    messageRow->addLayout(messageSide, 1);
    content->addWidget(messageBox);
    content->addStretch(1);

    cradix::connectGuarded(browse, &QPushButton::clicked, this, &TSet_Form::acZpExecute);
    cradix::connectGuarded(m_saveAvatar, &QPushButton::clicked, this, &TSet_Form::Button2Click);
    cradix::connectGuarded(m_saveMessage, &QPushButton::clicked, this, &TSet_Form::Button3Click);
    cradix::connectGuarded(back, &QPushButton::clicked, this, [this] { close(); });

    cradix::runGuarded([this] { FormCreate(); });
}

void TSet_Form::FormCreate()
{
    m_message->clear();
    setPicture({}, {});
    const QList<QSqlRecord> rows = DM->select(
        QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4 LIMIT 1")
            .arg(cradix::sql::quoteIdentifier(AvatarColumn), cradix::sql::quoteIdentifier(MessageColumn),
                 cradix::sql::quoteIdentifier(cradix::schema::Head),
                 cradix::sql::quoteIdentifier(cradix::schema::KeyColumn)));
    // The message first, so that it is there to be kept or changed even when the stored avatar
    // cannot be decoded: the side panel then reports that once, and the preview stays empty.
    if (!rows.isEmpty()) {
        QString message = rows.first().value(MessageColumn).toString();
        message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_message->setPlainText(message);
    }
    LoadSidePanel();
    if (rows.isEmpty())
        return;
    const QVariant avatar = rows.first().value(AvatarColumn);
    if (!avatar.isNull()) {
        const QByteArray jpeg = avatar.toByteArray();
        setPicture(jpeg, cradix::AvatarPicture::show(jpeg, PreviewSize));
    }
}

void TSet_Form::setPicture(const QByteArray &jpeg, const QImage &shown)
{
    m_picture = jpeg;
    if (shown.isNull())
        m_preview->clear();
    else
        m_preview->setPixmap(QPixmap::fromImage(shown));
}

void TSet_Form::acZpExecute()
{
    // A shown picture is taken away; an empty preview asks for one.
    if (hasPicture()) {
        setPicture({}, {});
        return;
    }
    const QString path
        = cradix::fileChooser().openFile(this, cradix::AvatarPicture::fileFilter(), QStringLiteral("jpg"));
    if (path.isEmpty())
        return;
    const cradix::AvatarPicture picture = cradix::AvatarPicture::fromFile(path, PreviewSize);
    setPicture(picture.jpeg, picture.shown);
}

void TSet_Form::Button2Click()
{
    // An empty preview removes the avatar.
    const QVariant avatar = hasPicture() ? QVariant(m_picture) : QVariant(QMetaType(QMetaType::QByteArray));
    cradix::writeOnlyRow(cradix::schema::Head, {{AvatarColumn, avatar}});
    cradix::prompter().information(this, cradix::Form::Saved);
    reopen(m_saveAvatar);
}

void TSet_Form::Button3Click()
{
    cradix::writeOnlyRow(cradix::schema::Head, {{MessageColumn, m_message->toPlainText()}});
    cradix::prompter().information(this, cradix::Form::Saved);
    reopen(m_saveMessage);
}

void TSet_Form::reopen(QPushButton *savedBy)
{
    cradix::navigator().trigger(savedBy);
    // The navigation hid this window behind the fresh one; it is not shown again.
    if (!isVisible())
        deleteLater();
}
