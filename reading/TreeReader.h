#pragma once

#include "DetailFields.h"
#include "TreeReaderDescriptor.h"
#include "TreeReading.h"

#include "core/SchemaCheck.h"
#include "ui/Navigator.h"
#include "ui/TTP_Form4.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace cradix {

// The tree-reading windows: one record kind as a tree of its groups and records on the left, the
// record selected in the tree in the details frame on the right, and the buttons that open the
// record's linked photo and video, and "修改" (EditButton), which opens the record shown for
// correction; the tree and the details are the tree-reader engine's (TreeReading). Each reader
// differs from the others only in its descriptor. A reader opens on its newest record, or on the
// record the navigation asks it to select; records with dates stand newest first in years and
// months, and the reader's stored order can be chosen above the tree instead.
class TreeReader : public TTP_Form4, public RecordView
{
    Q_OBJECT

public:
    TreeReader(const TreeReaderDescriptor &descriptor, QWidget *owner);
    ~TreeReader() override;

    const TreeReaderDescriptor &descriptor() const { return m_descriptor; }
    // What a reader's descriptor names, for the descriptor checks.
    static DescriptorRow rowOf(const TreeReaderDescriptor &descriptor);

    // Selects the record's node and shows the record.
    bool selectRecord(const RecordRef &record) override;
    // The key of the record the details show, if any.
    std::optional<qint64> shownKey() const { return m_reading->shownKey(); }

protected:
    // Builds the tree from the table and shows the newest record.
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Linked { Photo, Video };

    void buildDetails();
    // The photo and video buttons (where the reader has them) and the correction button.
    void buildButtons(QWidget *frame, QVBoxLayout *layout);
    void openLinked(Linked which);
    void openAddress();
    // Underlined in red while the mouse is over the address, plain blue otherwise.
    void setAddressHot(bool hot);

    const TreeReaderDescriptor &m_descriptor;
    std::unique_ptr<DetailFields> m_fields;
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_address = nullptr;
    QPushButton *m_edit = nullptr;
    std::unique_ptr<TreeReading> m_reading;
};

} // namespace cradix
