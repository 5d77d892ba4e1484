#include "TBook_Form.h"

#include "BookExport.h"
#include "BookJob.h"

#include "core/Clock.h"
#include "core/TDM.h"
#include "ui/EntryFields.h"
#include "ui/FileChooser.h"
#include "ui/Guard.h"
#include "ui/Prompter.h"
#include "ui/WindowFrame.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace cradix;

namespace {

const QString PdfFilter = QStringLiteral("PDF 文件 (*.pdf)");

// The folder a new book is offered in: the documents folder, or home when there is none.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QCheckBox *checkBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

} // namespace

TBook_Form::TBook_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBook_Form"));
    setWindowTitle(QStringLiteral("导出成长档案册"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    build();
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
    frame::centreOnFirstShow(this);
    runGuarded([this] { FormShow(); });
}

void TBook_Form::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 14);
    column->setSpacing(12);

    auto *intro = new QLabel(QStringLiteral("把档案排成一本可以打印的 A4 成长档案册（PDF 文件）：封面、目录、"
                                            "各章节和照片，每页有页眉和页码。"),
                             this);
    intro->setObjectName(QStringLiteral("Label1"));
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto *span = new QGroupBox(QStringLiteral("时间范围"), this);
    span->setObjectName(QStringLiteral("GroupBox1"));
    auto *spanRow = new QHBoxLayout(span);
    m_from = fields::createDatePicker(span, QStringLiteral("DateTimePicker1"));
    m_to = fields::createDatePicker(span, QStringLiteral("DateTimePicker2"));
    auto *fromLabel = new QLabel(QStringLiteral("从"), span);
    fromLabel->setObjectName(QStringLiteral("Label2"));
    auto *toLabel = new QLabel(QStringLiteral("到"), span);
    toLabel->setObjectName(QStringLiteral("Label3"));
    spanRow->addWidget(fromLabel);
    spanRow->addWidget(m_from);
    spanRow->addSpacing(12);
    spanRow->addWidget(toLabel);
    spanRow->addWidget(m_to);
    spanRow->addStretch(1);
    column->addWidget(span);

    auto *chapters = new QGroupBox(QStringLiteral("章节"), this);
    chapters->setObjectName(QStringLiteral("GroupBox2"));
    auto *chapterGrid = new QGridLayout(chapters);
    m_birth = checkBox(QStringLiteral("CheckBox1"), QStringLiteral("出生资料"), chapters);
    m_growth = checkBox(QStringLiteral("CheckBox2"), QStringLiteral("成长曲线和体检记录"), chapters);
    m_years = checkBox(QStringLiteral("CheckBox3"),
                       QStringLiteral("成长纪事：逐年的日记、体检、疾病、庆典、学习、获奖、大事记和照片"),
                       chapters);
    m_money = checkBox(QStringLiteral("CheckBox4"), QStringLiteral("收支账本（按年份和项目汇总）"), chapters);
    m_family = checkBox(QStringLiteral("CheckBox5"), QStringLiteral("家族成员"), chapters);
    chapterGrid->addWidget(m_birth, 0, 0);
    chapterGrid->addWidget(m_growth, 0, 1);
    chapterGrid->addWidget(m_years, 1, 0, 1, 2);
    chapterGrid->addWidget(m_money, 2, 0);
    chapterGrid->addWidget(m_family, 2, 1);
    column->addWidget(chapters);

    auto *photoRow = new QHBoxLayout;
    auto *photoLabel = new QLabel(QStringLiteral("照片大小："), this);
    photoLabel->setObjectName(QStringLiteral("Label4"));
    m_small = new QRadioButton(QStringLiteral("小图"), this);
    m_small->setObjectName(QStringLiteral("RadioButton1"));
    m_small->setChecked(true);
    m_large = new QRadioButton(QStringLiteral("大图"), this);
    m_large->setObjectName(QStringLiteral("RadioButton2"));
    photoRow->addWidget(photoLabel);
    photoRow->addWidget(m_small);
    photoRow->addWidget(m_large);
    photoRow->addStretch(1);
    column->addLayout(photoRow);

    auto *fileRow = new QHBoxLayout;
    auto *fileLabel = new QLabel(QStringLiteral("保存到："), this);
    fileLabel->setObjectName(QStringLiteral("Label5"));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("Edit1"));
    // Filled by the file dialog only.
    m_file->setReadOnly(true);
    auto *browse = new QPushButton(QStringLiteral("浏览…"), this);
    browse->setObjectName(QStringLiteral("Button1"));
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    column->addLayout(fileRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_export = new QPushButton(QStringLiteral("导出"), this);
    m_export->setObjectName(QStringLiteral("Button2"));
    m_export->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("取消"), this);
    close->setObjectName(QStringLiteral("Button3"));
    buttons->addWidget(m_export);
    buttons->addWidget(close);
    column->addLayout(buttons);

    connectGuarded(browse, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(m_export, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectGuarded(close, &QPushButton::clicked, this, [this] { reject(); });
    for (QCheckBox *box : {m_birth, m_growth, m_years, m_money, m_family})
        connectGuarded(box, &QCheckBox::toggled, this, [this] { updateExportButton(); });
}

void TBook_Form::FormShow()
{
    const QDate today = appClock().today();
    const QString archive = TDM::databasePath();
    const book::BookOptions defaults = book::BookJob::defaultOptions(archive, today);
    m_from->setDate(defaults.from);
    m_to->setDate(defaults.to);
    m_file->setText(QDir::toNativeSeparators(
        QDir(documentsFolder()).filePath(book::BookJob::defaultFileName(archive, today))));
    updateExportButton();
}

void TBook_Form::updateExportButton()
{
    bool any = false;
    for (const QCheckBox *box : {m_birth, m_growth, m_years, m_money, m_family})
        any = any || box->isChecked();
    m_export->setEnabled(any && !m_file->text().isEmpty());
}

void TBook_Form::Button1Click()
{
    const QString chosen = fileChooser().saveFile(this, PdfFilter, QStringLiteral("pdf"),
                                                  QDir::fromNativeSeparators(m_file->text()));
    if (chosen.isEmpty())
        return;
    m_file->setText(QDir::toNativeSeparators(chosen));
    updateExportButton();
}

void TBook_Form::Button2Click()
{
    const QString target = QDir::fromNativeSeparators(m_file->text());
    if (m_from->date() > m_to->date()) {
        prompter().error(this, QStringLiteral("  开始日期不能晚于结束日期。"));
        return;
    }
    if (book::BookJob::isArchiveFile(target, TDM::databasePath())) {
        prompter().error(this, QStringLiteral("  成长档案册不能保存在档案文件本身上，请换一个文件名。"));
        return;
    }
    book::BookOptions options;
    options.from = m_from->date();
    options.to = m_to->date();
    options.birthData = m_birth->isChecked();
    options.growth = m_growth->isChecked();
    options.years = m_years->isChecked();
    options.accounts = m_money->isChecked();
    options.family = m_family->isChecked();
    options.photoSize = m_large->isChecked() ? book::PhotoSize::Large : book::PhotoSize::Small;
    if (book::BookExport::run(this, target, options) == book::BookExport::Outcome::Written)
        accept();
}
