#pragma once

#include "core/SchemaCheck.h"

#include <QHash>
#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

namespace cradix::family {

// The entry form of one family branch, built on its tab page from the field table: the fields,
// the Save-enabling rule (generation picked, name and form of address filled), the clearing and
// the save of one member.
class MemberTab : public QObject
{
    Q_OBJECT

public:
    static inline const QString Saved = QStringLiteral("  保存成功！");

    // `branch` is 0 … 3, the row of branches().
    MemberTab(int branch, QWidget *page);

    // What the field table names on each branch's tab, for the descriptor checks; the branch name
    // must be a family branch of the archive (tb_Family), which the family tree lists.
    static QList<DescriptorRow> descriptorRows();

    QPushButton *saveButton() const { return m_save; }

    // A field's text as a save writes it, by its column: a choice box's text ("请选择" while
    // nothing is picked), the date picker's record date text.
    QString text(const QString &column) const;

    // Empties the form for a new member: both choice boxes back to "请选择", every edit and the
    // description emptied. Showing the tab also puts the birth date back to today; after a save
    // the date stays, so that relatives born on one day are quick to enter.
    enum class Clear { OnShow, AfterSave };
    void clear(Clear when);

    // Appends the member to tb_Familytree, tells the user, and clears the form.
    void save();

private:
    void build(QWidget *page);
    void updateSaveButton();

    int m_branch;
    QWidget *m_page;
    QHash<QString, QWidget *> m_fields; // by column
    QPushButton *m_save = nullptr;
};

} // namespace cradix::family
