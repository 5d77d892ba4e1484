// The family archive: the member entry window with its four branch tabs, the member list and the
// family tree.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Forms.h"
#include "support/Grids.h"
#include "support/TestMain.h"
#include "support/Trees.h"
#include "support/Typing.h"
#include "support/Windows.h"

#include "app/Navigation.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"
#include "family/TFamilytree_Form.h"
#include "family/TTP_Form27.h"
#include "family/TTP_Form43.h"
#include "reading/TRead_Form.h"
#include "ui/ChoiceBox.h"
#include "ui/Form.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

using namespace cradix;

namespace {

// The exact texts the program shows. Tests compare whole messages through said(), so the leading
// blanks are part of each expected text, and a message without them would fail the comparison.
const QString Saved = QStringLiteral("  保存成功！");
const QString Placeholder = QStringLiteral("请选择");
const QString FamilyHint = QStringLiteral("请点击阅读家谱按钮查看详细内容");
const QString EmptyBrowse = QStringLiteral("  还没有可浏览的数据呢，请添加数据 ^_^");
const QString EmptyDelete = QStringLiteral("  没有可删除的数据");
// The question before a relative is deleted names them.
QString askDelete(const QString &name)
{
    // Builds the confirmation text the program must show before deleting. deleteFromTree and the
    // member list test put "确认 确认: " in front of it, so the caption must be "确认" and the text must
    // name exactly this member.
    return QStringLiteral("  您确定要删除「%1」的资料？").arg(name);
}
// The fixed day that init() puts on the fixture clock. Date pickers of a freshly opened entry
// window, and a save without a typed birth date, take this day, so stored dates can be compared
// exactly.
const QDate Today(2009, 8, 16);

// The controls of one branch tab, in the order: generation, name, birth date, form of address,
// QQ, MSN, education, professional title, post, address, telephone, work unit, mobile, description.
struct TabControls
{
    // One-based tab number, as used by showTab and tabControls, which both subtract one.
    int tab;
    // Caption of the tab, the value expected in the 类别 column after a save on this tab, and the
    // data row name in addTabRows.
    const char *branch;
    // Object name of the tab's save button, found anywhere in the window by saveButton.
    const char *save;
    // Object names of the tab's fields, indexed by TabField, so the order of these fourteen names
    // must follow the enum exactly.
    QStringList controls;
};
// The entries are in tab order, because tabControls(n) simply indexes Tabs[n - 1]. Reordering them
// would pair a tab number with another tab's controls.
const TabControls Tabs[] = {
    {1,
     "祖父家族",
     "Button1",
     {"ComboBox1", "Edit2", "DateTimePicker1", "Edit3", "Edit41", "Edit4", "ComboBox2", "Edit6", "Edit7",
      "Edit1", "Edit9", "Edit10", "Edit11", "Memo1"}},
    {2,
     "祖母家族",
     "Button2",
     {"ComboBox3", "Edit5", "DateTimePicker2", "Edit13", "Edit8", "Edit14", "ComboBox4", "Edit15", "Edit16",
      "Edit17", "Edit18", "Edit19", "Edit20", "Memo2"}},
    {3,
     "外祖父家族",
     "Button3",
     {"ComboBox5", "Edit21", "DateTimePicker3", "Edit23", "Edit12", "Edit24", "ComboBox6", "Edit25", "Edit26",
      "Edit27", "Edit28", "Edit29", "Edit30", "Memo3"}},
    {4,
     "外祖母家族",
     "Button4",
     {"ComboBox7", "Edit31", "DateTimePicker4", "Edit33", "Edit42", "Edit34", "ComboBox8", "Edit35", "Edit36",
      "Edit37", "Edit38", "Edit39", "Edit40", "Memo4"}},
};
// The enumerator values 0 to 13 index TabControls::controls. For example, Education is 6, so on
// tab 2 it names "ComboBox4", and Home is 9, so on tab 1 it names "Edit1". Home is the home
// address field, labelled "家庭住址：".
enum TabField {
    Generation,
    Name,
    BirthDate,
    FormOfAddress,
    QQ,
    MSN,
    Education,
    Title,
    Post,
    Home,
    Phone,
    Unit,
    Mobile,
    Memo
};

// Shared data function for tests that run once per tab. It adds four rows named after the branch
// captions, each carrying its tab number.
void addTabRows()
{
    QTest::addColumn<int>("tab");
    for (const TabControls &t : Tabs)
        QTest::newRow(t.branch) << t.tab;
}

// The tab must be 1 to 4. For example, tab 3 gives Tabs[2], whose save button is "Button3".
const TabControls &tabControls(int tab)
{
    return Tabs[tab - 1];
}

// A member row for seeding the archive.
struct Member
{
    // Branch caption written to 类别. The family tree groups members by this text.
    QString branch;
    QString generation;
    // Value written to 序号. seed stores it as given and does not derive it from generation, so each
    // caller passes the matching number (1 for 宝宝曾祖辈 up to 5 for 宝宝子辈).
    int number;
    QString name;
    // Address and description default to empty, so most seeds give only the first four values.
    QString address = {};
    QString description = {};
};

// What the program said, one text per message: "信息 …", "错误 …", or "确认 caption: text".
QStringList said(const QList<Shown> &shown)
{
    // Turns each recorded message into one prefixed text, so that a single QCOMPARE checks the
    // kind, the text and the order of every message. Any kind other than Information or Error is
    // written as a confirmation, with its caption.
    QStringList out;
    for (const Shown &s : shown) {
        if (s.kind == Shown::Information)
            out << QStringLiteral("信息 ") + s.text;
        else if (s.kind == Shown::Error)
            out << QStringLiteral("错误 ") + s.text;
        else
            out << QStringLiteral("确认 ") + s.caption + QStringLiteral(": ") + s.text;
    }
    return out;
}

} // namespace

