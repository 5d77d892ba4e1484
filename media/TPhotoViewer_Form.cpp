/*
 * Pages through a list of linked photo records one at a time in a dialog. setPhotos stores the
 * links and calls showPhoto, which keeps the index within the list, reads the record with
 * Statement, fills the labels and then calls loadPicture. loadPicture decodes the file through
 * readPhoto at a size that depends on the zoom mode, and hands PhotoView either the picture or a
 * note. The buttons, the keys and PhotoView's stepped signal all end in showPhoto, so m_current
 * and m_path always describe the photo on show.
 */
#include "TPhotoViewer_Form.h"

#include "PhotoView.h"

#include "core/ChildAge.h"
#include "core/DisplayText.h"
#include "core/Errors.h"
#include "core/JpegDecoder.h"
#include "core/Schema.h"
#include "core/TDM.h"
#include "ui/Desktop.h"
#include "ui/Guard.h"
#include "ui/Prompter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlRecord>
#include <QVBoxLayout>

#include <functional>

using namespace cradix;

namespace {

// The one parameter is the record's RowKey. showPhoto reads the columns by these names, and
// descriptorRow lists this same statement.
const QString Statement = QStringLiteral("SELECT 标题, 路径, 拍摄日期, 年龄, 地点, 介绍 FROM tb_Photo WHERE RowKey = ?");

// What became of reading a photo file.
struct Reading
{
    // Null whenever note is set.
    QImage picture; // upright
    // Empty whenever picture is set, so a caller needs to test only one of the two.
    QString note;   // why there is none
};

// The picture of a photo file, upright, decoded at a size that covers `box` (the whole picture for
// an empty box). A JPEG goes to the program's decoder, which turns it as its EXIF orientation
// says; another kind of picture, or a JPEG the decoder does not take, to Qt's readers.
Reading readPhoto(const QString &path, const QSize &box)
{
    // Worked out before any check so that every note names the file in the platform's own
    // separators.
    const QString shown = QDir::toNativeSeparators(path);
    // An empty path counts as a missing file, so a record without a path gets the same note as one
    // whose file is gone.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {.picture = {}, .note = QStringLiteral("找不到这张照片的文件：\n%1\n\n它可能已被移动、改名或删除。").arg(shown)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {.picture = {}, .note = QStringLiteral("这张照片的文件无法读取：\n%1\n\n%2").arg(shown, file.errorString())};
    // The whole file is read into memory once, and both decoders work from these bytes.
    const QByteArray bytes = file.readAll();
    QImage picture;
    // FF D8 is the JPEG start-of-image marker. Anything else goes straight to Qt's reader.
    if (bytes.startsWith("\xFF\xD8")) {
        try {
            const int orientation = JpegDecoder::exifOrientation(bytes);
            // A picture that lies on its side is decoded against the box turned the same way.
            const QSize against = orientation >= 5 ? box.transposed() : box;
            // Orientations 5 to 8 turn the picture by a quarter. For a 1920×1080 box and
            // orientation 6, the image is decoded against 1080×1920, and upright() then turns it
            // to stand within 1920×1080.
            picture = JpegDecoder::upright(JpegDecoder::decode(bytes, against), orientation);
        } catch (const PictureError &) {
            // Kinds of JPEG the decoder does not take (CMYK, for one) go to Qt's reader.
        }
    }
    // Also catches a JPEG that the decoder returned null for without throwing.
    if (picture.isNull()) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        // Makes Qt's reader apply the EXIF orientation itself, so both paths give an upright
        // picture.
        reader.setAutoTransform(true);
        picture = reader.read();
    }
    // Only reached when both decoders failed.
    if (picture.isNull())
        return {.picture = {}, .note = QStringLiteral("这张照片无法显示：\n%1\n\n文件不是可以显示的图片，或者已经损坏。").arg(shown)};
    return {.picture = picture, .note = {}};
}

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so that a title or place containing markup characters is shown exactly as
    // stored.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With auto-default off, Enter does not press a button just because it has the focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TPhotoViewer_Form::TPhotoViewer_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPhotoViewer_Form"));
    setWindowTitle(QStringLiteral("照片"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    // The widgets have to exist before the first resize lays them out.
    build();
    // The opening size. The size grip and the maximize button let the user change it.
    resize(960, 720);
}

DescriptorRow TPhotoViewer_Form::descriptorRow()
{
    return {.owner = QStringLiteral("photo viewer"),
            .window = QStringLiteral("TPhotoViewer_Form"),
            .uses = {{.table = QString(schema::Photo),
                      .columns = {"RowKey", "标题", "路径", "拍摄日期", "年龄", "地点", "介绍"}}},
            .statements = {Statement},
            .controls = {"PhotoView", "PrevButton", "NextButton", "ZoomButton", "FullScreenButton", "OpenButton"}};
}

void TPhotoViewer_Form::build()
{
    auto *column = new QVBoxLayout(this);
    // No margins around the photo, so it reaches the window's edges, as it must in full screen.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_view = new PhotoView(this);
    column->addWidget(m_view, 1);

    m_details = new QWidget(this);
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(12, 8, 12, 10);
    details->setSpacing(6);

    auto *heading = new QHBoxLayout;
    m_title = valueLabel(QStringLiteral("TitleLabel"), m_details);
    QFont bold = m_title->font();
    bold.setBold(true);
    // The title is 15 % larger than the other labels.
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_title->setFont(bold);
    m_position = valueLabel(QStringLiteral("PositionLabel"), m_details);
    heading->addWidget(m_title, 1);
    heading->addWidget(m_position);
    details->addLayout(heading);

    auto *facts = new QGridLayout;
    facts->setHorizontalSpacing(6);
    m_date = valueLabel(QStringLiteral("DateLabel"), m_details);
    m_age = valueLabel(QStringLiteral("AgeLabel"), m_details);
    m_place = valueLabel(QStringLiteral("PlaceLabel"), m_details);
    // Each caption and its value take two grid columns, side by side.
    const std::pair<QString, QLabel *> pairs[] = {
        {QStringLiteral("拍摄日期："), m_date},
        {QStringLiteral("宝宝当时年龄："), m_age},
        {QStringLiteral("拍摄地点："), m_place},
    };
    int at = 0;
    for (const auto &[caption, value] : pairs) {
        auto *label = new QLabel(caption, m_details);
        label->setProperty("role", QStringLiteral("label"));
        facts->addWidget(label, 0, at++);
        facts->addWidget(value, 0, at++);
        // at has already moved past the value, so at − 1 is the value's column. For the first pair
        // that is column 1, for the second column 3. Only value columns stretch, so captions keep
        // their width.
        facts->setColumnStretch(at - 1, 1);
    }
    details->addLayout(facts);

    m_description = new QPlainTextEdit(m_details);
    m_description->setObjectName(QStringLiteral("DescriptionMemo"));
    m_description->setReadOnly(true);
    m_description->setFocusPolicy(Qt::NoFocus);
    // Three lines of text plus 12 px for the frame and margins. The memo never grows with the
    // window.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 3 + 12);
    details->addWidget(m_description);

    auto *buttons = new QHBoxLayout;
    m_previous = button(QStringLiteral("PrevButton"), QStringLiteral("上一张"), m_details);
    m_next = button(QStringLiteral("NextButton"), QStringLiteral("下一张"), m_details);
    m_zoom = button(QStringLiteral("ZoomButton"), QStringLiteral("原始大小"), m_details);
    m_fullScreen = button(QStringLiteral("FullScreenButton"), QStringLiteral("全屏"), m_details);
    m_open = button(QStringLiteral("OpenButton"), QStringLiteral("用系统程序打开"), m_details);
    QPushButton *close = button(QStringLiteral("CloseButton"), QStringLiteral("关闭"), m_details);
    m_previous->setToolTip(QStringLiteral("上一张照片（←、Page Up 或向上滚动滚轮）"));
    m_next->setToolTip(QStringLiteral("下一张照片（→、Page Down 或向下滚动滚轮）"));
    m_fullScreen->setToolTip(QStringLiteral("全屏显示（F11；按 Esc 退出）"));
    for (QPushButton *b : {m_previous, m_next})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    buttons->addWidget(m_zoom);
    buttons->addWidget(m_fullScreen);
    buttons->addStretch(1);
    buttons->addWidget(m_open);
    buttons->addWidget(close);
    details->addLayout(buttons);
    column->addWidget(m_details);

    connectGuarded(m_previous, &QPushButton::clicked, this, &TPhotoViewer_Form::previous);
    connectGuarded(m_next, &QPushButton::clicked, this, &TPhotoViewer_Form::next);
    connectGuarded(m_zoom, &QPushButton::clicked, this, &TPhotoViewer_Form::toggleActualSize);
    connectGuarded(m_fullScreen, &QPushButton::clicked, this, &TPhotoViewer_Form::toggleFullScreen);
    connectGuarded(m_open, &QPushButton::clicked, this, &TPhotoViewer_Form::openWithDesktop);
    connectGuarded(close, &QPushButton::clicked, this, [this] { QDialog::close(); });
    // The step may go past either end of the list. showPhoto clamps it, so one wheel step past the
    // last photo changes nothing.
    connectGuarded(m_view, &PhotoView::stepped, this, [this](int step) { showPhoto(m_current + step); });
}

void TPhotoViewer_Form::setPhotos(const PhotoSelection &photos)
{
    // The current index is reset to −1 so that showPhoto always loads the first photo, even when
    // it has the same index as the one shown before.
    m_links = photos.links;
    m_current = -1;
    showPhoto(photos.current);
}

void TPhotoViewer_Form::showPhoto(qsizetype index)
{
    // With no links, the note is shown and every button except full screen and close is disabled.
    // m_current is left as it was.
    if (m_links.isEmpty()) {
        m_view->showNote(QStringLiteral("没有可以显示的照片。"));
        for (QPushButton *b : {m_previous, m_next, m_zoom, m_open})
            b->setEnabled(false);
        return;
    }
    // With 5 links, 7 becomes 4 and −1 becomes 0.
    index = std::clamp<qsizetype>(index, 0, m_links.size() - 1);
    // Asking for the photo already shown does nothing, so Next on the last photo does not read the
    // record or the file again.
    if (index == m_current)
        return;
    m_current = index;
    m_previous->setEnabled(index > 0);
    m_next->setEnabled(index + 1 < m_links.size());
    m_position->setText(QStringLiteral("%1 / %2").arg(index + 1).arg(m_links.size()));

    const QList<QSqlRecord> rows = DM->select(Statement, {m_links[index]});
    // value(0) gives an empty record when the row is gone, so every label below is cleared instead
    // of keeping the old photo's text.
    const QSqlRecord row = rows.value(0);
    const QString title = row.value(QStringLiteral("标题")).toString();
    m_path = row.value(QStringLiteral("路径")).toString();
    m_title->setText(title);
    setWindowTitle(title.isEmpty() ? QStringLiteral("照片") : QStringLiteral("照片：%1").arg(title));
    const QString taken = row.value(QStringLiteral("拍摄日期")).toString();
    m_date->setText(display::date(QVariant(taken)));
    // The age as stored; where none was stored, the age on the shooting day.
    QString age = row.value(QStringLiteral("年龄")).toString();
    // Falls back to a computed age only when both the birth date and the shooting date can be
    // read. Otherwise the label stays blank.
    if (age.trimmed().isEmpty()) {
        const std::optional<QDate> birth = age::storedBirthDate();
        const std::optional<QDate> day = age::storedDate(taken);
        if (birth && day)
            age = age::text(*birth, *day);
    }
    m_age->setText(age);
    m_place->setText(row.value(QStringLiteral("地点")).toString());
    QString description = row.value(QStringLiteral("介绍")).toString();
    // Windows line ends become single newlines before the text goes into the memo.
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_description->setPlainText(description);
    // The labels are filled before this test, so a missing record still clears them.
    if (rows.isEmpty())
        m_view->showNote(QStringLiteral("这张照片的关联已经不在档案中了（可能已被删除）。"));
    else
        loadPicture();
}

void TPhotoViewer_Form::loadPicture()
{
    // Fitted, the photo is decoded just large enough for the whole screen, so that resizing the
    // window needs no new reading; at 100 % it is decoded whole.
    QSize box;
    // An empty box means the whole picture.
    if (!m_view->isActualSize()) {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        // The screen's size in device pixels: a 1920×1080 screen at a ratio of 1.5 gives a
        // 2880×1620 box. Without any screen, 1920×1080 is used.
        box = screen ? screen->size() * screen->devicePixelRatio() : QSize(1920, 1080);
    }
    const Reading reading = readPhoto(m_path, box);
    const bool shown = !reading.picture.isNull();
    if (shown)
        m_view->showPicture(reading.picture);
    else
        m_view->showNote(reading.note);
    // Zoom makes sense only for a picture. Open depends on the file alone, so a file that cannot
    // be decoded can still be handed to the system.
    m_zoom->setEnabled(shown);
    m_open->setEnabled(QFileInfo(m_path).isFile());
}

void TPhotoViewer_Form::toggleActualSize()
{
    const bool actual = !m_view->isActualSize();
    m_view->setActualSize(actual);
    m_zoom->setText(actual ? QStringLiteral("适合窗口") : QStringLiteral("原始大小"));
    // A fitted decode can be smaller than the file's own size, so switching to 100 % has to read
    // the file again at full size.
    loadPicture();
}

void TPhotoViewer_Form::toggleFullScreen()
{
    if (isFullScreen()) {
        showNormal();
        m_details->show();
        m_fullScreen->setText(QStringLiteral("全屏"));
    } else {
        // The details are hidden before going full screen, so the photo takes the whole screen
        // from the start.
        m_details->hide();
        m_fullScreen->setText(QStringLiteral("退出全屏"));
        showFullScreen();
    }
}

void TPhotoViewer_Form::openWithDesktop()
{
    // Checked again here because the file may have moved since it was loaded.
    if (!QFileInfo(m_path).isFile()) {
        prompter().information(this, QStringLiteral("  找不到这个文件，它可能已被移动或删除：\n%1")
                                         .arg(QDir::toNativeSeparators(m_path)));
        return;
    }
    if (!desktop().openFile(m_path))
        prompter().information(this, QStringLiteral("  系统没有可以打开这个文件的程序：\n%1")
                                         .arg(QDir::toNativeSeparators(m_path)));
}

void TPhotoViewer_Form::keyPressEvent(QKeyEvent *event)
{
    // The keys page through the photos wherever the focus is: no control of the viewer takes them
    // (its buttons pass the arrow keys on, the photo and the description take no focus).
    std::function<void()> action;
    // Arrow and Page keys on the keypad carry KeypadModifier, so they are accepted too. Any other
    // modifier passes the key to the dialog.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            action = [this] { previous(); };
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            action = [this] { next(); };
            break;
        case Qt::Key_Home:
            action = [this] { showPhoto(0); };
            break;
        case Qt::Key_End:
            // With an empty list this asks for −1, which showPhoto handles as the empty case.
            action = [this] { showPhoto(m_links.size() - 1); };
            break;
        case Qt::Key_F11:
            action = [this] { toggleFullScreen(); };
            break;
        case Qt::Key_Escape:
            // Esc leaves the full screen first, then the viewer.
            if (isFullScreen())
                action = [this] { toggleFullScreen(); };
            // When not in full screen, no action is set, so the dialog's own Esc handling closes
            // the viewer.
            break;
        default:
            break;
        }
    }
    if (!action) {
        // Keys the viewer does not use, including Esc outside full screen, keep the dialog's
        // behaviour.
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    // Runs the action through runGuarded, the same wrapper the button connections use.
    runGuarded(action);
}

void TPhotoViewer_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus starts on Next, a button that passes the arrow keys on to keyPressEvent.
    m_next->setFocus();
}
