#pragma once

#include "core/DisplayText.h"
#include "core/SchemaCheck.h"
#include "ui/Navigator.h"
#include "ui/TTP_Form4.h"

#include <QHash>
#include <QList>
#include <QSqlRecord>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

// The family tree: the branches of the family with, under each, the generations that have members
// in it. It opens on the first member of the first generation, or on the member the navigation asks
// it to select; clicking a generation shows its first member on the right, and the two arrows step
// through that generation's members in the order they were saved. A right-click on a generation shows
// it and offers to delete the member shown, by name; "修改" (EditButton) opens the member shown for
// correction. While it is shown, every write to the members (a correction, a deletion, wherever
// made) reads the tree again.
class TTP_Form43 : public TTP_Form4, public cradix::RecordView
{
    Q_OBJECT

public:
    explicit TTP_Form43(QWidget *owner = nullptr);

    // The columns and value fields of the member details, for the descriptor checks.
    static QList<cradix::DescriptorRow> descriptorRows();

    QMenu *popupMenu() const { return m_popup; }

    // Chooses the member's generation in the tree and shows the member.
    bool selectRecord(const cradix::RecordRef &record) override;

protected:
    // Builds the tree.
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDetails();
    void TreeView1Click(QTreeWidgetItem *node);
    void Image2MouseUp(); // next member
    void Image3MouseUp(); // previous member
    void showPopupMenu(const QPoint &at);
    void deleteShownMember();
    void correctShownMember();
    void buildTree();
    // Builds the tree again after a write to the members, with the member shown still shown where
    // it is still there.
    void readAgain();
    // Shows the member at `position` of the current generation, or empties the details for none.
    void showMember(int position);
    QList<QSqlRecord> membersOf(const QString &branch, const QString &generation) const;

    struct Value
    {
        QLineEdit *edit;
        cradix::display::Style text;
    };
    QHash<QString, Value> m_values; // by column
    QPlainTextEdit *m_description = nullptr;
    QLabel *m_previous = nullptr;
    QLabel *m_next = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_delete = nullptr;
    QPushButton *m_edit = nullptr;

    // The generation chosen in the tree, its members and the one shown.
    QTreeWidgetItem *m_generation = nullptr;
    QList<QSqlRecord> m_members;
    int m_position = -1;
};