// Each test gets a fresh ArchiveFixture from init(). The window under test is held in `window`,
// and helpers read its controls by object name.
class TestFamily : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    // Owns the window under test, so cleanup() destroys it before the fixture. Tests that let the
    // program close a window call release() first, so it is not deleted a second time;
    // window.reset() deletes whatever was held before.
    std::unique_ptr<QWidget> window;

    // Creates the window, hands it to `window` (deleting any earlier one), shows it and waits
    // until it is exposed. Geometry, visibility and focus checks then see the window as the user
    // would.
    template<class Window>
    Window *open()
    {
        auto *shown = new Window;
        window.reset(shown);
        shown->show();
        if (!QTest::qWaitForWindowExposed(shown))
            QTest::qFail("the window was not shown", __FILE__, __LINE__);
        return shown;
    }

    // --- The entry window ------------------------------------------------------------------

    TFamilytree_Form *entry() const { return static_cast<TFamilytree_Form *>(window.get()); }

    // Converts the one-based tab number to the tab index that clickTab expects, e.g. tab 4 clicks
    // index 3.
    void showTab(int number) { clickTab(entry()->pageControl(), number - 1); }

    // Looks for the button in the whole window, not only on the current sheet. The test of the tab
    // layout separately checks that the button sits on the tab's own sheet.
    QPushButton *saveButton(int tab) const
    {
        return control<QPushButton>(window.get(), QString::fromLatin1(tabControls(tab).save));
    }

    // Reads a field of any tab by its object name, whether or not that tab is shown. This lets
    // tests check a hidden tab's contents.
    QString fieldOf(int tab, TabField field) const
    {
        return textOf(window.get(), tabControls(tab).controls[field]);
    }
    void enterField(int tab, TabField field, const QString &value)
    {
        enter(window.get(), tabControls(tab).controls[field], value);
    }

    // Clicks the tab's save button and returns every message the prompter recorded during the
    // click. Passing the result through said() checks for exactly one "保存成功" message.
    QList<Shown> clickSave(int tab) { return press(saveButton(tab), *fx->prompter); }

    // --- Seeding and reading rows ----------------------------------------------------------

    qint64 seed(const Member &m)
    {
        // Writes a member straight into the table, without the entry window. 宝宝称谓 is derived from
        // the name, so "张德福" gives "张德福的称谓", the third list column the member list test expects.
        // 提示 gets FamilyHint, as a save does. The returned row key lets tests compare with
        // memberKeys().
        return fx->insert("tb_Familytree", {{"类别", m.branch},
                                            {"辈分", m.generation},
                                            {"序号", m.number},
                                            {"姓名", m.name},
                                            {"宝宝称谓", m.name + QStringLiteral("的称谓")},
                                            {"住址", m.address},
                                            {"特点描述", m.description},
                                            {"提示", FamilyHint}});
    }

    // Row keys of the remaining members, used to see exactly which row a deletion removed.
    QList<qint64> memberKeys() { return fx->rowKeys("tb_Familytree"); }

    // --- The member list -------------------------------------------------------------------

    QTableView *listGrid() const { return control<QTableView>(window.get(), "DBGrid1"); }

    // --- The family tree -------------------------------------------------------------------

    QTreeWidget *tree() const { return control<QTreeWidget>(window.get(), "TreeView1"); }

    // The tree as text: "branch" for a top-level node, "branch/generation" for a child.
    QStringList treeTexts() const
    {
        // Flattens the two-level tree into text. A branch with one generation, for example, gives
        // "祖父家族" followed by "祖父家族/宝宝祖辈", so one comparison checks the node order and nesting.
        QStringList texts;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *branch = tree()->topLevelItem(i);
            texts << branch->text(0);
            for (int j = 0; j < branch->childCount(); ++j)
                texts << branch->text(0) + u'/' + branch->child(j)->text(0);
        }
        return texts;
    }

    // With the default empty generation, this returns the branch node itself rather than one of
    // its generation nodes.
    QTreeWidgetItem *node(const QString &branch, const QString &generation = {}) const
    {
        return treeNode(tree(), branch, generation);
    }

    // The leading :: calls the free helper from the support headers. Without it, the call would
    // resolve to this member function and recurse.
    void clickNode(QTreeWidgetItem *item, Qt::MouseButton button = Qt::LeftButton)
    {
        ::clickNode(tree(), item, button);
    }

    // In the family tree window, Edit1 is the read-only name field (labelled "姓名："), so this is
    // the member currently shown. Only the tree tests use it.
    QString shownName() const { return control<QLineEdit>(window.get(), "Edit1")->text(); }

    // The arrows are labels holding pictures, so a plain mouse click on the label is what steps.
    // The button can be varied to check that any button works.
    void clickArrow(const char *name, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(control<QLabel>(window.get(), QString::fromLatin1(name)), button);
    }
    // Image2 is the "下一页" arrow.
    void next(Qt::MouseButton button = Qt::LeftButton) { clickArrow("Image2", button); }
    // Image3 is the "上一页" arrow.
    void previous(Qt::MouseButton button = Qt::LeftButton) { clickArrow("Image3", button); }

    // Right-clicks the tree at a node, sees `name` shown, and picks "删除" from the menu that comes
    // up; the question names the member.
    void deleteFromTree(QTreeWidgetItem *at, bool confirm, const QString &name)
    {
        // The right-click both selects the node under the cursor and opens the popup menu. Before
        // the delete, the shown member must already be the one named in the question.
        clickNode(at, Qt::RightButton);
        QMenu *menu = control<QMenu>(window.get(), "PopupMenu1");
        QVERIFY(menu->isVisible());
        QCOMPARE(shownName(), name);
        QAction *remove = control<QAction>(window.get(), "N1");
        QCOMPARE(remove->text(), QStringLiteral("删除"));
        QVERIFY(remove->isEnabled());
        // The shown name is captured before triggering, because a confirmed deletion moves the
        // details to another member or empties them.
        const QString shown = shownName();
        // The answer is queued before trigger(), because the confirmation is asked while the
        // action runs. An unused answer would make cleanup() fail.
        fx->prompter->answerNextConfirmation(confirm);
        remove->trigger();
        // trigger() runs the action without closing the popup, so the menu is hidden by hand
        // before the next right-click.
        menu->hide();
        QCOMPARE(shown, name);
        QCOMPARE(said(fx->prompter->take()), QStringList{"确认 确认: " + askDelete(name)});
    }

