#include "FileChooser.h"
#include "core/Seam.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

namespace cradix {

namespace {

// The size and the date of a file in Qt's own file dialog, written as the rest of the program
// writes them ("1.2 MB", "2024/5/1 08:30") rather than in the system's language.
class FileDetailsDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *files = qobject_cast<const QFileSystemModel *>(index.model());
        if (!files)
            return;
        const QFileInfo file = files->fileInfo(index);
        if (index.column() == SizeColumn)
            option->text = file.isFile()
                               ? QLocale().formattedDataSize(file.size(), 1, QLocale::DataSizeTraditionalFormat)
                               : QString();
        else if (index.column() == DateColumn)
            option->text = QLocale().toString(file.lastModified(), QLocale::ShortFormat);
    }

public:
    static constexpr int SizeColumn = 1;
    static constexpr int DateColumn = 3;
};

// Qt's own file dialog, shown where the desktop offers none of its own: sizes and dates in the
// program's language, and the size, kind and date columns as wide as what they show, so that no
// size or date is cut short; the dialog opens wide enough for them beside a name. Applied when the dialog is shown, once its views exist; the desktop's
// own dialog has no such views and is left as it is.
class OwnDialogLook final : public QObject
{
public:
    explicit OwnDialogLook(QFileDialog *dialog) : QObject(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *details = watched->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (details && !m_applied) {
            m_applied = true;
            auto *dialog = static_cast<QWidget *>(watched);
            dialog->resize(std::max(dialog->width(), MinimumWidth), dialog->height());
            auto *delegate = new FileDetailsDelegate(details);
            details->setItemDelegateForColumn(FileDetailsDelegate::SizeColumn, delegate);
            details->setItemDelegateForColumn(FileDetailsDelegate::DateColumn, delegate);
            // The name takes the room the others leave; it is the one a long text may be cut in.
            QHeaderView *header = details->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int column = 1; column <= FileDetailsDelegate::DateColumn; ++column)
                header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        return false;
    }

private:
    static constexpr int MinimumWidth = 760;
    bool m_applied = false;
};

// A file dialog of the desktop's own where its platform offers one (Qt picks it unless told not
// to), else Qt's own made to read as the program does.
void prepare(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    new OwnDialogLook(&dialog);
}

class DialogFileChooser final : public FileChooser
{
public:
    QString openFile(QWidget *parent, const QString &filter, const QString &defaultSuffix) override
    {
        QFileDialog dialog(parent);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        prepare(dialog);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString saveFile(QWidget *parent, const QString &filter, const QString &defaultSuffix,
                     const QString &suggested) override
    {
        QFileDialog dialog(parent);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        prepare(dialog);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(defaultSuffix);
        dialog.selectFile(suggested);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

} // namespace

FileChooser &fileChooser()
{
    return Seam<FileChooser, DialogFileChooser>::get();
}

void installFileChooser(std::unique_ptr<FileChooser> replacement)
{
    Seam<FileChooser, DialogFileChooser>::install(std::move(replacement));
}

} // namespace cradix