private Q_SLOTS:
    void init()
    {
        // A fresh fixture per test, with the clock fixed on Today at 10:30, so date pickers and
        // default birth dates are predictable.
        fx = std::make_unique<ArchiveFixture>();
        fx->clock->set(QDateTime(Today, QTime(10, 30)));
    }

    // Windows go first and the fixture last, because windows may still reach the fixture's
    // database and prompter while they are destroyed. A nonzero count of unused answers means a
    // confirmation that was set up never appeared.
    void cleanup()
    {
        window.reset();
        deleteAllWindows();
        if (fx) {
            QCOMPARE(fx->prompter->unusedAnswers(), 0);
            fx.reset(); // fails the test on an unexpected error box
        }
    }

    // --- Member entry ----------------------------------------------------------------------

    void theEntryWindowHasFourBranchTabs()
    {
        open<TFamilytree_Form>();
        QCOMPARE(window->windowTitle(), QStringLiteral("添加家族成员"));
        QTabWidget *tabs = entry()->pageControl();
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->currentIndex(), 0);
        const QStringList captions = {"祖父家族", "祖母家族", "外祖父家族", "外祖母家族"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tabs->tabText(i), captions[i]);
            QCOMPARE(tabs->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
        }
        // Four Save buttons and no other (no return button: the title bar closes the window).
        const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
        // Counted across all four sheets, so each tab must have exactly one push button: its save
        // button.
        QCOMPARE(buttons.size(), 4);
        for (QPushButton *button : buttons)
            QCOMPARE(button->text(), QStringLiteral("保存"));
    }

    void eachTabHasTheSameFields_data() { addTabRows(); }
    void eachTabHasTheSameFields()
    {
        QFETCH(int, tab);
        open<TFamilytree_Form>();
        showTab(tab);
        const QStringList &names = tabControls(tab).controls;
        const QStringList labels
            = {"辈分：", "姓名：", "出生日期：", "宝宝称谓：", "QQ：",       "MSN：",      "学历：",
               "职称：", "职务：", "家庭住址：", "家庭电话：", "工作单位：", "手机号码：", "描述："};
        // Controls are looked up inside the current sheet, so a field placed on another tab fails
        // the lookup here.
        QWidget *sheet = entry()->pageControl()->currentWidget();
        for (int i = 0; i < names.size(); ++i) {
            QWidget *field = control<QWidget>(sheet, names[i]);
            QVERIFY2(field->isVisible(), qPrintable(names[i]));
            bool labelled = false;
            // A field counts as labelled only if some label on the same sheet has it as buddy and
            // has exactly the expected text, full-width colon included.
            for (QLabel *label : sheet->findChildren<QLabel *>())
                labelled = labelled || (label->buddy() == field && label->text() == labels[i]);
            QVERIFY2(labelled, qPrintable(names[i] + QStringLiteral(" is not labelled ") + labels[i]));
        }
        // The generations are listed eldest first. This order matches the numbers 1 to 5 that
        // eachGenerationHasItsNumber expects in 序号.
        const QStringList generations = {"宝宝曾祖辈", "宝宝祖辈", "宝宝父辈", "宝宝同辈", "宝宝子辈"};
        const QStringList levels = {"博士", "硕士", "本科", "专科", "高中（中专/职高）", "初中", "小学"};
        for (const auto &[box, items] :
             {std::pair{names[Generation], generations}, std::pair{names[Education], levels}}) {
            QStringList listed;
            auto *choice = control<QComboBox>(sheet, box);
            for (int i = 0; i < choice->count(); ++i)
                listed << choice->itemText(i);
            QCOMPARE(listed, items);
        }
        // The save button of the tab, below the description, and nothing clipped by the tab.
        QPushButton *save = saveButton(tab);
        QCOMPARE(save->parentWidget(), sheet);
        // Both rectangles are in the sheet's coordinates because the button's parent is the sheet,
        // so containment means no part of the button is clipped.
        QVERIFY(sheet->rect().contains(save->geometry()));
        QVERIFY(save->geometry().top() > control<QWidget>(sheet, names[Memo])->geometry().bottom());
    }

    // A stored member opens on its branch's tab for correction: the fields show the stored
    // values, and the save writes that row (its generation number too), leaving a member with the
    // same values on another row alone.
    void aStoredMemberIsCorrectedInPlace()
    {
        open<TFamilytree_Form>();
        showTab(3);
        // The same member is saved twice, giving two rows with identical values. Correcting the
        // second row must then leave the first row alone, which shows the save targets a row key
        // rather than matching values.
        for (int i = 0; i < 2; ++i) {
            enterField(3, Generation, "宝宝祖辈");
            enterField(3, Name, "李明");
            enterField(3, FormOfAddress, "外公");
            enterField(3, BirthDate, "1950-03-12");
            QCOMPARE(said(clickSave(3)), QStringList{"信息 " + Saved});
        }
        const QList<qint64> keys = fx->rowKeys("tb_Familytree");
        QCOMPARE(keys.size(), 2);

        cradix::Form *form = entry()->memberTab(3);
        // Opens the second saved row (keys[1]) on tab 3's form. Its stored birth date
        // "1950年03月12日" must come back into the picker as "1950-03-12".
        QVERIFY(form->openRecord(keys[1]));
        QCOMPARE(fieldOf(3, Generation), QStringLiteral("宝宝祖辈"));
        QCOMPARE(fieldOf(3, Name), QStringLiteral("李明"));
        QCOMPARE(fieldOf(3, BirthDate), QStringLiteral("1950-03-12"));
        // Education was never chosen, so the stored value is the placeholder text, and it loads
        // back as the placeholder.
        QCOMPARE(fieldOf(3, Education), Placeholder);
        enterField(3, Generation, "宝宝曾祖辈");
        enterField(3, Name, "李德");
        QCOMPARE(said(clickSave(3)), QStringList{"信息 " + Saved});

        // The keys are unchanged: the correction updated a row in place and inserted none.
        QCOMPARE(fx->rowKeys("tb_Familytree"), keys);
        // Ordering by RowKey makes rows[0] the first saved row and rows[1] the corrected one.
        const QList<QSqlRecord> rows = fx->rows("SELECT 类别, 辈分, 序号, 姓名 FROM tb_Familytree ORDER BY RowKey");
        const auto text = [](const QSqlRecord &row) {
            return QStringList{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                               row.value(3).toString()}
                .join(u'/');
        };
        QCOMPARE(text(rows[0]), QStringLiteral("外祖父家族/宝宝祖辈/2/李明"));
        // Changing the generation to 宝宝曾祖辈 also rewrites 序号 from 2 to 1. The first row keeps
        // "宝宝祖辈/2".
        QCOMPARE(text(rows[1]), QStringLiteral("外祖父家族/宝宝曾祖辈/1/李德"));
        // After the save, the form no longer holds a record under correction, so a further save
        // would not rewrite this row.
        QVERIFY(!form->correctedRecord());
    }

    void savesAMemberOfTheTabsBranch_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("generation");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("education"); // empty: left untouched
        QTest::addColumn<QString>("storedEducation");
        // An empty education column means the combo box is left untouched, in which case the
        // placeholder "请选择" is what gets stored. The third row puts an apostrophe in the name to
        // check that a quote reaches the table unchanged.
        QTest::newRow("祖父家族, 曾祖辈") << 1 << "宝宝曾祖辈" << 1 << "张德福"
                                          << "小学"
                                          << "小学";
        QTest::newRow("祖母家族, 祖辈") << 2 << "宝宝祖辈" << 2 << "王秀英"
                                        << ""
                                        << "请选择";
        QTest::newRow("外祖父家族, 同辈, a quote") << 3 << "宝宝同辈" << 4 << "李'明"
                                                   << "本科"
                                                   << "本科";
        QTest::newRow("外祖母家族, 父辈") << 4 << "宝宝父辈" << 3 << "赵丽"
                                          << "高中（中专/职高）"
                                          << "高中（中专/职高）";
    }
    void savesAMemberOfTheTabsBranch()
    {
        QFETCH(int, tab);
        QFETCH(QString, generation);
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(QString, education);
        QFETCH(QString, storedEducation);
        open<TFamilytree_Form>();
        showTab(tab);
        // The save button starts disabled, because none of the three required fields is filled
        // yet.
        QVERIFY(!saveButton(tab)->isEnabled());

        enterField(tab, Generation, generation);
        enterField(tab, Name, name);
        enterField(tab, BirthDate, "1950-03-12");
        enterField(tab, FormOfAddress, "外公");
        enterField(tab, QQ, "12345678");
        enterField(tab, MSN, "grandpa@example.com");
        if (!education.isEmpty())
            enterField(tab, Education, education);
        enterField(tab, Title, "高级工程师");
        enterField(tab, Post, "厂长");
        enterField(tab, Home, "北京市海淀区学院路1号");
        enterField(tab, Phone, "010-12345678");
        enterField(tab, Unit, "北京机床厂");
        enterField(tab, Mobile, "13800000000");
        enterField(tab, Memo, "喜欢下象棋。\n每天早起锻炼。");
        QCOMPARE(said(clickSave(tab)), QStringList{"信息 " + Saved});

        const QList<QSqlRecord> rows = fx->rows("SELECT * FROM tb_Familytree");
        QCOMPARE(rows.size(), 1);
        // The row expected after the save. The ISO date typed as "1950-03-12" is stored as
        // "1950年03月12日", and 序号 is compared as text, e.g. "4" for 宝宝同辈.
        const QVariantMap stored = {
            {"类别", tabControls(tab).branch},
            {"辈分", generation},
            {"序号", QString::number(number)},
            {"姓名", name},
            {"出生日期", "1950年03月12日"},
            {"宝宝称谓", "外公"},
            {"QQ", "12345678"},
            {"MSN", "grandpa@example.com"},
            {"学历", storedEducation},
            {"职称", "高级工程师"},
            {"职务", "厂长"},
            {"住址", "北京市海淀区学院路1号"},
            {"电话", "010-12345678"},
            {"单位", "北京机床厂"},
            {"手机", "13800000000"},
            {"特点描述", "喜欢下象棋。\n每天早起锻炼。"},
            {"提示", FamilyHint},
        };
        const QSqlRecord row = rows.first();
        // The table has exactly these seventeen columns plus its row key, so any extra or missing
        // column fails here.
        QCOMPARE(row.count(), int(stored.size()) + 1); // and the row key
        for (auto expected = stored.cbegin(); expected != stored.cend(); ++expected)
            QCOMPARE(row.value(expected.key()).toString(), expected.value().toString());

        // Ready for the next member of the branch: the date stays, the rest is emptied.
        QCOMPARE(fieldOf(tab, BirthDate), QStringLiteral("1950-03-12"));
        // After a save, both combo boxes return to the placeholder, the text fields are emptied
        // and only the date is kept. With the required fields empty again, the save button is
        // disabled.
        QCOMPARE(fieldOf(tab, Generation), Placeholder);
        QCOMPARE(fieldOf(tab, Education), Placeholder);
        for (TabField field : {Name, FormOfAddress, QQ, MSN, Title, Post, Home, Phone, Unit, Mobile, Memo})
            QVERIFY2(fieldOf(tab, field).isEmpty(), qPrintable(tabControls(tab).controls[field]));
        QVERIFY(!saveButton(tab)->isEnabled());
        QVERIFY(window->isVisible());
    }

    void eachGenerationHasItsNumber_data()
    {
        QTest::addColumn<QString>("generation");
        QTest::addColumn<int>("number");
        QTest::newRow("曾祖辈") << "宝宝曾祖辈" << 1;
        QTest::newRow("祖辈") << "宝宝祖辈" << 2;
        QTest::newRow("父辈") << "宝宝父辈" << 3;
        QTest::newRow("同辈") << "宝宝同辈" << 4;
        QTest::newRow("子辈") << "宝宝子辈" << 5;
    }
    void eachGenerationHasItsNumber()
    {
        QFETCH(QString, generation);
        QFETCH(int, number);
        open<TFamilytree_Form>();
        // No tab is clicked, so this uses tab 1, the tab the window opens on.
        enterField(1, Generation, generation);
        enterField(1, Name, "张三");
        enterField(1, FormOfAddress, "叔叔");
        QCOMPARE(clickSave(1).size(), 1);
        const QList<QSqlRecord> rows = fx->rows("SELECT 辈分, 序号 FROM tb_Familytree");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(0).toString(), generation);
        QCOMPARE(rows[0].value(1).toString(), QString::number(number));
        // Only the three fields are needed; the optional ones are stored empty.
        QCOMPARE(fx->value("SELECT QQ || 职称 || 手机 || 特点描述 FROM tb_Familytree").toString(), QString());
        // No date was typed, so the stored birth date is the clock's day, written in the same 年月日
        // form as a typed date.
        QCOMPARE(fx->value("SELECT 出生日期 FROM tb_Familytree").toString(),
                 QStringLiteral("2009年08月16日"));
    }

    void saveNeedsGenerationNameAndFormOfAddress_data() { addTabRows(); }
    void saveNeedsGenerationNameAndFormOfAddress()
    {
        QFETCH(int, tab);
        open<TFamilytree_Form>();
        showTab(tab);
        QPushButton *save = saveButton(tab);
        enterField(tab, Generation, "宝宝祖辈");
        enterField(tab, Name, "张德福");
        // Generation and name alone are not enough. The form of address is the third required
        // field, and the button is enabled only once all three are filled.
        QVERIFY(!save->isEnabled());
        enterField(tab, FormOfAddress, "爷爷");
        QVERIFY(save->isEnabled());

        for (TabField field : {Name, FormOfAddress}) {
            const QString before = fieldOf(tab, field);
            // Blanks, full-width blanks and tabs do not fill a field.
            enterField(tab, field, QStringLiteral(" \t\u3000 "));
            QVERIFY2(!save->isEnabled(), qPrintable(tabControls(tab).controls[field]));
            enterField(tab, field, before);
            QVERIFY(save->isEnabled());
        }
        // Clearing the generation box's text counts as no choice, just like an empty text field.
        control<ChoiceBox>(window.get(), tabControls(tab).controls[Generation])->setText(QString());
        QVERIFY(!save->isEnabled());
        enterField(tab, Generation, "宝宝子辈");
        QVERIFY(save->isEnabled());
        // Optional fields change nothing.
        enterField(tab, QQ, "   ");
        enterField(tab, MSN, "");
        QVERIFY(save->isEnabled());
    }

    void choiceBoxesTakeNoTypedText_data() { addTabRows(); }
    void choiceBoxesTakeNoTypedText()
    {
        QFETCH(int, tab);
        open<TFamilytree_Form>();
        showTab(tab);
        for (TabField field : {Generation, Education}) {
            auto *box = control<ChoiceBox>(window.get(), tabControls(tab).controls[field]);
            box->setFocus();
            // Typed Latin letters, text typed through typeText and a backspace must all leave the
            // box on the placeholder. The boxes accept only a pick from their lists.
            QTest::keyClicks(box, "abc");
            typeText(box, QStringLiteral("宝宝"));
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(box->text(), Placeholder);
        }
        QVERIFY(!saveButton(tab)->isEnabled());
    }

    // What was typed on a tab stays there while the user looks at the other tabs, until it is saved.
    void switchingTabsKeepsWhatWasTyped_data() { addTabRows(); }
    void switchingTabsKeepsWhatWasTyped()
    {
        QFETCH(int, tab);
        open<TFamilytree_Form>();
        showTab(tab);
        enterField(tab, Generation, "宝宝父辈");
        enterField(tab, Name, "赵丽");
        enterField(tab, BirthDate, "1975-06-01");
        enterField(tab, FormOfAddress, "妈妈");
        enterField(tab, Education, "硕士");
        enterField(tab, Home, "上海市");
        enterField(tab, Memo, "温柔");
        QVERIFY(saveButton(tab)->isEnabled());

        // The neighbouring tab, wrapping from 4 back to 1, so every row of the data has another
        // tab to type on.
        const int other = tab == 4 ? 1 : tab + 1;
        showTab(other);
        // Typing on the other tab must not touch this tab's fields, and this tab's save must later
        // leave the other tab's name alone.
        enterField(other, Name, "另一位");
        showTab(tab);
        QCOMPARE(fieldOf(tab, Generation), QStringLiteral("宝宝父辈"));
        QCOMPARE(fieldOf(tab, Name), QStringLiteral("赵丽"));
        QCOMPARE(fieldOf(tab, BirthDate), QStringLiteral("1975-06-01"));
        QCOMPARE(fieldOf(tab, FormOfAddress), QStringLiteral("妈妈"));
        QCOMPARE(fieldOf(tab, Education), QStringLiteral("硕士"));
        QCOMPARE(fieldOf(tab, Home), QStringLiteral("上海市"));
        QCOMPARE(fieldOf(tab, Memo), QStringLiteral("温柔"));
        QVERIFY(saveButton(tab)->isEnabled());

        // A save empties the tab (the date stays) and leaves the other tab as typed.
        QCOMPARE(said(clickSave(tab)), QStringList{"信息 " + Saved});
        // 序号 is 3 for 宝宝父辈. Fields that were not typed are stored as empty text, and education as
        // the chosen "硕士".
        compareRow(fx->rows("SELECT * FROM tb_Familytree").value(0),
                   {{"类别", tabControls(tab).branch},
                    {"辈分", "宝宝父辈"},
                    {"序号", 3},
                    {"姓名", "赵丽"},
                    {"出生日期", "1975年06月01日"},
                    {"宝宝称谓", "妈妈"},
                    {"QQ", ""},
                    {"MSN", ""},
                    {"学历", "硕士"},
                    {"职称", ""},
                    {"职务", ""},
                    {"住址", "上海市"},
                    {"电话", ""},
                    {"单位", ""},
                    {"手机", ""},
                    {"特点描述", "温柔"},
                    {"提示", FamilyHint}});
        QCOMPARE(fieldOf(tab, Generation), Placeholder);
        QCOMPARE(fieldOf(tab, Education), Placeholder);
        for (TabField field : {Name, FormOfAddress, Home, Memo})
            QVERIFY(fieldOf(tab, field).isEmpty());
        QCOMPARE(fieldOf(tab, BirthDate), QStringLiteral("1975-06-01"));
        QVERIFY(!saveButton(tab)->isEnabled());
        showTab(other);
        QCOMPARE(fieldOf(other, Name), QStringLiteral("另一位"));
    }

    // The window opened afresh starts empty, its dates today, on the first tab.
    void aFreshWindowStartsEmpty()
    {
        QPointer<TMain_Form> main = showMainWindow();
        // Opened through the main menu item, as the program does, so the navigation knows the
        // window and closing it returns to the main window.
        main->menuItem("N5")->trigger();
        QPointer<QWidget> first = navigation().current("TFamilytree_Form");
        QVERIFY(first && first->isVisible());
        // Takes ownership of the navigation's window so the helpers can read it.
        window.reset(first);
        showTab(3);
        enterField(3, Name, "赵丽");
        enterField(3, BirthDate, "1975-06-01");
        QVERIFY(first->close());
        // The QPointer `first` is used below to check that the reopened window is a different
        // object.
        window.release(); // the closed window is released by the program
        releaseClosedWindows();
        QVERIFY(main->isVisible());

        // The clock moves three days on, so the fresh window's date pickers can only show the new
        // day if dates are set when the window is created. A date typed earlier or kept from
        // before would fail.
        fx->clock->set(QDateTime(Today.addDays(3), QTime(9, 0)));
        main->menuItem("N5")->trigger();
        auto *fresh = qobject_cast<TFamilytree_Form *>(navigation().current("TFamilytree_Form"));
        QVERIFY(fresh && fresh != first.data() && fresh->isVisible());
        window.reset(fresh);
        QCOMPARE(fresh->pageControl()->currentIndex(), 0);
        for (int tab = 1; tab <= 4; ++tab) {
            QCOMPARE(fieldOf(tab, Name), QString());
            QCOMPARE(fieldOf(tab, Generation), Placeholder);
            QCOMPARE(fieldOf(tab, BirthDate), Today.addDays(3).toString(Qt::ISODate));
        }
    }

    void theSameMemberTwiceGivesTwoRows()
    {
        open<TFamilytree_Form>();
        for (int i = 0; i < 2; ++i) {
            enterField(1, Generation, "宝宝祖辈");
            enterField(1, Name, "张德福");
            enterField(1, FormOfAddress, "爷爷");
            QCOMPARE(said(clickSave(1)), QStringList{"信息 " + Saved});
        }
        // Saving identical values twice gives two rows, so nothing merges or refuses duplicate
        // members.
        QCOMPARE(fx->value("SELECT count(*) FROM tb_Familytree WHERE 姓名 = '张德福' AND 类别 = '祖父家族'")
                     .toInt(),
                 2);
    }

    void aFailedSaveWritesNothingAndKeepsTheFields()
    {
        // The trigger makes every insert fail with the given message. The error box must carry the
        // database's message.
        fx->exec("CREATE TRIGGER refuse BEFORE INSERT ON tb_Familytree BEGIN SELECT RAISE(ABORT, "
                 "'磁盘已满'); END");
        open<TFamilytree_Form>();
        enterField(1, Generation, "宝宝祖辈");
        enterField(1, Name, "张德福");
        enterField(1, FormOfAddress, "爷爷");
        QTest::mouseClick(saveButton(1), Qt::LeftButton);
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY(shown[0].text.contains(QStringLiteral("磁盘已满")));
        // Nothing is written, the typed fields stay and the button stays enabled, so the user can
        // save again without retyping.
        QCOMPARE(fx->count("tb_Familytree"), 0);
        QCOMPARE(fieldOf(1, Name), QStringLiteral("张德福"));
        QCOMPARE(fieldOf(1, Generation), QStringLiteral("宝宝祖辈"));
        QVERIFY(saveButton(1)->isEnabled());
    }

    // --- Opening and closing ---------------------------------------------------------------

    void theFamilyWindowsOpenAndCloseInTurn()
    {
        seed({"祖父家族", "宝宝祖辈", 2, "张德福"});
        QPointer<TMain_Form> main = showMainWindow();

        // Edit-archive window → member entry, and back.
        main->menuItem("N5")->trigger();
        QPointer<QWidget> entryWindow = navigation().current("TFamilytree_Form");
        QVERIFY(qobject_cast<TFamilytree_Form *>(entryWindow));
        QVERIFY(entryWindow->isVisible());
        QVERIFY(!main->isVisible());
        auto *form = static_cast<TFamilytree_Form *>(entryWindow.data());
        // In the entry and list windows, these inherited menu items are hidden and N25 is
        // disabled.
        for (const char *item : {"N2", "N3", "N5", "N6"})
            QVERIFY2(!form->menuItem(item)->isVisible(), item);
        QVERIFY(!form->menuItem("N25")->isEnabled());
        QVERIFY(entryWindow->close());
        QVERIFY(main->isVisible());
        releaseClosedWindows();
        // After releaseClosedWindows(), the closed entry window has been destroyed, so a new one
        // must be created for the next visit.
        QVERIFY(!entryWindow);

        // Read window → member list → family tree, and back step by step.
        main->menuItem("N8")->trigger();
        auto *read = qobject_cast<TRead_Form *>(navigation().current("TRead_Form"));
        QVERIFY(read);
        read->menuItem("N6")->trigger();
        auto *list = qobject_cast<TTP_Form27 *>(navigation().current("TTP_Form27"));
        QVERIFY(list && list->isVisible());
        QVERIFY(!read->isVisible());
        for (const char *item : {"N2", "N3", "N5", "N6"})
            QVERIFY2(!list->menuItem(item)->isVisible(), item);
        QVERIFY(!list->menuItem("N25")->isEnabled());

        // With one member stored, "展开阅读" opens the family tree, hides the list and shows no
        // message.
        QTest::mouseClick(control<QPushButton>(list, "Button1"), Qt::LeftButton);
        auto *familyTree = qobject_cast<TTP_Form43 *>(navigation().current("TTP_Form43"));
        QVERIFY(familyTree && familyTree->isVisible());
        QVERIFY(!list->isVisible());
        QVERIFY(fx->prompter->take().isEmpty());

        // Closing steps back one window at a time: the tree shows the list again, and the list
        // shows the read window.
        QVERIFY(familyTree->close());
        QVERIFY(list->isVisible());
        QVERIFY(list->close());
        QVERIFY(read->isVisible());
    }

    // --- The member list -------------------------------------------------------------------

    void theListShowsEveryMember()
    {
        seed({"祖父家族", "宝宝祖辈", 2, "张德福", "北京市海淀区学院路1号"});
        seed({"外祖母家族", "宝宝父辈", 3, "赵丽", "上海市徐汇区漕溪北路88弄6号楼1203室"});
        seed({"祖母家族", "宝宝曾祖辈", 1, "王秀英"});
        // Phone and mobile are set afterwards, because seed does not write them, so the first list
        // row shows every column.
        fx->exec("UPDATE tb_Familytree SET 电话 = '010-1234', 手机 = '138' WHERE 姓名 = '张德福'");
        auto *list = open<TTP_Form27>();
        QCOMPARE(list->windowTitle(), QStringLiteral("家族成员列表"));
        QCOMPARE(control<QGroupBox>(list, "GroupBox1")->title(), QStringLiteral("   家族成员列表   "));
        auto *expand = control<QPushButton>(list, "Button1");
        auto *remove = control<QPushButton>(list, "Button2");
        QCOMPARE(expand->text(), QStringLiteral("展开阅读"));
        QCOMPARE(remove->text(), QStringLiteral("删除选项"));
        // Both buttons above the grid, the open one on the left.
        QTableView *view = listGrid();
        // The bottom edge of the open button, in the list window's coordinates, is not below the
        // top of the grid, so the buttons sit above it.
        QVERIFY(expand->mapTo(list, QPoint(0, expand->height())).y() <= view->mapTo(list, QPoint(0, 0)).y());
        QVERIFY(expand->x() < remove->x());

        QCOMPARE(view->model()->rowCount(), 3);
        QCOMPARE(rowTexts(view, 0), (QStringList{"祖父家族", "张德福", "张德福的称谓",
                                                 "北京市海淀区学院路1号", "010-1234", "138"}));
        QCOMPARE(rowTexts(view, 1).value(1), QStringLiteral("赵丽"));
        QCOMPARE(rowTexts(view, 2).value(1), QStringLiteral("王秀英"));
        QVERIFY(view->editTriggers() == QAbstractItemView::NoEditTriggers);

        const QStringList titles = {"所属家族", "姓名", "宝宝称谓", "家庭住址", "家庭电话", "手机号码"};
        const QList<int> widths = {80, 80, 80, 210, 80, 80};
        const QHeaderView *header = view->horizontalHeader();
        QStringList shown;
        // Sections are walked in visual order and hidden columns are skipped, so the i-th visible
        // column is compared with titles[i] and widths[i]. Each visible column must be at least
        // its listed width, have a blue header and hold centred cells.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column))
                continue;
            const int i = int(shown.size());
            shown << view->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(column) >= widths.value(i), qPrintable(titles.value(i)));
            QCOMPARE(
                view->model()->headerData(column, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
                QColor(Qt::blue));
            const int alignment = view->model()->index(0, column).data(Qt::TextAlignmentRole).toInt();
            QVERIFY(alignment & Qt::AlignHCenter);
        }
        QCOMPARE(shown, titles);
        // The long address is not cut off.
        const int address = header->logicalIndex(3);
        QVERIFY(header->sectionSize(address) > view->fontMetrics().horizontalAdvance(
                    QStringLiteral("上海市徐汇区漕溪北路88弄6号楼1203室")));
    }

    void anEmptyListRefusesBothButtons()
    {
        auto *list = open<TTP_Form27>();
        // With no rows, both buttons only show their messages. The delete is tried first, then the
        // open; the tree window is not opened.
        QTest::mouseClick(control<QPushButton>(list, "Button2"), Qt::LeftButton);
        QCOMPARE(said(fx->prompter->take()), QStringList{"信息 " + EmptyDelete});
        QTest::mouseClick(control<QPushButton>(list, "Button1"), Qt::LeftButton);
        QCOMPARE(said(fx->prompter->take()), QStringList{"信息 " + EmptyBrowse});
        QVERIFY(list->isVisible());
        QVERIFY(!navigation().current("TTP_Form43"));
    }

    void deletingRemovesExactlyTheSelectedMember()
    {
        // Three members holding the same values.
        const Member same{"祖父家族", "宝宝祖辈", 2, "张德福"};
        // Three rows with identical values, so only a deletion by row key can remove just the
        // selected one.
        const QList<qint64> keys = {seed(same), seed(same), seed(same)};
        auto *list = open<TTP_Form27>();
        QTableView *view = listGrid();
        clickRow(view, 1);

        // A declined confirmation deletes nothing and the grid keeps all three rows.
        fx->prompter->answerNextConfirmation(false);
        QTest::mouseClick(control<QPushButton>(list, "Button2"), Qt::LeftButton);
        QCOMPARE(said(fx->prompter->take()), QStringList{"确认 确认: " + askDelete("张德福")});
        QCOMPARE(memberKeys(), keys);
        QCOMPARE(view->model()->rowCount(), 3);

        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(control<QPushButton>(list, "Button2"), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        // The middle key, keys[1], is gone, and the first and last rows remain.
        QCOMPARE(memberKeys(), (QList<qint64>{keys[0], keys[2]}));
        QCOMPARE(view->model()->rowCount(), 2);
        // The row that took its place is selected, ready for the next deletion.
        QCOMPARE(view->currentIndex().row(), 1);
    }

    void theListReadsTheTableAgainWhenShown()
    {
        seed({"祖父家族", "宝宝祖辈", 2, "张德福"});
        auto *list = open<TTP_Form27>();
        QCOMPARE(listGrid()->model()->rowCount(), 1);
        // Hiding the list and showing it again must query the table anew, so the member added
        // while it was hidden appears as the second row.
        list->hide();
        seed({"祖母家族", "宝宝祖辈", 2, "王秀英"});
        list->show();
        QCOMPARE(listGrid()->model()->rowCount(), 2);
        QCOMPARE(rowTexts(listGrid(), 1).value(1), QStringLiteral("王秀英"));
    }

    void listRowsAreStriped()
    {
        for (const char *name : {"甲", "乙", "丙", "丁"})
            seed({"祖父家族", "宝宝祖辈", 2, name});
        open<TTP_Form27>();
        QTableView *view = listGrid();
        const QColor plain = view->palette().color(QPalette::Base);
        // Rows 1 and 3 of four would get the stripe colour. Row 3 is selected, so it shows the
        // selection instead, and row 2 stays plain.
        const QColor stripe(204, 204, 255);
        const QColor highlight = view->palette().color(QPalette::Highlight);
        clickRow(view, 3);
        QCOMPARE(cellColour(view, 0), plain);
        QCOMPARE(cellColour(view, 1), stripe);
        QCOMPARE(cellColour(view, 2), plain);
        const QColor selected = cellColour(view, 3);
        // Only red and blue are compared, within 24 steps of the palette's highlight, so a
        // selection colour close to but not exactly the highlight still passes.
        QVERIFY(qAbs(selected.red() - highlight.red()) < 24 && qAbs(selected.blue() - highlight.blue()) < 24);
    }

    // --- The family tree -------------------------------------------------------------------

    void theTreeListsBranchesAndTheirGenerations()
    {
        // Saved youngest first: the tree still lists the elder generation first.
        seed({"外祖父家族", "宝宝子辈", 5, "小宝"});
        seed({"外祖父家族", "宝宝祖辈", 2, "李大山"});
        seed({"祖父家族", "宝宝父辈", 3, "张建国"});
        seed({"外祖父家族", "宝宝子辈", 5, "二宝"});
        seed({"祖父家族", "宝宝曾祖辈", 1, "张老太爷"});
        seed({"外祖母家族", "宝宝同辈", 4, "表姐"});
        auto *familyTree = open<TTP_Form43>();
        QCOMPARE(familyTree->windowTitle(), QStringLiteral("阅读家谱"));
        QCOMPARE(control<QGroupBox>(familyTree, "GroupBox1")->title(), QStringLiteral("   阅读家谱   "));
        // Generations are ordered by their number, not by save order: 宝宝祖辈 (2) comes before 宝宝子辈
        // (5) although it was saved later. A branch without members, such as 祖母家族, is still
        // listed, and two members of one generation give a single node.
        QCOMPARE(treeTexts(), (QStringList{"祖父家族", "祖父家族/宝宝曾祖辈", "祖父家族/宝宝父辈", "祖母家族",
                                           "外祖父家族", "外祖父家族/宝宝祖辈", "外祖父家族/宝宝子辈",
                                           "外祖母家族", "外祖母家族/宝宝同辈"}));
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            QVERIFY(tree()->topLevelItem(i)->childCount() == 0 || tree()->topLevelItem(i)->isExpanded());
        QCOMPARE(tree()->toolTip(), QStringLiteral("按右键删除"));
        // The tree opens on the first member of the first generation that has one.
        QCOMPARE(tree()->currentItem(), node("祖父家族", "宝宝曾祖辈"));
        QCOMPARE(shownName(), QStringLiteral("张老太爷"));
    }

    void theBranchesComeInTheReferenceTablesOrder()
    {
        // The reference table tb_Family alone decides which branches appear and in what order.
        // 祖母家族 has a member but is not listed there, so it is left out of the tree.
        fx->exec("DELETE FROM tb_Family");
        for (const char *branch : {"外祖母家族", "祖父家族", "外祖父家族"})
            fx->exec("INSERT INTO tb_Family (类别) VALUES (?)", {QString::fromUtf8(branch)});
        seed({"祖母家族", "宝宝祖辈", 2, "王秀英"}); // a branch the reference table does not list
        seed({"祖父家族", "宝宝祖辈", 2, "张德福"});
        open<TTP_Form43>();
        QCOMPARE(treeTexts(), (QStringList{"外祖母家族", "祖父家族", "祖父家族/宝宝祖辈", "外祖父家族"}));
    }

    void theDetailsShowEveryValueOfTheMember()
    {
        fx->exec(
            "INSERT INTO tb_Familytree (类别, 辈分, 序号, 姓名, 出生日期, 宝宝称谓, QQ, MSN, 学历, 职称, "
            "职务, 住址, 电话, 单位, 手机, 特点描述, 提示) VALUES ('祖父家族', '宝宝祖辈', 2, '张德福', "
            "'1948年05月20日', '爷爷', '10001', 'zdf@example.com', '本科', '高级工程师', '厂长', "
            "'北京市海淀区', '010-1234', '北京机床厂', '13800000000', '爱下棋。\n爱钓鱼。', '')");
        auto *familyTree = open<TTP_Form43>();
        clickNode(node("祖父家族", "宝宝祖辈"));
        // The stored "1948年05月20日" is shown as "1948年5月20日", without leading zeros. The values
        // fill Edit1 to Edit12 in the order of the labels.
        const QStringList shown = {"张德福",       "爷爷",     "1948年5月20日",  "本科",
                                   "高级工程师",   "厂长",     "10001",          "zdf@example.com",
                                   "北京市海淀区", "010-1234", "北京机床厂",     "13800000000"};
        const QStringList labels
            = {"姓名：", "宝宝称谓：", "出生日期：", "学历：",     "职称：",     "职务：",
               "QQ：",   "MSN：",      "家庭住址：", "家庭电话：", "工作单位：", "手机号码："};
        for (int i = 0; i < shown.size(); ++i) {
            auto *value = control<QLineEdit>(familyTree, QStringLiteral("Edit%1").arg(i + 1));
            QCOMPARE(value->text(), shown[i]);
            QVERIFY(value->isReadOnly());
            bool labelled = false;
            for (QLabel *label : familyTree->findChildren<QLabel *>())
                labelled = labelled || (label->buddy() == value && label->text() == labels[i]);
            QVERIFY2(labelled, qPrintable(labels[i]));
        }
        auto *memo = control<QPlainTextEdit>(familyTree, "Memo1");
        QCOMPARE(memo->toPlainText(), QStringLiteral("爱下棋。\n爱钓鱼。"));
        // The description opens scrolled to its start, with the cursor at position 0.
        QCOMPARE(memo->textCursor().position(), 0);
        QCOMPARE(memo->size(), QSize(569, 161));
        QVERIFY(memo->isReadOnly());
    }

    void theArrowsStepThroughTheGeneration()
    {
        seed({"祖父家族", "宝宝祖辈", 2, "张德福", "", "第一位"});
        // These two members lie between the generation's two members in the table. The arrows must
        // skip both, because they step only within the same branch and generation.
        seed({"祖父家族", "宝宝父辈", 3, "张建国"});   // saved between them, in another generation
        seed({"外祖父家族", "宝宝祖辈", 2, "李大山"}); // the same generation of another branch
        seed({"祖父家族", "宝宝祖辈", 2, "王秀英", "", "第二位"});
        auto *familyTree = open<TTP_Form43>();

        // "上一页" on the left, "下一页" on the right, small pictures with a pointing hand.
        auto *prev = control<QLabel>(familyTree, "Image3");
        auto *nextArrow = control<QLabel>(familyTree, "Image2");
        QCOMPARE(prev->toolTip(), QStringLiteral("上一页"));
        QCOMPARE(nextArrow->toolTip(), QStringLiteral("下一页"));
        QVERIFY(prev->mapToGlobal(QPoint()).x() < nextArrow->mapToGlobal(QPoint()).x());
        for (QLabel *arrow : {prev, nextArrow}) {
            QCOMPARE(arrow->size(), QSize(16, 16));
            QVERIFY(!arrow->pixmap().isNull());
            QCOMPARE(arrow->cursor().shape(), Qt::PointingHandCursor);
        }

        // The tree opens on the first member of the first generation.
        QCOMPARE(shownName(), QStringLiteral("张德福"));
        next();
        QCOMPARE(shownName(), QStringLiteral("王秀英"));

        clickNode(node("祖父家族", "宝宝祖辈"));
        QCOMPARE(shownName(), QStringLiteral("张德福"));
        QCOMPARE(control<QPlainTextEdit>(familyTree, "Memo1")->toPlainText(), QStringLiteral("第一位"));
        next();
        QCOMPARE(shownName(), QStringLiteral("王秀英"));
        QCOMPARE(control<QPlainTextEdit>(familyTree, "Memo1")->toPlainText(), QStringLiteral("第二位"));
        // At the last member, "下一页" stays there, and at the first, "上一页" stays there: the arrows
        // do not wrap around.
        next();
        QCOMPARE(shownName(), QStringLiteral("王秀英"));
        previous();
        QCOMPARE(shownName(), QStringLiteral("张德福"));
        previous();
        QCOMPARE(shownName(), QStringLiteral("张德福"));
        // Any mouse button steps.
        next(Qt::RightButton);
        QCOMPARE(shownName(), QStringLiteral("王秀英"));
        // Clicking the generation again starts from its first member.
        clickNode(node("祖父家族", "宝宝祖辈"));
        QCOMPARE(shownName(), QStringLiteral("张德福"));
    }

    void aBranchWithGenerationsEmptiesTheDetails()
    {
        seed({"祖父家族", "宝宝祖辈", 2, "张德福", "", "爱下棋"});
        seed({"祖父家族", "宝宝祖辈", 2, "王秀英"});
        auto *familyTree = open<TTP_Form43>();
        clickNode(node("祖父家族", "宝宝祖辈"));
        QCOMPARE(shownName(), QStringLiteral("张德福"));

        // Clicking a branch that has generations empties all twelve fields and the description.
        // The arrows then have no generation to step in, so next() shows nothing.
        clickNode(node("祖父家族"));
        for (int i = 1; i <= 12; ++i)
            QVERIFY(control<QLineEdit>(familyTree, QStringLiteral("Edit%1").arg(i))->text().isEmpty());
        QVERIFY(control<QPlainTextEdit>(familyTree, "Memo1")->toPlainText().isEmpty());
        next();
        QCOMPARE(shownName(), QString());
    }

    void aBranchWithoutMembersDoesNothing()
    {
        seed({"祖父家族", "宝宝祖辈", 2, "张德福"});
        seed({"祖父家族", "宝宝祖辈", 2, "王秀英"});
        open<TTP_Form43>();
        QTreeWidgetItem *empty = node("外祖母家族");
        QCOMPARE(empty->childCount(), 0);
        clickNode(node("祖父家族", "宝宝祖辈"));
        next();
        // Clicking a branch without members changes nothing. The member shown stays 王秀英, and
        // previous() still steps back to 张德福.
        clickNode(empty);
        QCOMPARE(shownName(), QStringLiteral("王秀英"));
        previous();
        QCOMPARE(shownName(), QStringLiteral("张德福"));
    }

    void deletingFromTheTree_data()
    {
        QTest::addColumn<int>("members"); // in the generation 祖父家族/宝宝祖辈
        QTest::addColumn<int>("stepsTo"); // how often "下一页" is clicked before deleting
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QStringList>("namesLeft");
        QTest::addColumn<bool>("generationLeft");
        // After a deletion, the next member is shown (成员二 after 成员一, 成员三 after the middle 成员二).
        // Deleting the last member shows the one before it. Deleting the only member removes the
        // generation node and empties the details.
        QTest::newRow("the first of three")
            << 3 << 0 << true << "成员二" << QStringList{"成员二", "成员三"} << true;
        QTest::newRow("the middle one")
            << 3 << 1 << true << "成员三" << QStringList{"成员一", "成员三"} << true;
        QTest::newRow("the last one")
            << 3 << 2 << true << "成员二" << QStringList{"成员一", "成员二"} << true;
        QTest::newRow("the only one") << 1 << 0 << true << "" << QStringList{} << false;
        QTest::newRow("cancelled") << 2 << 1 << false << "成员二" << QStringList{"成员一", "成员二"} << true;
    }
    void deletingFromTheTree()
    {
        QFETCH(int, members);
        QFETCH(int, stepsTo);
        QFETCH(bool, confirm);
        QFETCH(QString, shownAfter);
        QFETCH(QStringList, namesLeft);
        QFETCH(bool, generationLeft);
        const QStringList names = {"成员一", "成员二", "成员三"};
        for (int i = 0; i < members; ++i)
            seed({"祖父家族", "宝宝祖辈", 2, names[i]});
        // A member of another generation in the same branch, which no deletion here may touch.
        seed({"祖父家族", "宝宝父辈", 3, "张建国"});
        auto *familyTree = open<TTP_Form43>();
        clickNode(node("祖父家族", "宝宝祖辈"));
        // With stepsTo clicks of "下一页" from the first member, the member shown is names[stepsTo];
        // e.g. stepsTo 2 reaches 成员三.
        for (int i = 0; i < stepsTo; ++i)
            next();
        QCOMPARE(shownName(), names[stepsTo]);

        // Right-clicking the generation shown keeps the member the arrows stepped to.
        deleteFromTree(node("祖父家族", "宝宝祖辈"), confirm, names[stepsTo]);

        QStringList left;
        for (const QSqlRecord &r :
             fx->rows("SELECT 姓名 FROM tb_Familytree WHERE 辈分 = '宝宝祖辈' ORDER BY RowKey"))
            left << r.value(0).toString();
        QCOMPARE(left, namesLeft);
        // The member of the other generation is still there, whatever was deleted.
        QCOMPARE(fx->value("SELECT count(*) FROM tb_Familytree WHERE 辈分 = '宝宝父辈'").toInt(), 1);
        QCOMPARE(shownName(), shownAfter);
        QCOMPARE(treeTexts().contains(QStringLiteral("祖父家族/宝宝祖辈")), generationLeft);
        QVERIFY(treeTexts().contains(QStringLiteral("祖父家族/宝宝父辈")));
        // Once the generation is gone, the description is empty too, and the arrows show nothing.
        if (!generationLeft) {
            QVERIFY(control<QPlainTextEdit>(familyTree, "Memo1")->toPlainText().isEmpty());
            next();
            QCOMPARE(shownName(), QString());
        }
    }

    // A right-click acts on the node under the cursor: another generation, of this branch or
    // another, is shown first (its first member) and that member is the one deleted, by name.
    void aRightClickActsOnTheNodeUnderTheCursor_data()
    {
        QTest::addColumn<QString>("shownFirst"); // the generation of 祖父家族 clicked before, if any
        QTest::addColumn<QString>("branch");     // the node right-clicked
        QTest::addColumn<QString>("generation");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<bool>("generationLeft");
        // In the first row nothing is clicked before, so the window's opening member 张德福 is
        // deleted and 王秀英 follows. The other rows first step to 王秀英; the right-click must then
        // switch to the first member of the node clicked, and deleting that generation's only
        // member removes its node.
        QTest::newRow("the generation the window opens on")
            << "" << "祖父家族" << "宝宝祖辈" << "张德福" << "王秀英" << true;
        QTest::newRow("another generation of the branch")
            << "宝宝祖辈" << "祖父家族" << "宝宝父辈" << "张建国" << "" << false;
        QTest::newRow("another branch") << "宝宝祖辈" << "外祖母家族" << "宝宝父辈" << "赵丽" << "" << false;
    }
    void aRightClickActsOnTheNodeUnderTheCursor()
    {
        QFETCH(QString, shownFirst);
        QFETCH(QString, branch);
        QFETCH(QString, generation);
        QFETCH(QString, deleted);
        QFETCH(QString, shownAfter);
        QFETCH(bool, generationLeft);
        seed({"祖父家族", "宝宝祖辈", 2, "张德福"});
        seed({"祖父家族", "宝宝祖辈", 2, "王秀英"});
        seed({"祖父家族", "宝宝父辈", 3, "张建国"});
        seed({"外祖母家族", "宝宝父辈", 3, "赵丽"});
        open<TTP_Form43>();
        if (!shownFirst.isEmpty()) {
            clickNode(node("祖父家族", shownFirst));
            next();
            QCOMPARE(shownName(), QStringLiteral("王秀英"));
        }

        deleteFromTree(node(branch, generation), true, deleted);

        // Four members were seeded and exactly one was deleted.
        QCOMPARE(fx->count("tb_Familytree"), 3);
        QCOMPARE(fx->value("SELECT count(*) FROM tb_Familytree WHERE 姓名 = ?", {deleted}).toInt(), 0);
        QCOMPARE(shownName(), shownAfter);
        QCOMPARE(treeTexts().contains(branch + u'/' + generation), generationLeft);
    }

    // Away from a generation there is no member to delete, and the right-click changes nothing shown.
    void nothingToDeleteAwayFromAMember()
    {
        seed({"祖父家族", "宝宝祖辈", 2, "张德福"});
        auto *familyTree = open<TTP_Form43>();
        QCOMPARE(shownName(), QStringLiteral("张德福")); // the window opens on the first member
        clickNode(node("祖父家族")); // a branch with generations shows no member
        QCOMPARE(shownName(), QString());
        QMenu *menu = control<QMenu>(familyTree, "PopupMenu1");
        auto *remove = control<QAction>(familyTree, "N1");

        // A branch with generations: its details are empty.
        clickNode(node("祖父家族"), Qt::RightButton);
        QVERIFY(menu->isVisible());
        QVERIFY(!remove->isEnabled());
        menu->hide();
        QCOMPARE(shownName(), QString());

        // A branch without members, and the empty room below the nodes, leave the member shown.
        clickNode(node("祖父家族", "宝宝祖辈"));
        QCOMPARE(shownName(), QStringLiteral("张德福"));
        clickNode(node("外祖母家族"), Qt::RightButton);
        QVERIFY(menu->isVisible());
        QVERIFY(!remove->isEnabled());
        menu->hide();
        QWidget *viewport = tree()->viewport();
        // A point three pixels above the bottom of the viewport, below the few nodes. itemAt
        // confirms that no node is there.
        const QPoint below(10, viewport->height() - 3);
        QVERIFY(!tree()->itemAt(below));
        // The context menu request is sent straight to the viewport, because clickNode needs an
        // item to aim at.
        QContextMenuEvent request(QContextMenuEvent::Mouse, below, viewport->mapToGlobal(below));
        QApplication::sendEvent(viewport, &request);
        QVERIFY(menu->isVisible());
        QVERIFY(!remove->isEnabled());
        menu->hide();
        QCOMPARE(shownName(), QStringLiteral("张德福"));
        QCOMPARE(fx->count("tb_Familytree"), 1);
    }

    void theListShowsTheTreesDeletionWhenShownAgain()
    {
        seed({"祖父家族", "宝宝祖辈", 2, "张德福"});
        seed({"祖父家族", "宝宝祖辈", 2, "王秀英"});
        // Opened and closed as the program does, so that closing the tree shows this list.
        auto *list = qobject_cast<TTP_Form27 *>(navigation().open(nullptr, "TTP_Form27"));
        QVERIFY(list && list->isVisible());
        QTest::mouseClick(control<QPushButton>(list, "Button1"), Qt::LeftButton);
        QPointer<QWidget> opened = navigation().current("TTP_Form43");
        QVERIFY(opened && opened->isVisible());
        QVERIFY(!list->isVisible());
        // The tree is owned by `window` for the helpers; later, window.reset(list) hands the list
        // over so that cleanup() destroys it.
        window.reset(opened);
        clickNode(node("祖父家族", "宝宝祖辈"));
        deleteFromTree(node("祖父家族", "宝宝祖辈"), true, QStringLiteral("张德福"));
        QCOMPARE(shownName(), QStringLiteral("王秀英"));

        QVERIFY(opened->close());
        QVERIFY(list->isVisible());
        window.release(); // the closed tree is released by the program
        releaseClosedWindows();
        QVERIFY(!opened);
        window.reset(list);
        // Showing the list again reads the table anew, so the member deleted in the tree is gone
        // and only 王秀英 remains.
        QCOMPARE(listGrid()->model()->rowCount(), 1);
        QCOMPARE(rowTexts(listGrid(), 0).value(1), QStringLiteral("王秀英"));
    }
};

CRADIX_TEST_MAIN(TestFamily)
#include "test_family.moc"
