// Keeping the archive safe: automatic backups and their rotation, backup and restore by hand, a
// damaged archive, saves that survive a killed program, one program per folder, hostile input in
// every save of the edit-archive window, and the desktop entry.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Files.h"
#include "support/Processes.h"
#include "support/TestMain.h"
#include "support/Trees.h"
#include "support/Typing.h"

#include "ArchiveBuilder.h"
#include "app/ArchiveCommands.h"
#include "core/ScopedConnection.h"
#include "app/Navigation.h"
#include "app/ProgramFolderSetup.h"
#include "app/ProgramInstance.h"
#include "core/ArchiveBackup.h"
#include "core/ArchiveCheck.h"
#include "core/Errors.h"
#include "core/ReadOnlyArchive.h"
#include "core/Sql.h"
#include "core/StartupBackup.h"
#include "core/TDM.h"
#include "analysis/TAnalyze_Form.h"
#include "analysis/TOFA_Form.h"
#include "entry/TForm32.h"
#include "entry/TMain_Form.h"
#include "media/MediaWindows.h"
#include "reference/Ttipform.h"
#include "ui/Prompter.h"
#include "ui/ArchiveReports.h"
#include "ui/ChoiceBox.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarSet>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPieSeries>
#include <QPieSlice>
#include <QTimer>
#include <QToolTip>
#include <QXYSeries>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <QRegularExpression>

#include <csignal>

#include <sys/resource.h>

using namespace cradix;

namespace {

// A program folder whose user has turned the start-up tips off, so that the program goes straight
// to its main window.
void writeTipsOff(const QString &folder)
{
    // The file holds a [tip] section with showtip=0, so the program copy started in this folder
    // goes past its tips window. Both tests that launch the real program call this before starting
    // it.
    writeFile(folder + QStringLiteral("/tip.ini"), "[tip]\nshowtip=0\ncurtip=0\n");
}

// The exact texts the prompter must show, leading spaces included: the message of a successful
// save, and the refusal of an amount that is not accepted. The tests compare whole strings, so any
// change to the program's wording has to be made here as well.
const QString Saved = QStringLiteral("  保存成功！");
const QString NotANumber = QStringLiteral("  「金额」必须是一个数字，例如 100 或 12.5，请改正后再保存。");

// Parses "yyyy-MM-dd HH:mm" with no seconds, so "2009-08-16 09:05" becomes 09:05:00. A text in any
// other shape gives an invalid QDateTime, which then makes a comparison fail later rather than
// here.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The names in the backup folder, sorted.
QStringList backupNames(const ArchiveFixture &fx)
{
    // Hidden files are listed too, so a left-over dot file in the backup folder shows up in the
    // comparison. A folder that does not exist gives an empty list.
    QDir dir(fx.folder() + QStringLiteral("/Data/backup"));
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// One value of a file read through a short-lived connection of the test's own, so that no
// connection stays open on a file that a restore replaces.
QVariant valueIn(const QString &path, const QString &sql)
{
    // The ReadOnlyArchive lives only inside this call, so its connection is gone before the test
    // goes on. When the query yields no row an invalid QVariant comes back, which then reads as an
    // empty string or as 0.
    ReadOnlyArchive archive(path);
    QSqlQuery query = sql::run(archive.database(), sql);
    return query.next() ? query.value(0) : QVariant();
}

QStringList integrityOf(const QString &path)
{
    // The tests expect a healthy file to give exactly the one-entry list "ok" from check(true).
    // check(false) is used further down, where the text of the report is searched.
    ReadOnlyArchive archive(path);
    return archive.check(true);
}

// Runs the start-up step to its end, as the program does once its window is up.
StartupBackup::Outcome runStartupStep(const QDateTime &now)
{
    // The step works in the background: start() begins it at the given moment, wait() blocks until
    // it is done, and only then is outcome() read. reportOutcomes is applied before start(), so
    // anything the step reports is hooked up before it can happen. Any message it shows is later
    // taken from the fixture's prompter.
    StartupBackup step;
    reportOutcomes(step);
    step.start(now);
    step.wait();
    return step.outcome();
}

// Puts text into a field as a paste from the clipboard does: whatever the characters.
void paste(QWidget *field, const QString &text)
{
    // The text goes through the shared clipboard and the field's own paste(), as a user's paste
    // would. Selecting everything first makes the paste replace the field's whole content instead
    // of inserting at the cursor.
    QGuiApplication::clipboard()->setText(text);
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->selectAll();
        line->paste();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(field)) {
        memo->selectAll();
        memo->paste();
    } else {
        // Any other kind of widget fails the current test at once, naming the field, instead of
        // leaving it empty and letting a later comparison fail less clearly.
        QTest::qFail(qPrintable(QStringLiteral("cannot paste into ") + field->objectName()), __FILE__,
                     __LINE__);
    }
}

// Corrupts the last pages of a file: what a failing disk or a cut-off copy leaves.
void spoilTail(const QString &path, int pages)
{
    // Overwrites the last `pages` pages of 4096 bytes with the byte 0xA5. For pages = 3 that is
    // the final 12288 bytes, and the file must be larger than (3 + 8) × 4096 = 45056 bytes, so the
    // first pages, the header page among them, stay intact.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    // On failure QVERIFY returns from this void helper, so a file that is too small is left
    // unchanged and the calling test is marked failed.
    QVERIFY(size > (pages + 8) * 4096);
    QVERIFY(file.seek(size - pages * 4096));
    file.write(QByteArray(pages * 4096, '\xA5'));
    file.close();
}

// A fresh SQLite file holding the given statements.
void makeDatabase(const QString &path, const QStringList &statements)
{
    // The connection name is made from the file name, which keeps it apart from the program's own
    // connections. The inner block lets the QSqlDatabase copy go out of scope before
    // removeDatabase, which Qt needs in order to drop the connection without warning that it is
    // still in use.
    const QString name = QStringLiteral("make-") + QFileInfo(path).fileName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &statement : statements)
            sql::run(db, statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which the tests then compare like any
    // other content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 bigEndianAt(const QByteArray &bytes, qsizetype at)
{
    // Reads four bytes at `at` as one big-endian unsigned number, the way SQLite stores its header
    // and page fields: the bytes 00 00 10 00 give 4096. The quint8 casts keep signed chars from
    // spreading their sign bits into the higher bytes.
    return quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16
           | quint32(quint8(bytes[at + 2])) << 8 | quint32(quint8(bytes[at + 3]));
}

// What a failing disk can leave: the first leaf of the archive's free-page list names `page`, a
// page in use. SQLite hands such a page out for the next thing written, over what it holds.
void pointFreeListAt(const QString &path, quint32 page)
{
    QByteArray bytes = bytesOf(path);
    // In the SQLite file header the two-byte page size sits at offset 16, the first free-list
    // trunk page at offset 32 and the count of free pages at offset 36. Pages are numbered from 1.
    const quint32 pageSize = quint32(quint8(bytes[16])) << 8 | quint8(bytes[17]);
    const quint32 trunk = bigEndianAt(bytes, 32);
    // At least two free pages are needed: the trunk itself and at least one leaf whose entry can
    // be rewritten.
    QVERIFY2(trunk > 0 && bigEndianAt(bytes, 36) > 1, "the archive has no free pages to point elsewhere");
    // Page n starts at (n − 1) × page size. For example, with 4096-byte pages trunk page 5 starts
    // at byte 16384. A trunk holds the next trunk's number at +0, its count of leaves at +4 and
    // the first leaf's page number at +8.
    const qsizetype at = qsizetype(trunk - 1) * pageSize;
    QVERIFY(bigEndianAt(bytes, at + 4) > 0); // leaves on the first trunk page
    // Writes `page` over the first leaf entry, most significant byte first. SQLite then treats a
    // page that holds data as free.
    for (int i = 0; i < 4; ++i)
        bytes[at + 8 + i] = char(page >> (24 - 8 * i));
    writeFile(path, bytes);
}

// The files under `folder` that this process holds open.
QStringList openFilesUnder(const QString &folder)
{
    QStringList open;
    // canonicalFilePath resolves links, as the targets in /proc/self/fd are resolved, so the
    // prefixes compare alike. It is empty for a folder that does not exist, and then nothing is
    // counted.
    const QString prefix = QFileInfo(folder).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // Each entry of /proc/self/fd is a link from a descriptor number to the opened file, so the
    // result depends on a Linux-style /proc. The listing opens a descriptor of its own, but its
    // target lies under /proc, not under the folder.
    for (const QFileInfo &fd : descriptors.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (!prefix.isEmpty() && target.startsWith(prefix))
            open << target;
    }
    return open;
}

// Writes of this process past `bytes` fail, as on a full disk, while it lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // A write past the limit raises SIGXFSZ, which would end the whole test process. With the
        // signal ignored, the write fails with an error instead, and the code under test has to
        // handle that error.
        std::signal(SIGXFSZ, SIG_IGN);
        // The previous limits are kept so the destructor can restore them. Only the soft limit
        // changes; the hard limit stays as it was.
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }
    // Copying is deleted so that exactly one object restores the limit, and does it once.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before{};
};

// --- Stored text shown as typed -------------------------------------------------------------------

// What a hostile file or a careless paste can store: markup that would make text bold, and a picture
// that never ends loading.
const QString Stored = QStringLiteral("甲<b>x</b><img src=\"/dev/zero\">乙");

// One place on screen that holds the stored text, and whether it shows it as typed.
struct Sight
{
    // Names the widget, by class and object name, and the role the text plays in it, as the
    // failure message lists it.
    QString where;
    // False when this place reads the stored text as markup.
    bool asTyped;
};

bool readsMarkup(const QString &text, Qt::TextFormat format)
{
    // AutoText follows Qt's guess, mightBeRichText, which looks for something tag-like in the
    // text. The stored text holds tags, so any AutoText place that shows it plainly counts as
    // reading markup.
    return format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

// A text shown in `format`: typed when it holds the stored text and shows it plainly, or holds it
// escaped and reads markup.
void look(QList<Sight> &sights, const QString &where, const QString &text, Qt::TextFormat format)
{
    // An escaped copy, once read as markup, shows the typed characters, so it counts as typed only
    // where markup is read. Some escaping leaves double quotes as they are, hence the second form,
    // with &quot; turned back into a quote.
    const QString escaped = Stored.toHtmlEscaped();
    QString escapedKeepingQuotes = escaped;
    escapedKeepingQuotes.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // A text holding neither the raw nor the escaped form does not show the stored text and adds
    // no entry.
    if (text.contains(Stored))
        sights.append({where, !readsMarkup(text, format)});
    else if (text.contains(escaped) || text.contains(escapedKeepingQuotes))
        sights.append({where, readsMarkup(text, format)});
}

void lookAtModel(QList<Sight> &sights, const QString &where, const QAbstractItemModel *model,
                 const QModelIndex &parent = {})
{
    // Walks every cell of each level. Display text of a cell is never interpreted, while tool tips
    // are checked as AutoText because QToolTip guesses their format. Recursion starts only from
    // column 0, where tree models hang their children.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            look(sights, where + " cell", index.data(Qt::DisplayRole).toString(), Qt::PlainText);
            look(sights, where + " cell tool tip", index.data(Qt::ToolTipRole).toString(), Qt::AutoText);
            if (column == 0 && model->hasChildren(index))
                lookAtModel(sights, where, model, index);
        }
    }
}

// The tool tips a chart shows while the pointer is over its lines, bars and slices.
void lookAtChartTips(QList<Sight> &sights, QChartView *view)
{
    // Emitting the hovered signals runs whatever the chart has connected to them, as the pointer
    // would. A visible tip is read and then hidden, so the next item's reading never picks up the
    // previous text.
    const auto tip = [&](const QString &what) {
        if (QToolTip::isVisible())
            look(sights, view->objectName() + " tool tip of " + what, QToolTip::text(), Qt::AutoText);
        QToolTip::hideText();
    };
    for (QAbstractSeries *series : view->chart()->series()) {
        // Each point of a line is hovered in turn, each slice of a pie, and each value of each bar
        // set. Series of any other kind are not visited.
        if (auto *line = qobject_cast<QXYSeries *>(series)) {
            for (int i = 0; i < line->count(); ++i) {
                Q_EMIT line->hovered(line->at(i), true);
                tip("a line");
            }
        } else if (auto *pie = qobject_cast<QPieSeries *>(series)) {
            for (QPieSlice *slice : pie->slices()) {
                Q_EMIT slice->hovered(true);
                tip("a slice");
            }
        } else if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            for (QBarSet *set : bars->barSets()) {
                for (int i = 0; i < set->count(); ++i) {
                    Q_EMIT set->hovered(true, i);
                    tip("a bar");
                }
            }
        }
    }
}

// Every place in the window, on every page of its tabs, that holds the stored text.
QList<Sight> sightsIn(QWidget *window)
{
    QList<Sight> sights;
    // Only visible widgets are read, because the widgets on tab pages that are not current are
    // hidden. A widget shown on every page is read again for each page and may add several
    // entries.
    const auto lookNow = [&] {
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *w : widgets) {
            // The class name comes first, so a failure still identifies widgets that have no
            // object name.
            const QString name = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
            if (!w->isVisible())
                continue;
            look(sights, name + " tool tip", w->toolTip(), Qt::AutoText);
            look(sights, name + " window title", w->windowTitle(), Qt::PlainText);
            if (auto *label = qobject_cast<QLabel *>(w))
                look(sights, name, label->text(), label->textFormat());
            else if (auto *line = qobject_cast<QLineEdit *>(w))
                look(sights, name, line->text(), Qt::PlainText);
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
                look(sights, name, memo->toPlainText(), Qt::PlainText);
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                look(sights, name, button->text(), Qt::PlainText);
            else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model())
                lookAtModel(sights, name, view->model());
            // This is checked apart from the chain above: a chart view is none of those widget
            // kinds, and its labels live as items in its scene rather than in widget properties.
            if (auto *chart = qobject_cast<QChartView *>(w)) {
                for (QGraphicsItem *item : chart->scene()->items()) {
                    // dynamic_cast is used because graphics items are not QObjects in general, so
                    // qobject_cast cannot reach them.
                    if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible()) {
                        // Read as markup, the stored text loses its tags: its letters remain.
                        const QString shown = text->toPlainText();
                        // toPlainText after markup gives 甲x…乙 without the tags, so that sequence
                        // means the label read the text as markup. The unchanged text means it was
                        // shown as typed.
                        if (shown.contains(Stored))
                            sights.append({name + " chart label", true});
                        else if (shown.contains(QStringLiteral("甲x")))
                            sights.append({name + " chart label", false});
                    } else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item);
                               simple && simple->isVisible()) {
                        look(sights, name + " chart text", simple->text(), Qt::PlainText);
                    }
                }
                // Chart tips are read after the labels, once per visit, so a chart on several
                // pages has its tips read each time.
                lookAtChartTips(sights, chart);
            }
        }
    };
    // Tab pages that are not current are hidden and would be skipped. So each page is made current
    // in turn, and events are processed to let it show before it is read. A window with several
    // tab widgets is read once for every page of each, and each tab widget is left on its last
    // page.
    const QList<QTabWidget *> tabs = window->findChildren<QTabWidget *>();
    if (tabs.isEmpty()) {
        lookNow();
    } else {
        for (QTabWidget *pages : tabs) {
            for (int i = 0; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                QCoreApplication::processEvents();
                lookNow();
            }
        }
    }
    return sights;
}

// --- What the edit-archive tabs save, written out for this test --------------------------------

struct Choice
{
    // Object name of the ChoiceBox to set.
    const char *control;
    // Text of the item to choose, as UTF-8, read with fromUtf8.
    const char *item;
};
struct TextField
{
    // Object name of a line edit or plain text edit.
    const char *control;
    // Column of the tab's table where the field's text must end up.
    const char *column;
};
struct TabInput
{
    // One-based tab number as used in the test rows; the page index is tab − 1.
    int tab;
    // Object name of the tab's save button.
    const char *saveButton;
    // The table a save on this tab adds one row to.
    const char *table;
    std::vector<Choice> choices;
    std::vector<TextField> texts; // every field the user types into, and where it is stored
};

const std::vector<TabInput> &tabInputs()
{
    // Ten tabs, numbered 1 to 10 and listed in that order, so tabInputs()[tab − 1] is the entry of
    // tab `tab`. The hostile-input test relies on that order. The amount field of tab 3 and two
    // number fields of tab 2 are not listed here: the test fills them itself with valid numbers.
    static const std::vector<TabInput> tabs = {
        {1, "Button1", "tb_Diary", {{"ComboBox1", "星期一"}, {"ComboBox6", "晴"}, {"ComboBox7", "很乖"}},
         {{"RichEdit1", "日记正文"}}},
        // The exam's height, weight, chest and head circumference take numbers only (typed below).
        {2, "Button9", "tb_Physical", {},
         {{"Edit2", "年龄"}, {"Edit26", "左眼视力"}, {"Edit27", "右眼视力"}}},
        {3, "Button2", "tb_Accounts", {}, {{"Memo7", "摘要说明"}}},
        {4, "Button3", "tb_Best", {{"ComboBox3", "2-3 岁阶段"}}, {{"Edit4", "项目"}, {"Memo1", "描述"}}},
        {5, "Button4", "tb_Celebration", {},
         {{"Edit5", "庆典活动地址"}, {"Edit6", "参加人数"}, {"Edit7", "酒席数量"}, {"Edit8", "收到红包数量"},
          {"Edit9", "收到礼物数量"}, {"Edit10", "收到礼金总计"}, {"Edit11", "庆典支出总计"},
          {"Memo2", "简要描述"}}},
        {6, "Button10", "tb_Interest", {},
         {{"Edit30", "学习内容"}, {"Edit31", "学习地点"}, {"Edit32", "当时年龄"}, {"Edit33", "宝宝兴趣度"},
          {"Edit34", "掌握程度"}, {"Memo8", "简要说明"}}},
        {7, "Button5", "tb_Rewards", {{"ComboBox8", "校级奖励"}},
         {{"Edit12", "当时年龄"}, {"Edit13", "奖品"}, {"Edit14", "获奖项目"}, {"Memo3", "简要概述"}}},
        {8, "Button6", "tb_TavloMemorabilia", {}, {{"Edit16", "大事记项目"}, {"Edit17", "年龄"}, {"Memo4", "描述"}}},
        {9, "Button7", "tb_FamiliaMemorabilia", {},
         {{"Edit18", "事件标题"}, {"Edit19", "年龄"}, {"Memo5", "描述"}}},
        {10, "Button8", "tb_SocietyMemorabilia", {},
         {{"Edit20", "事件标题"}, {"Edit28", "年龄"}, {"Edit21", "新闻网址"}, {"Memo6", "新闻摘要"}}},
    };
    return tabs;
}

// Fills the diary tab of the edit-archive window, ready to save.
void writeDiary(TMain_Form &window, const QString &text)
{
    // The diary is page 0 and the first entry of tabInputs(). The final check ensures the save
    // button is enabled, so the caller's click actually runs a save.
    window.pageControl()->setCurrentIndex(0);
    for (const Choice &choice : tabInputs()[0].choices)
        chooseItem(control<ChoiceBox>(&window, choice.control), QString::fromUtf8(choice.item));
    typeText(control<QPlainTextEdit>(&window, "RichEdit1"), text);
    QVERIFY(control<QPushButton>(&window, "Button1")->isEnabled());
}

// A memo of exactly 100 000 characters, with line breaks and characters outside the BMP in it.
QString longMemo()
{
    // Each line is 21 UTF-16 units, the emoji taking two, so 4762 lines give 100002 units. Cutting
    // at 100000 then ends right after a whole emoji. The surrogate check still guards the cut
    // against leaving half a pair should the line change, and replacing that unit keeps the length
    // at exactly 100000.
    const QString line = QStringLiteral("今天宝宝学会了翻身，全家人都很高兴🎉。\n");
    QString text;
    while (text.size() < 100000)
        text += line;
    text.truncate(100000);
    if (text.back().isHighSurrogate())
        text.back() = u'。';
    return text;
}

} // namespace

// Each test that needs an archive makes its own fixture in fx, and cleanup destroys it after the
// test, so no state is carried from one test to the next.
class TestSafety : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;

private Q_SLOTS:
    void initTestCase()
    {
        navigation(); // the program's navigation handles the menu items
    }

    void cleanup()
    {
        // The restart hook is cleared after every test, since several tests install one that
        // captures a local counter which no longer exists once the test returns.
        ArchiveCommands::setRestart(nullptr);
        fx.reset(); // fails the test on an unexpected error box
    }

    // --- Automatic backups -----------------------------------------------------------------

    void rotationKeepsTheSevenNewestAndTheNewestOfEachMonth_data()
    {
        // The moment the rotation is judged from.
        QTest::addColumn<QString>("now");
        // Backup moments given to the rotation, oldest first.
        QTest::addColumn<QStringList>("backups");
        // The moments expected to stay, oldest first.
        QTest::addColumn<QStringList>("kept");

        // Fewer than seven backups: every one is kept.
        QTest::newRow("fewer than seven") << "2024-05-20 12:00"
                                          << QStringList{"2024-05-18 08:00", "2024-05-19 08:00", "2024-05-20 08:00"}
                                          << QStringList{"2024-05-18 08:00", "2024-05-19 08:00", "2024-05-20 08:00"};

        QStringList daily;
        for (int day = 1; day <= 20; ++day)
            daily << QStringLiteral("2024-05-%1 08:00").arg(day, 2, 10, QChar(u'0'));
        // Twenty daily backups in May. The seven newest, May 14 to 20, stay: daily.mid(13) is
        // entries 13 to 19. The older ones share May with the newest, so the month rule keeps none
        // of them.
        QTest::newRow("every day of a month") << "2024-05-20 12:00" << daily << daily.mid(13);

        QStringList monthly;
        // Nineteen monthly backups, from November 2022 to May 2024. The seven newest cover
        // November 2023 to May 2024. The newest of each month adds June to October 2023, which
        // makes twelve months counting May 2024, and everything older goes.
        for (QDate month(2022, 11, 10); month <= QDate(2024, 5, 10); month = month.addMonths(1))
            monthly << month.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 20:00");
        QTest::newRow("once a month for a year and a half")
            << "2024-05-20 12:00" << monthly
            << QStringList{"2023-06-10 20:00", "2023-07-10 20:00", "2023-08-10 20:00", "2023-09-10 20:00",
                           "2023-10-10 20:00", "2023-11-10 20:00", "2023-12-10 20:00", "2024-01-10 20:00",
                           "2024-02-10 20:00", "2024-03-10 20:00", "2024-04-10 20:00", "2024-05-10 20:00"};

        // Three backups in March: only 31 March at 23:59, the newest of that month, stays beside
        // the seven from May. April has none.
        QTest::newRow("several in an older month: its newest")
            << "2024-05-20 12:00"
            << QStringList{"2024-03-01 09:00", "2024-03-15 09:00", "2024-03-31 23:59", "2024-05-01 09:00",
                           "2024-05-02 09:00", "2024-05-03 09:00", "2024-05-04 09:00", "2024-05-05 09:00",
                           "2024-05-06 09:00", "2024-05-07 09:00"}
            << QStringList{"2024-03-31 23:59", "2024-05-01 09:00", "2024-05-02 09:00", "2024-05-03 09:00",
                           "2024-05-04 09:00", "2024-05-05 09:00", "2024-05-06 09:00", "2024-05-07 09:00"};

        // 31 May 2023 lies in the thirteenth month counting back from May 2024 and goes, while 1
        // June 2023 lies in the twelfth and stays.
        QTest::newRow("the thirteenth month back is gone")
            << "2024-05-20 12:00"
            << QStringList{"2023-05-31 21:00", "2023-06-01 07:00", "2024-05-11 09:00", "2024-05-12 09:00",
                           "2024-05-13 09:00", "2024-05-14 09:00", "2024-05-15 09:00", "2024-05-16 09:00",
                           "2024-05-17 09:00"}
            << QStringList{"2023-06-01 07:00", "2024-05-11 09:00", "2024-05-12 09:00", "2024-05-13 09:00",
                           "2024-05-14 09:00", "2024-05-15 09:00", "2024-05-16 09:00", "2024-05-17 09:00"};

        // Nine backups, eight of them from 2019. The seven newest stay whatever their age, so
        // March to August 2019 survive along with the recent one, and only January and February
        // 2019 go.
        QTest::newRow("a long pause: the seven newest whatever their age")
            << "2024-05-20 12:00"
            << QStringList{"2019-01-01 10:00", "2019-02-01 10:00", "2019-03-01 10:00", "2019-04-01 10:00",
                           "2019-05-01 10:00", "2019-06-01 10:00", "2019-07-01 10:00", "2019-08-01 10:00",
                           "2024-05-20 09:00"}
            << QStringList{"2019-03-01 10:00", "2019-04-01 10:00", "2019-05-01 10:00", "2019-06-01 10:00",
                           "2019-07-01 10:00", "2019-08-01 10:00", "2024-05-20 09:00"};
    }
    void rotationKeepsTheSevenNewestAndTheNewestOfEachMonth()
    {
        QFETCH(QString, now);
        QFETCH(QStringList, backups);
        QFETCH(QStringList, kept);
        QList<QDateTime> moments;
        for (const QString &text : backups)
            moments << at(text);
        QStringList result;
        // The result is compared in order against lists that run oldest first, so backupsToKeep
        // must return that order as well.
        for (const QDateTime &moment : backupsToKeep(moments, at(now)))
            result << moment.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        QCOMPARE(result, kept);
    }

    void eachStartBacksUpTheArchiveUnlessItIsUnchanged()
    {
        fx = std::make_unique<ArchiveFixture>();
        // One diary row gives the archive content, so the first start has something to copy.
        DM->append("tb_Diary", {{"日期", "2009年08月15日"}, {"日记正文", "第一篇"}});

        // The backup's name carries the moment the step runs: 2009-08-16 09:05 becomes
        // tavlo-20090816-090500.mdb.
        QCOMPARE(runStartupStep(at("2009-08-16 09:05")), StartupBackup::Outcome::Written);
        QCOMPARE(backupNames(*fx), QStringList{"tavlo-20090816-090500.mdb"});
        const QString first = fx->folder() + "/Data/backup/tavlo-20090816-090500.mdb";
        // The copy is a whole database that opens on its own and holds the row.
        QCOMPARE(integrityOf(first), QStringList{"ok"});
        QCOMPARE(valueIn(first, "SELECT 日记正文 FROM tb_Diary").toString(), QStringLiteral("第一篇"));

        // Nothing changed: no second copy.
        QCOMPARE(runStartupStep(at("2009-08-16 10:05")), StartupBackup::Outcome::Unchanged);
        // Only the first backup exists after the unchanged start.
        QCOMPARE(backupNames(*fx), QStringList{"tavlo-20090816-090500.mdb"});

        // A change after the last backup makes the next start write again. Both copies stay, since
        // two is below seven.
        DM->append("tb_Diary", {{"日期", "2009年08月16日"}, {"日记正文", "第二篇"}});
        QCOMPARE(runStartupStep(at("2009-08-16 11:05")), StartupBackup::Outcome::Written);
        QCOMPARE(backupNames(*fx), (QStringList{"tavlo-20090816-090500.mdb", "tavlo-20090816-110500.mdb"}));
        QCOMPARE(valueIn(fx->folder() + "/Data/backup/tavlo-20090816-110500.mdb", "SELECT count(*) FROM tb_Diary")
                     .toInt(),
                 2);
        // Successful starts show no message.
        QVERIFY(fx->prompter->take().isEmpty());
    }

    void theStartUpStepRotatesTheBackups()
    {
        fx = std::make_unique<ArchiveFixture>();
        // The folder is made up front so that the older backups can be put into it.
        const QString folder = fx->folder() + "/Data/backup/";
        QVERIFY(QDir().mkpath(folder));
        // Ten backups from 1 to 10 August, all in the same month as the new one.
        for (int day = 1; day <= 10; ++day) {
            QFile old(folder + QStringLiteral("tavlo-200908%1-080000.mdb").arg(day, 2, 10, QChar(u'0')));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older backup");
        }
        // A file of the user's, and a hidden file whose name suggests an interrupted write. The
        // expected list is read with hidden files and keeps notes.txt but has no .pending file.
        for (const char *other : {"notes.txt", ".pending-left-by-a-crash"}) {
            QFile file(folder + QString::fromLatin1(other));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        // With the new one there are eleven backups. 1 to 4 August share August with the newest,
        // so no month rule saves them.
        QCOMPARE(runStartupStep(at("2009-08-16 09:05")), StartupBackup::Outcome::Written);
        // The new backup and the six newest before it; what the user put there stays.
        QCOMPARE(backupNames(*fx),
                 (QStringList{"notes.txt", "tavlo-20090805-080000.mdb", "tavlo-20090806-080000.mdb",
                              "tavlo-20090807-080000.mdb", "tavlo-20090808-080000.mdb", "tavlo-20090809-080000.mdb",
                              "tavlo-20090810-080000.mdb", "tavlo-20090816-090500.mdb"}));
        QVERIFY(fx->prompter->take().isEmpty());
    }

    void aFailedBackupIsToldOnceAndTheProgramGoesOn()
    {
        fx = std::make_unique<ArchiveFixture>();
        // A file where the backup folder should be: the folder cannot be made.
        QFile blocker(fx->folder() + "/Data/backup");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The window is up before the step runs, as in the program.
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(runStartupStep(at("2009-08-16 09:05")), StartupBackup::Outcome::Failed);
        // Exactly one error, which names the folder and says the program carries on.
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY(shown[0].text.startsWith(QStringLiteral("  自动备份没有成功：")));
        QVERIFY(shown[0].text.contains(fx->folder() + "/Data/backup"));
        QVERIFY(shown[0].text.contains(QStringLiteral("程序照常运行")));

        // The archive is still in use.
        QVERIFY(DM->isConnected());
        // A save still reaches the archive after the failed backup.
        DM->append("tb_Diary", {{"日期", "2009年08月16日"}, {"日记正文", "照常保存"}});
        QCOMPARE(fx->count("tb_Diary"), 1);
    }

    // --- Backup by hand ----------------------------------------------------------------------

    void backupByHandWritesACopyWhereTheUserChose_data()
    {
        // True when the chosen file already exists and must be replaced.
        QTest::addColumn<bool>("replacing");
        QTest::newRow("a new file") << false;
        QTest::newRow("over an older copy") << true;
    }
    void backupByHandWritesACopyWhereTheUserChose()
    {
        QFETCH(bool, replacing);
        fx = std::make_unique<ArchiveFixture>();
        DM->append("tb_Head", {{"寄语", "宝贝，我们爱你"}});
        // A folder name with a space and non-ASCII letters checks that the path passes unchanged
        // to the copy and into the message.
        QTemporaryDir elsewhere(QDir::tempPath() + QStringLiteral("/移动 硬盘-XXXXXX"));
        const QString target = elsewhere.filePath(QStringLiteral("宝宝 档案.mdb"));
        if (replacing) {
            QFile older(target);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("an older copy");
        }
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The file chooser is scripted. It records how it was asked, and the test checks that
        // below.
        fx->fileChooser->chooseNext(target);
        control<QAction>(&window, "BackupArchive")->trigger();

        QCOMPARE(fx->fileChooser->calls.size(), 1);
        QVERIFY(fx->fileChooser->calls[0].save);
        // A save dialog is asked for, suggesting a name in the pattern of the automatic backups.
        QVERIFY(fx->fileChooser->calls[0].suggested.endsWith(QStringLiteral("tavlo-20090816-090500.mdb")));
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Information);
        // Exactly one information message, ending with the full target path.
        QCOMPARE(shown[0].text, QStringLiteral("  档案已备份到：\n  ") + target);
        // Even when an older file was there, the target is now a healthy archive holding the row.
        QCOMPARE(integrityOf(target), QStringList{"ok"});
        QCOMPARE(valueIn(target, "SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("宝贝，我们爱你"));
        // Nothing but the copy is left in the folder.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"宝宝 档案.mdb"});
    }

    void backupByHandRefusesTheArchiveItself()
    {
        // The window is never shown: the action is triggered on a hidden window.
        fx = std::make_unique<ArchiveFixture>();
        TMain_Form window;
        // The live archive itself is offered as the target.
        fx->fileChooser->chooseNext(fx->databasePath());
        control<QAction>(&window, "BackupArchive")->trigger();
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("  备份不能保存在档案文件本身上，请换一个文件名。"));
        // The refused target, which is the archive, is still healthy afterwards.
        QCOMPARE(integrityOf(fx->databasePath()), QStringList{"ok"});
    }

    // The archive commands report through the guard, which logs what it shows.
    void theArchiveCommandsLogWhatTheyRefuse_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("backup onto the archive") << "BackupArchive" << "备份不能保存在档案文件本身上";
        QTest::newRow("backup into a folder that cannot be made") << "BackupArchive" << "备份没有成功";
        QTest::newRow("restore from the archive itself") << "RestoreArchive" << "所选文件就是正在使用的档案";
        QTest::newRow("restore from a file that is no archive") << "RestoreArchive" << "不能用这个文件恢复档案";
    }
    void theArchiveCommandsLogWhatTheyRefuse()
    {
        QFETCH(QString, item);
        // Part of the refusal text; it has to appear both in the logged warning and in the error
        // box.
        QFETCH(QString, refusal);
        fx = std::make_unique<ArchiveFixture>();
        QTemporaryDir elsewhere;
        QString chosen = fx->databasePath();
        // For this row a regular file named blocker stands where the copy's folder would have to
        // be made.
        if (refusal == "备份没有成功") {
            writeFile(elsewhere.filePath("blocker"), "a file where a folder should be");
            chosen = elsewhere.filePath("blocker/copy.mdb");
        } else if (refusal == "不能用这个文件恢复档案") {
            // writeFile returns the path it wrote. Here the file holds plain text under an .mdb
            // name.
            chosen = writeFile(elsewhere.filePath("notes.mdb"), "这不是数据库。");
        }
        TMain_Form window;
        fx->fileChooser->chooseNext(chosen);
        // QTest fails the test if no warning matching the refusal is logged, so the log is checked
        // as well as the message box.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(refusal));
        control<QAction>(&window, item)->trigger();
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY2(shown[0].text.contains(refusal), qPrintable(shown[0].text));
        // A refusal leaves the data module connected.
        QVERIFY(DM->isConnected());
    }

    // --- Connections ---------------------------------------------------------------------------

    // A failure anywhere leaves no connection registered and no file open: the archive builder
    // failing at a statement (the disk takes no more), and opening files that are no archive.
    void aFailureLeavesNoConnectionAndNoFileOpen_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("build on a disk that takes no more") << "build";
        QTest::newRow("refresh of a file that is no archive") << "refresh";
        QTest::newRow("read-only opening of a missing file") << "missing";
        QTest::newRow("data module on a damaged file") << "damaged";
    }
    void aFailureLeavesNoConnectionAndNoFileOpen()
    {
        QFETCH(QString, failure);
        // Missing makes the fixture create no archive, so every case starts from an empty Data
        // folder.
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        const QString data = fx->folder() + "/Data/";
        QVERIFY(QDir().mkpath(data));
        // Snapshots taken before the failure: the registered Qt SQL connections, and this
        // process's open files under Data.
        const QStringList connectionsBefore = QSqlDatabase::connectionNames();
        const QStringList filesBefore = openFilesUnder(data);
        QVERIFY(filesBefore.isEmpty());
        try {
            if (failure == "build") {
                // Writes past 64 KiB fail, as on a full disk; the builder fails at a statement.
                const FileSizeLimit limit(64 * 1024);
                // The limit ends with its block, whether build throws or not, because the
                // destructor runs during unwinding.
                ArchiveBuilder::build(fx->databasePath());
            } else if (failure == "refresh") {
                // Plain text stands where the archive should be, for the refresh to open.
                writeFile(fx->databasePath(), "宝宝的日记\n");
                ArchiveBuilder::refreshReference(fx->databasePath());
            } else if (failure == "missing") {
                // Constructing the archive object alone must throw, for a file that is not there.
                ReadOnlyArchive archive(fx->databasePath());
            } else {
                // A file that starts with the SQLite text but is otherwise filled with one byte
                // value.
                writeFile(fx->databasePath(), QByteArray("SQLite format 3") + QByteArray(8192, '\x5A'));
                DM->DataModuleCreate();
            }
            // Reached only when no Error was thrown.
            QFAIL("the failure was not reported");
        } catch (const Error &error) {
            QVERIFY(!error.text().isEmpty());
        }
        // Whatever failed, every connection it registered and every file it opened must be gone.
        QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);
        QCOMPARE(openFilesUnder(data), QStringList());
        // A failed build leaves no partial archive and no side file in Data.
        if (failure == "build")
            QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // --- Restore -------------------------------------------------------------------------------

    void restoringAGoodBackupStartsAfreshOnIt()
    {
        fx = std::make_unique<ArchiveFixture>();
        DM->append("tb_Head", {{"寄语", "旧的寄语"}});
        DM->append("tb_Diary", {{"日期", "2009年08月01日"}, {"日记正文", "八月第一天"}});
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.filePath(QStringLiteral("tavlo-20090801-200000.mdb"));
        // The backup holds the state from before the changes that follow.
        ArchiveBackup::copy(fx->databasePath(), backup);
        // What the user did afterwards and now wants undone.
        DM->exec("UPDATE tb_Head SET 寄语 = ?", {QStringLiteral("新的寄语")});
        DM->exec("DELETE FROM tb_Diary");
        // The reference content of this archive was brought up to this version; the backup's may not be.
        const QString versionFile = writeFile(ProgramFolderSetup::versionFileName(fx->folder()), "1.0.0.1\n");

        int restarts = 0;
        // The hook counts restarts instead of restarting the process.
        ArchiveCommands::setRestart([&restarts] { ++restarts; });
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fx->fileChooser->chooseNext(backup);
        // The confirmation question is answered yes.
        fx->prompter->answerNextConfirmation(true);
        control<QAction>(&window, "RestoreArchive")->trigger();

        const QList<Shown> shown = fx->prompter->take();
        // Two messages in order: the question and the result.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].kind, Shown::Confirmation);
        QCOMPARE(shown[0].caption, QStringLiteral("恢复档案"));
        QVERIFY(shown[0].text.contains(QStringLiteral("文件：") + backup));
        // The date shown is the one carried in the backup's name, 20090801-200000, not the moment
        // the copy was made.
        QVERIFY(shown[0].text.contains(QStringLiteral("日期：2009年08月01日 20:00:00")));
        QCOMPARE(shown[1].kind, Shown::Information);
        // The archive from before the restore is kept in the backup folder, under a name built
        // from 2009-08-16 09:05:00.
        const QString keptAs = fx->folder() + "/Data/backup/tavlo-20090816-090500.mdb";
        QCOMPARE(shown[1].text, QStringLiteral("  档案已经恢复。\n  恢复前的档案保存在：\n  ") + keptAs
                                    + QStringLiteral("\n\n  Cradix 现在重新启动。"));
        QCOMPARE(restarts, 1);
        // After restoring, the data module is left disconnected and the restart is left to the
        // hook.
        QVERIFY(!DM->isConnected());

        // The archive before the restore is kept as a backup.
        QCOMPARE(valueIn(keptAs, "SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("新的寄语"));
        QCOMPARE(valueIn(keptAs, "SELECT count(*) FROM tb_Diary").toInt(), 0);
        // The program started afresh shows the restored archive.
        QCOMPARE(integrityOf(fx->databasePath()), QStringList{"ok"});
        // Reconnecting and building a new window stands in for the program starting afresh.
        DM->DataModuleCreate();
        TMain_Form afresh;
        afresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&afresh));
        // Memo9 shows the tb_Head text of the restored archive.
        QCOMPARE(control<QPlainTextEdit>(&afresh, "Memo9")->toPlainText(), QStringLiteral("旧的寄语"));
        QCOMPARE(DM->selectValue("SELECT 日记正文 FROM tb_Diary").toString(), QStringLiteral("八月第一天"));
        // The start that follows checks the restored archive's reference content again.
        QVERIFY(!QFile::exists(versionFile));
        // Nothing is left half-done beside the archive.
        QCOMPARE(QDir(fx->folder() + "/Data").entryList({".tavlo*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    void restoreRefusesAFileThatIsNoArchive_data()
    {
        QTest::addColumn<QString>("kind");
        // The start of the explanation the error must give for each kind of file.
        QTest::addColumn<QString>("reason");
        QTest::newRow("a text file") << "text" << "这个文件不是数据库文件。";
        QTest::newRow("a truncated archive") << "truncated" << "这个文件已损坏";
        QTest::newRow("a database of another program") << "foreign" << "这个文件不是 Cradix 档案：\n缺少数据表 tb_Diary";
        QTest::newRow("an archive without a column")
            << "column" << "这个文件不是 Cradix 档案：\n数据表 tb_Diary 缺少列 天气";
    }
    void restoreRefusesAFileThatIsNoArchive()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        fx = std::make_unique<ArchiveFixture>();
        DM->append("tb_Head", {{"寄语", "现在的寄语"}});
        QTemporaryDir elsewhere;
        const QString candidate = elsewhere.filePath(QStringLiteral("候选.mdb"));
        if (kind == "text") {
            QFile text(candidate);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("宝宝的日记\n这不是数据库。\n");
        } else if (kind == "truncated") {
            // 300 rows of 400 characters make the archive large, so its first half lacks pages its
            // tables point to.
            for (int i = 0; i < 300; ++i)
                DM->append("tb_Diary", {{"日期", QString::number(i)}, {"日记正文", QString(400, u'长')}});
            const QString whole = elsewhere.filePath(QStringLiteral("whole.mdb"));
            ArchiveBackup::copy(fx->databasePath(), whole);
            QFile full(whole);
            QVERIFY(full.open(QIODevice::ReadOnly));
            QFile cut(candidate);
            QVERIFY(cut.open(QIODevice::WriteOnly));
            // Only the first half of the whole copy is written.
            cut.write(full.read(full.size() / 2));
        } else if (kind == "foreign") {
            // A valid SQLite file whose tables are not the archive's.
            makeDatabase(candidate, {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)",
                                     "INSERT INTO notes (text) VALUES ('hello')"});
        } else {
            // A whole copy of the archive, renamed to the candidate's path, then opened there and
            // changed to drop one column of tb_Diary.
            const QString whole = elsewhere.filePath(QStringLiteral("whole.mdb"));
            ArchiveBackup::copy(fx->databasePath(), whole);
            QVERIFY(QFile::rename(whole, candidate));
            makeDatabase(candidate, {"ALTER TABLE tb_Diary DROP COLUMN 天气"});
        }
        // A hash taken beforehand proves the chosen file is never written.
        const QByteArray candidateBefore = fileHash(candidate);
        int restarts = 0;
        ArchiveCommands::setRestart([&restarts] { ++restarts; });
        TMain_Form window;
        fx->fileChooser->chooseNext(candidate);
        // No answer is scripted: the refusal has to come before any question, which is why exactly
        // one error is expected.
        control<QAction>(&window, "RestoreArchive")->trigger();

        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY2(shown[0].text.startsWith(QStringLiteral("  不能用这个文件恢复档案：\n  ") + candidate + "\n\n  " + reason),
                 qPrintable(shown[0].text));
        QVERIFY(shown[0].text.endsWith(QStringLiteral("当前档案没有任何改动。")));
        QCOMPARE(restarts, 0);
        QVERIFY(DM->isConnected());
        QCOMPARE(DM->selectValue("SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("现在的寄语"));
        // No backup folder appears, since nothing was kept.
        QVERIFY(!QFileInfo::exists(fx->folder() + "/Data/backup"));
        QCOMPARE(fileHash(candidate), candidateBefore);
    }

    void cancellingTheRestoreChangesNothing()
    {
        fx = std::make_unique<ArchiveFixture>();
        DM->append("tb_Head", {{"寄语", "现在的寄语"}});
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.filePath(QStringLiteral("copy.mdb"));
        // The backup holds the text from before the change.
        ArchiveBackup::copy(fx->databasePath(), backup);
        DM->exec("UPDATE tb_Head SET 寄语 = ?", {QStringLiteral("改过的寄语")});
        int restarts = 0;
        ArchiveCommands::setRestart([&restarts] { ++restarts; });
        TMain_Form window;
        fx->fileChooser->chooseNext(backup);
        // The question is answered no.
        fx->prompter->answerNextConfirmation(false);
        control<QAction>(&window, "RestoreArchive")->trigger();

        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Confirmation);
        QCOMPARE(restarts, 0);
        QVERIFY(DM->isConnected());
        QCOMPARE(DM->selectValue("SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("改过的寄语"));
        // Declining keeps nothing and makes no folder.
        QVERIFY(!QFileInfo::exists(fx->folder() + "/Data/backup"));
    }

    // --- A damaged archive ---------------------------------------------------------------------

    void anArchiveThatCannotBeOpenedIsNamedWithTheNewestBackup_data()
    {
        QTest::addColumn<bool>("withBackups");
        QTest::newRow("with backups") << true;
        QTest::newRow("without a backup") << false;
    }
    void anArchiveThatCannotBeOpenedIsNamedWithTheNewestBackup()
    {
        QFETCH(bool, withBackups);
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        const QString data = fx->folder() + "/Data/";
        // The backup folder exists in both rows; in one of them it is empty.
        QVERIFY(QDir().mkpath(data + "backup"));
        if (withBackups) {
            // Two empty files. Only their names matter for which backup the message names.
            for (const char *name : {"tavlo-20090809-080000.mdb", "tavlo-20090810-080000.mdb"})
                QVERIFY(QFile(data + "backup/" + name).open(QIODevice::WriteOnly));
        }
        QFile damaged(fx->databasePath());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // The SQLite header text followed by 8192 bytes of one value: a header that looks right
        // with nothing usable behind it.
        damaged.write(QByteArray("SQLite format 3") + QByteArray(8192, '\x5A'));
        damaged.close();
        const QByteArray before = fileHash(fx->databasePath());

        TMain_Form window;
        try {
            // DataModuleCreate must throw a DbError for this file.
            DM->DataModuleCreate();
            QFAIL("a damaged archive must not open");
        } catch (const DbError &error) {
            const QString text = error.text();
            QVERIFY2(text.startsWith(QStringLiteral("  档案文件已损坏，Cradix 无法使用它：\n  ") + fx->databasePath()),
                     qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Cradix 不会改写、修复或删除这个文件。")));
            if (withBackups) {
                // The newer name, 20090810, is named, with the date and time read from it.
                QVERIFY(text.contains(QStringLiteral("最新的备份是：\n  ") + data
                                      + QStringLiteral("backup/tavlo-20090810-080000.mdb（2009年08月10日 08:00:00）")));
                QVERIFY(text.contains(QStringLiteral("“工具 → 恢复档案…”")));
            } else {
                QVERIFY(text.contains(QStringLiteral("没有找到备份。")));
            }
        }
        QVERIFY(!DM->isConnected());
        QCOMPARE(fileHash(fx->databasePath()), before);
        // Data holds only the untouched archive, with no log, copy or side file beside it.
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList{"tavlo.mdb"});
    }

    void anArchiveThatFailsItsQuickCheckIsLeftAlone_data()
    {
        QTest::addColumn<bool>("alreadyInUse");
        // The archive has already been opened by this version.
        QTest::newRow("an archive this version has used") << true;
        QTest::newRow("the first start after an update") << false;
    }
    void anArchiveThatFailsItsQuickCheckIsLeftAlone()
    {
        QFETCH(bool, alreadyInUse);
        fx = std::make_unique<ArchiveFixture>();
        const QString data = fx->folder() + "/Data/";
        // Enough diary pages that the damage lies beyond the catalogue.
        for (int i = 0; i < 400; ++i)
            DM->append("tb_Diary", {{"日期", QString::number(i)}, {"日记正文", QString(300, u'记')}});
        // The connection is let go so that the file can be copied and overwritten.
        DM->letGo(QString());
        if (!alreadyInUse) {
            // Written by an older version: a rollback journal, not yet a write-ahead log.
            const QString older = data + "older.mdb";
            // The copy then replaces the live file.
            ArchiveBackup::copy(data + "tavlo.mdb", older);
            QVERIFY(QFile::remove(data + "tavlo.mdb"));
            QVERIFY(QFile::rename(older, data + "tavlo.mdb"));
        }
        QVERIFY(QDir().mkpath(data + "backup"));
        // An empty file whose name makes it the newest backup.
        QVERIFY(QFile(data + "backup/tavlo-20090810-080000.mdb").open(QIODevice::WriteOnly));
        // The last three pages are spoiled, in a file that holds 400 rows of 300 characters.
        spoilTail(data + "tavlo.mdb", 3);
        const QByteArray before = fileHash(data + "tavlo.mdb");

        QString message;
        if (alreadyInUse) {
            // An archive already in use opens, and the start-up step is what finds the damage.
            DM->DataModuleCreate();
            TMain_Form window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The step reports Damaged and shows one error.
            QCOMPARE(runStartupStep(at("2009-08-16 09:05")), StartupBackup::Outcome::Damaged);
            const QList<Shown> shown = fx->prompter->take();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].kind, Shown::Error);
            message = shown[0].text;
        } else {
            // On the first start after an update, opening itself refuses the archive.
            try {
                DM->DataModuleCreate();
                QFAIL("a damaged archive must not open");
            } catch (const DbError &error) {
                message = error.text();
            }
        }
        QVERIFY2(message.startsWith(QStringLiteral("  档案文件已损坏，Cradix 无法使用它：\n  ") + data + "tavlo.mdb"),
                 qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("最新的备份是：\n  ") + data
                                 + QStringLiteral("backup/tavlo-20090810-080000.mdb（2009年08月10日 08:00:00）")));
        // Nothing more is written into it, and no backup of a damaged archive replaces a good one.
        QVERIFY(!DM->isConnected());
        // Any later write throws instead of touching the file.
        QVERIFY_THROWS_EXCEPTION(DbError, DM->append("tb_Diary", {{"日期", "2009年08月16日"}}));
        QCOMPARE(fileHash(data + "tavlo.mdb"), before);
        // The backup folder still holds only the one file: the damaged archive was not backed up,
        // and nothing was rotated.
        QCOMPARE(QDir(data + "backup").entryList(QDir::Files), QStringList{"tavlo-20090810-080000.mdb"});
    }

    void restoringOverADamagedArchiveKeepsItsBytes()
    {
        fx = std::make_unique<ArchiveFixture>();
        // The row that the backup holds and that the restore must bring back.
        DM->append("tb_Head", {{"寄语", "备份里的寄语"}});
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.filePath(QStringLiteral("good.mdb"));
        ArchiveBackup::copy(fx->databasePath(), backup);
        // The connection is let go before the file is overwritten.
        DM->letGo(QString());
        QFile damaged(fx->databasePath());
        // Truncate replaces the whole file with 20000 bytes of a single value.
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(20000, '\x33'));
        damaged.close();
        const QByteArray damagedBytes = fileHash(fx->databasePath());

        int restarts = 0;
        ArchiveCommands::setRestart([&restarts] { ++restarts; });
        TMain_Form window;
        fx->fileChooser->chooseNext(backup);
        fx->prompter->answerNextConfirmation(true);
        control<QAction>(&window, "RestoreArchive")->trigger();

        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 2);
        // The damaged file is kept under a name that starts with damaged-.
        const QString keptAs = fx->folder() + "/Data/backup/damaged-tavlo-20090816-090500.mdb";
        QVERIFY2(shown[1].text.contains(keptAs), qPrintable(shown[1].text));
        QCOMPARE(restarts, 1);
        // Its bytes are kept exactly.
        QCOMPARE(fileHash(keptAs), damagedBytes);
        QCOMPARE(valueIn(fx->databasePath(), "SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("备份里的寄语"));
    }

    // --- Never written, never backed up: damaged, empty and foreign files ----------------------

    // The refresh of the shipped content, which every start by the start script runs first, on an
    // archive whose free-page list names a page of the diary.
    void theRefreshLeavesADamagedArchiveAsItWas()
    {
        fx = std::make_unique<ArchiveFixture>();
        const QString path = fx->databasePath();
        DM->append("tb_Diary", {{"日期", "2009年08月15日"}, {"日记正文", "第一篇日记"}});
        // The connection is let go so that a separate read-write connection can change the file
        // directly.
        DM->letGo(QString());
        quint32 diaryPage = 0;
        {
            // In the rollback journal's mode every change lands in the file itself. The naming
            // handbook is emptied (an older archive: the refresh has something to write), and a
            // scratch table leaves free pages behind.
            ScopedConnection archive("damage", path, ScopedConnection::Access::ReadWrite);
            const QSqlDatabase db = archive.database();
            sql::run(db, "PRAGMA journal_mode=DELETE");
            sql::run(db, "DELETE FROM tb_Name");
            sql::run(db, "CREATE TABLE scratch (x BLOB)");
            // Thirty blobs of 3000 bytes fill pages that DROP TABLE then puts on the free list,
            // providing the trunk and leaves that pointFreeListAt needs.
            for (int i = 0; i < 30; ++i)
                sql::run(db, "INSERT INTO scratch VALUES (randomblob(3000))");
            sql::run(db, "DROP TABLE scratch");
            // The root page of tb_Diary is the page that the free list will name.
            QSqlQuery root = sql::run(db, "SELECT rootpage FROM sqlite_master WHERE name = 'tb_Diary'");
            QVERIFY(root.next());
            diaryPage = root.value(0).toUInt();
        }
        // Done after the scoped connection is closed, so no open connection sees the rewrite.
        pointFreeListAt(path, diaryPage);
        {
            ReadOnlyArchive damaged(path);
            // SQLite's integrity report must name the page now used twice. On failure the whole
            // report is printed.
            QVERIFY2(damaged.check(false).join(u'\n').contains(QStringLiteral("2nd reference to page %1").arg(diaryPage)),
                     qPrintable(damaged.check(false).join(u'\n')));
        }
        const QByteArray before = fileHash(path);

        // The refresh runs as its own process, the program built as CRADIX_MKDB, given
        // --refresh-reference and the archive's path.
        const ProgramRun refresh = runProgram(QStringLiteral(CRADIX_MKDB), {"--refresh-reference", path});
        QVERIFY(refresh.finished);
        // The refresh must fail with a nonzero exit code, and its error output must name the file.
        QVERIFY2(refresh.exitCode != 0, refresh.output.constData());
        QVERIFY2(QString::fromUtf8(refresh.errors).contains(path), refresh.errors.constData());
        // The damaged file keeps its bytes, and no backup folder is made.
        QCOMPARE(fileHash(path), before);
        QVERIFY(!QFileInfo::exists(fx->folder() + "/Data/backup"));

        // The program started next says the archive is damaged, once.
        TMain_Form window;
        // connectArchive returns false, and the user is told exactly once.
        QVERIFY(!connectArchive());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.startsWith(QStringLiteral("  档案文件已损坏，Cradix 无法使用它：\n  ") + path),
                 qPrintable(shown[0].text));
        QCOMPARE(fileHash(path), before);
    }

    // An empty archive file, what a crash during a copy or a sync tool leaves: damaged like any
    // other, told once, never written, never backed up, and no good backup rotated away for it.
    void anEmptyArchiveIsDamagedAndCostsNoBackup()
    {
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        const QString data = fx->folder() + "/Data/";
        QStringList backups;
        // Eight backups, one more than seven, so a rotation would delete one.
        for (int day = 1; day <= 8; ++day) {
            backups << QStringLiteral("tavlo-200908%1-080000.mdb").arg(day, 2, 10, QChar(u'0'));
            writeFile(data + "backup/" + backups.last(), "an older backup");
        }
        // An archive file of zero bytes.
        writeFile(fx->databasePath(), QByteArray());

        TMain_Form window;
        QVERIFY(!connectArchive());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY2(shown[0].text.startsWith(QStringLiteral("  档案文件已损坏，Cradix 无法使用它：\n  ") + fx->databasePath()),
                 qPrintable(shown[0].text));
        // The message says the file is empty (0 bytes) and names the newest backup, the one from
        // the 8th.
        QVERIFY(shown[0].text.contains(QStringLiteral("空的（0 字节）")));
        QVERIFY(shown[0].text.contains(QStringLiteral("最新的备份是：\n  ") + data + "backup/tavlo-20090808-080000.mdb"));
        QVERIFY(!DM->isConnected());
        QCOMPARE(QFileInfo(fx->databasePath()).size(), 0);

        // The start-up step, should it run, writes no backup and deletes none.
        QCOMPARE(runStartupStep(at("2009-08-16 09:05")), StartupBackup::Outcome::Damaged);
        // The step's message is taken so the fixture finds none left over. It is not checked here.
        fx->prompter->take();
        // All eight backups remain, and the archive is still empty.
        QCOMPARE(backupNames(*fx), backups);
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList{"tavlo.mdb"});
        QCOMPARE(QFileInfo(fx->databasePath()).size(), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, DM->append("tb_Diary", {{"日期", "2009年08月16日"}}));
    }

    // --- Logs left beside the archive ----------------------------------------------------------

    // A normal end leaves no write-ahead log to be replayed into whatever file lies there next,
    // even while another connection (here the fixture's) still has the archive open.
    void aNormalEndLeavesNoLog()
    {
        fx = std::make_unique<ArchiveFixture>();
        DM->append("tb_Diary", {{"日期", "2009年08月16日"}, {"日记正文", "关闭前的日记"}});
        QCOMPARE(fx->count("tb_Diary"), 1);
        // Deleting the data module closes its connection. A new one takes its place so that later
        // calls and cleanup find one.
        delete DM;
        DM = new TDM;
        // QFileInfo gives 0 for a file that does not exist, so either no log file or an empty one
        // passes.
        QCOMPARE(QFileInfo(fx->databasePath() + "-wal").size(), 0);
        QCOMPARE(valueIn(fx->databasePath(), "SELECT 日记正文 FROM tb_Diary").toString(), QStringLiteral("关闭前的日记"));
    }

    // A log left by a run that crashed lies beside the archive: beside the archive it belongs to,
    // or beside another copy of the archive that the user put there by hand afterwards. Either way
    // the archive is kept as it was before the log is replayed, and the user is told.
    void aLeftOverLogIsKeptAndTold_data()
    {
        QTest::addColumn<bool>("copiedByHand");
        QTest::newRow("after a crash") << false;
        QTest::newRow("a copy by hand put over the archive after a crash") << true;
    }
    void aLeftOverLogIsKeptAndTold()
    {
        QFETCH(bool, copiedByHand);
        fx = std::make_unique<ArchiveFixture>();
        const QString path = fx->databasePath();
        DM->append("tb_Diary", {{"日期", "2009年08月01日"}, {"日记正文", "早先的日记"}});
        DM->letGo(QString());
        // The archive as a copy by hand taken now would hold it: one row.
        const QByteArray earlierCopy = bytesOf(path); // what a copy by hand at that moment holds
        DM->DataModuleCreate();
        // A run whose saves stay in its log, and which then crashes.
        DM->exec("PRAGMA wal_autocheckpoint=0");
        for (int i = 0; i < 3; ++i)
            DM->append("tb_Diary", {{"日期", "2009年08月16日"}, {"日记正文", "崩溃前的日记"}});
        // Both files are read while the log still holds the saves.
        const QByteArray crashedArchive = bytesOf(path);
        const QByteArray log = bytesOf(path + "-wal");
        // A write-ahead log has a 32-byte header, so a larger size means it holds frames.
        QVERIFY(log.size() > 32);
        DM->letGo(QString());
        const QByteArray archiveBytes = copiedByHand ? earlierCopy : crashedArchive;
        // Letting go may write the log back and remove it, so both files are written back exactly
        // as captured, as a crash would leave them.
        writeFile(path, archiveBytes);
        writeFile(path + "-wal", log);

        // Connecting still succeeds, and it tells the user once.
        QVERIFY(connectArchive());
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Information);
        // The files before the recovery are kept under a name that starts with before-recovery-.
        // The log sits beside it with the same stem and the .left-over-log ending.
        const QString kept = fx->folder() + "/Data/backup/before-recovery-tavlo-20090816-090500.mdb";
        QVERIFY2(shown[0].text.contains(kept), qPrintable(shown[0].text));
        QVERIFY(shown[0].text.contains(path + "-wal"));
        QVERIFY(shown[0].text.contains(QStringLiteral("恢复档案…")));
        // The archive as it lay there, and the log, byte for byte; the copy opens as it was.
        QCOMPARE(bytesOf(kept), archiveBytes);
        QCOMPARE(bytesOf(fx->folder() + "/Data/backup/before-recovery-tavlo-20090816-090500.left-over-log"), log);
        QCOMPARE(valueIn(kept, "SELECT count(*) FROM tb_Diary").toInt(), copiedByHand ? 1 : 1);
        // An empty text from problemWith means the kept copy has the archive's expected schema.
        QCOMPARE(ArchiveCheck::problemWith(kept, ArchiveBuilder::expectedSchema()), QString());
        // After a crash the saves the log held are there.
        if (!copiedByHand)
            QCOMPARE(DM->selectValue("SELECT count(*) FROM tb_Diary WHERE 日记正文 = '崩溃前的日记'").toInt(), 3);
    }

    // --- The program folder's lock ---------------------------------------------------------------

    // What a power cut can leave in the lock file never keeps the program from starting.
    void aLeftOverLockFileNeverBlocks_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        // The length is given explicitly because the content holds a NUL byte.
        QTest::newRow("garbled") << QByteArray("\x00\xff\x13garbage\n\n\x7f", 13);
        // A process id in the lock file that no running process is expected to have.
        QTest::newRow("a process that is gone") << QByteArray("999999\ncradix\nelsewhere\n");
    }
    void aLeftOverLockFileNeverBlocks()
    {
        QFETCH(QByteArray, content);
        fx = std::make_unique<ArchiveFixture>();
        DM->letGo(QString());
        // The lock file is written after letting go and before the program starts.
        writeFile(ProgramInstance::lockFileName(fx->folder()), content);
        const QString program = fx->folder() + "/cradix";
        // A copy of the program placed inside the fixture's folder, so the folder and its lock
        // file are the ones being tested.
        QVERIFY(QFile::copy(QStringLiteral(CRADIX_EXECUTABLE), program));
        writeTipsOff(fx->folder());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform needs no display. The run is expected to end by itself with exit
        // code 0, printing painted.
        environment.insert("CRADIX_SKIP_START_BACKUP", "1");
        environment.insert("CRADIX_EXIT_AFTER_FIRST_PAINT", "1");
        // If the program stops at a message box and waits, the 60-second timeout ends the run and
        // finished is false.
        const ProgramRun run = runProgram(program, {}, {.environment = environment, .timeoutMs = 60000});
        QVERIFY2(run.finished, "the program did not start (it showed a message and waited)");
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains("painted"), run.errors.constData());

        // In this process too, and two claims in one folder never both hold it.
        {
            // In this process: the first claim takes the folder over the left-over file, and a
            // second claim in the same folder finds it held. Both release when the block ends.
            ProgramInstance first(fx->folder());
            QCOMPARE(first.claim(), ProgramInstance::Claim::Taken);
            ProgramInstance second(fx->folder());
            QCOMPARE(second.claim(), ProgramInstance::Claim::Held);
        }
        const QList<Shown> shown = fx->prompter->take();
        // The only message is the one the second claim shows.
        QCOMPARE(texts(shown), QStringList{ProgramInstance::AlreadyRunning});
    }

    // A folder that cannot hold the lock: the user is told, and the archive is only read.
    void withoutTheLockTheArchiveIsOnlyRead()
    {
        fx = std::make_unique<ArchiveFixture>();
        DM->append("tb_Diary", {{"日期", "2009年08月15日"}, {"日记正文", "已有的日记"}});
        DM->letGo(QString());
        // The lock file's name leads into a folder that is not there: it can be neither made nor
        // opened, whoever runs the test.
        const QString lock = ProgramInstance::lockFileName(fx->folder());
        // A dangling link: its target's folder does not exist.
        QVERIFY(QFile::link(fx->folder() + "/no such folder/cradix.lock", lock));
        const QByteArray before = fileHash(fx->databasePath());

        ProgramInstance instance(fx->folder());
        // The failed claim must log a warning containing cannot lock.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot lock"));
        QCOMPARE(instance.claim(), ProgramInstance::Claim::Unavailable);
        QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY2(shown[0].text.contains(QStringLiteral("无法锁定程序文件夹")) && shown[0].text.contains(lock),
                 qPrintable(shown[0].text));
        QVERIFY(shown[0].text.contains(QStringLiteral("只能查看，不能保存")));

        // The data module is connected in read-only mode, given the reason the instance supplies.
        DM->setReadOnly(instance.readOnlyReason());
        QVERIFY(connectArchive());
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(DM->selectValue("SELECT 日记正文 FROM tb_Diary").toString(), QStringLiteral("已有的日记"));
        // A complete diary entry, so the click reaches the save.
        writeDiary(window, QStringLiteral("新的日记"));
        QTest::mouseClick(control<QPushButton>(&window, "Button1"), Qt::LeftButton);
        shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        // The save is refused with the same text that explains the read-only state.
        QCOMPARE(shown[0].text, instance.readOnlyReason());
        DM->letGo(QString());
        QCOMPARE(fileHash(fx->databasePath()), before);
        // Nothing reached the file, and no log grew.
        QCOMPARE(QFileInfo(fx->databasePath() + "-wal").size(), 0);
    }

    // A save into an archive that cannot be written says so in Chinese, naming the file.
    void aReadOnlyArchiveSaysSoInChinese()
    {
        fx = std::make_unique<ArchiveFixture>();
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DM->exec("PRAGMA query_only=1"); // SQLite refuses every write, as for a read-only file
        writeDiary(window, QStringLiteral("新的日记"));
        // The refused write must also log a warning containing the Chinese wording.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("不允许写入"));
        QTest::mouseClick(control<QPushButton>(&window, "Button1"), Qt::LeftButton);
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY2(shown[0].text.startsWith(QStringLiteral("  档案文件不允许写入，这次的更改没有保存：\n  ")
                                          + fx->databasePath()),
                 qPrintable(shown[0].text));
        // SQLite's own English wording must not reach the user.
        QVERIFY(!shown[0].text.contains(QStringLiteral("readonly")));
        // Nothing was saved.
        QCOMPARE(fx->count("tb_Diary"), 0);
    }

    // --- Crash safety --------------------------------------------------------------------------

    void savesReportedDoneSurviveAKilledProgram()
    {
        fx = std::make_unique<ArchiveFixture>();
        DM->letGo(QString());
        // The seed is printed, so the kill moments of a failing run can be drawn again.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("kill moments drawn with seed %u", seed);
        QRandomGenerator random(seed);
        QSet<qint64> reported;

        for (int run = 0; run < 30; ++run) {
            QProcess writer;
            writer.setProcessChannelMode(QProcess::SeparateChannels);
            // The writer gets the folder and a start number, (run + 1) × 1000000, so the runs
            // never reuse numbers as long as each makes fewer than a million saves.
            writer.start(QStringLiteral(CRADIX_CRASH_WRITER),
                         {fx->folder(), QString::number(qint64(run + 1) * 1000000)});
            QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
            // Kill it after a random number of saves, somewhere in the middle of the next one.
            const int savesBeforeKill = int(random.bounded(1, 40));
            int seen = 0;
            QByteArray pending;
            while (seen < savesBeforeKill) {
                // The wait fails if the writer has ended with nothing left to read, instead of
                // looping forever.
                QVERIFY2(writer.state() == QProcess::Running || writer.bytesAvailable() > 0,
                         writer.readAllStandardError().constData());
                // Waits up to a second for output, then counts whole lines.
                writer.waitForReadyRead(1000);
                pending += writer.readAllStandardOutput();
                seen = int(pending.count('\n'));
            }
            // A pause of 0 to 3999 microseconds makes the kill land at a varying point of the next
            // save.
            QThread::usleep(random.bounded(4000));
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished());
            pending += writer.readAllStandardOutput();
            // Lines read after the kill count too: a save reported before the process died must
            // also be in the file.
            for (const QByteArray &line : pending.split('\n')) {
                if (line.isEmpty())
                    continue;
                // Each line must be saved followed by a number, which starts after those six
                // characters.
                QVERIFY2(line.startsWith("saved "), line.constData());
                reported.insert(line.mid(6).toLongLong());
            }

            // The archive must be healthy after each kill.
            QCOMPARE(integrityOf(fx->databasePath()), QStringList{"ok"});
        }

        // Every save that was reported is there, whole; nothing half-written.
        ReadOnlyArchive archive(fx->databasePath());
        QSqlQuery rows = sql::run(archive.database(), "SELECT 金额, 摘要说明, 类别, 日期 FROM tb_Accounts");
        QSet<qint64> stored;
        while (rows.next()) {
            const qint64 number = rows.value(0).toLongLong();
            // The summary text ties each row to its number, so a row assembled from two saves
            // would not match.
            QCOMPARE(rows.value(1).toString(), QStringLiteral("第 %1 笔").arg(number));
            QCOMPARE(rows.value(2).toString(), QStringLiteral("支出"));
            QVERIFY(!rows.value(3).toString().isEmpty());
            stored.insert(number);
        }
        // Every run reports at least one save, so 30 runs give at least 30 numbers.
        QVERIFY(reported.size() >= 30);
        for (qint64 number : reported)
            QVERIFY2(stored.contains(number), qPrintable(QStringLiteral("save %1 was lost").arg(number)));
    }

    // --- One program per folder ----------------------------------------------------------------

    void aSecondStartLeavesTheArchiveAlone()
    {
        fx = std::make_unique<ArchiveFixture>();
        DM->letGo(QString());
        const QString program = fx->folder() + "/cradix";
        QVERIFY(QFile::copy(QStringLiteral(CRADIX_EXECUTABLE), program));
        writeTipsOff(fx->folder());
        const QString lock = ProgramInstance::lockFileName(fx->folder());

        QProcess first;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Offscreen, with the start backup skipped, the first program stays running until it is
        // killed.
        environment.insert("CRADIX_SKIP_START_BACKUP", "1");
        first.setProcessEnvironment(environment);
        first.start(program, {});
        QVERIFY(first.waitForStarted());
        // Waits up to 60 seconds each for the lock file, the log and the version file.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(fx->databasePath() + "-wal"), 60000);
        // Its start is over once it has remembered the version of the archive's reference content,
        // right after connecting: what follows is only the second start's doing.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ProgramFolderSetup::versionFileName(fx->folder())), 60000);

        // Snapshots of the archive's hash and of the Data folder, taken once the first program has
        // finished starting.
        const QByteArray archiveBefore = fileHash(fx->databasePath());
        QStringList filesBefore = QDir(fx->folder() + "/Data").entryList(QDir::Files | QDir::Hidden);
        {
            ProgramInstance second(fx->folder());
            // A second claim on the same folder from this process finds it held.
            QCOMPARE(second.claim(), ProgramInstance::Claim::Held);
        }
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Information);
        QCOMPARE(shown[0].text, QStringLiteral("Cradix 已经在运行。"));
        QCOMPARE(fileHash(fx->databasePath()), archiveBefore);
        QCOMPARE(QDir(fx->folder() + "/Data").entryList(QDir::Files | QDir::Hidden), filesBefore);
        // The second start leaves the first one's lock in place.
        QVERIFY(QFileInfo::exists(lock));

        // The first one crashes: its lock is left behind, and the next start takes it over.
        ::kill(pid_t(first.processId()), SIGKILL);
        // SIGKILL gives the first program no chance to clean up, so its lock file stays.
        QVERIFY(first.waitForFinished());
        QVERIFY(QFileInfo::exists(lock));
        ProgramInstance next(fx->folder());
        // The next claim takes over the lock the killed program left.
        QCOMPARE(next.claim(), ProgramInstance::Claim::Taken);
        QVERIFY(fx->prompter->take().isEmpty());
    }

    // --- Hostile input -------------------------------------------------------------------------

    void everySaveTakesHostileTextOrRefusesIt_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("memoText"); // what the memos get; the lines get `text`
        // Each value goes into every text field of every tab; the memos get the same value, except
        // in the long-memo row.
        const QList<std::pair<const char *, QString>> values = {
            {"single quotes", QStringLiteral("宝宝's 'first' step")},
            {"double quotes", QStringLiteral("他说：\"妈妈\" \"\"")},
            {"backslash", QStringLiteral("C:\\照片\\2009\\ \\n \\\\")},
            {"SQL in a title", QStringLiteral("'; DROP TABLE tb_Diary; --")},
            {"emoji", QStringLiteral("宝宝笑了😀👶🏻👨‍👩‍👧")},
            {"outside the BMP", QStringLiteral("𠮷野家 𩸽 𝄞")},
            {"right to left", QStringLiteral("مرحبا يا صغيري שלום \u202Eabc\u202C")},
            {"control characters", QStringLiteral("一\t二\u0001三\u0007四\u001b[31m五\u007f六\u0085七")},
        };
        // For each of the ten tabs, eight rows of hostile values and one row with the
        // 100000-character memo: 90 rows in all.
        for (const TabInput &input : tabInputs()) {
            for (const auto &[name, value] : values)
                QTest::addRow("tab %d, %s", input.tab, name) << input.tab << value << value;
            // In the long-memo row the lines get a plain short text.
            QTest::addRow("tab %d, memo of 100000 characters", input.tab)
                << input.tab << QStringLiteral("普通的一行") << longMemo();
        }
    }
    void everySaveTakesHostileTextOrRefusesIt()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(QString, memoText);
        // Rows carry the one-based tab number, so its entry is tab − 1.
        const TabInput &input = tabInputs()[tab - 1];
        fx = std::make_unique<ArchiveFixture>();
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.pageControl()->setCurrentIndex(tab - 1);

        for (const Choice &choice : input.choices)
            chooseItem(control<ChoiceBox>(&window, choice.control), QString::fromUtf8(choice.item));
        // Tab 3 needs a valid amount, and tab 2 two valid numbers, which the table does not list,
        // so that the save is not refused for them.
        if (tab == 3)
            paste(control<QLineEdit>(&window, "Edit3"), "100");
        if (tab == 2) {
            paste(control<QLineEdit>(&window, "Edit22"), "75.2");
            paste(control<QLineEdit>(&window, "Edit23"), "9.6");
        }
        QHash<QString, QString> expected;
        for (const TextField &field : input.texts) {
            QWidget *widget = control<QWidget>(&window, field.control);
            // Memos get memoText and lines get text, and each value is remembered under its
            // column.
            const QString value = qobject_cast<QPlainTextEdit *>(widget) ? memoText : text;
            paste(widget, value);
            expected.insert(QString::fromUtf8(field.column), value);
        }
        auto *save = control<QPushButton>(&window, input.saveButton);
        // An enabled button means the click runs a save.
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);

        // Every row must save: one message, the saved text, and one new row.
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Information);
        QCOMPARE(shown[0].text, Saved);
        const QString table = QString::fromUtf8(input.table);
        QCOMPARE(fx->count(table), 1);
        // The first row of the table, which is the only one.
        const QSqlRecord row = fx->rows(QStringLiteral("SELECT * FROM %1").arg(table)).value(0);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QString stored = row.value(it.key()).toString();
            // On a mismatch only the lengths are printed, since a value can be 100000 characters
            // long.
            QVERIFY2(stored == it.value(), qPrintable(QStringLiteral("%1: %2 characters stored, %3 typed")
                                                          .arg(it.key())
                                                          .arg(stored.size())
                                                          .arg(it.value().size())));
        }
        // Every other table is still there and untouched.
        QCOMPARE(fx->count("tb_Diary"), table == "tb_Diary" ? 1 : 0);
    }

    void hostileAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<double>("amount");
        // A negative amount is a number: a refund or a correction, and totals stay right.
        QTest::newRow("-5") << "-5" << true << -5.0;
        // Amounts of money are written in plain decimals; 1e308 also makes every total infinite.
        QTest::newRow("1e308") << "1e308" << false << 0.0;
        QTest::newRow("1e309") << "1e309" << false << 0.0;
        // Not numbers at all: SQLite would store NaN as an empty amount, and inf breaks every total.
        QTest::newRow("NaN") << "NaN" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("-inf") << "-inf" << false << 0.0;
        // Only what a total holds exactly: at most 15 significant digits, below 10^12 yuan.
        QTest::newRow("309 digits") << "1" + QString(308, u'0') << false << 0.0;
        // 10^12 is refused while 999999999999.99, just below it, is kept: amounts must stay below
        // 10^12.
        QTest::newRow("10^12") << "1000000000000" << false << 0.0;
        QTest::newRow("-10^12") << "-1000000000000.00" << false << 0.0;
        // Sixteen significant digits are refused.
        QTest::newRow("16 significant digits") << "1.234567890123456" << false << 0.0;
        // Fourteen significant digits, kept exactly.
        QTest::newRow("just below 10^12") << "999999999999.99" << true << 999999999999.99;
        // Fifteen significant digits, the most accepted; the zeros after the point do not count.
        QTest::newRow("15 significant digits") << "0.00123456789012345" << true << 0.00123456789012345;
        // Leading and trailing zeros do not count: 12.5 has three significant digits.
        QTest::newRow("zeros around a small amount") << "000012.5000000000000000" << true << 12.5;
    }
    void hostileAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(double, amount);
        fx = std::make_unique<ArchiveFixture>();
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Page index 2 is tab 3, the accounts.
        window.pageControl()->setCurrentIndex(2);
        // Typed key by key, not pasted, into the amount field.
        typeText(control<QLineEdit>(&window, "Edit3"), typed);
        typeText(control<QPlainTextEdit>(&window, "Memo7"), QStringLiteral("奶粉"));
        QTest::mouseClick(control<QPushButton>(&window, "Button2"), Qt::LeftButton);

        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        if (stored) {
            QCOMPARE(shown[0].text, Saved);
            // Both amount columns hold the value, stored as a real.
            const QSqlRecord row = fx->rows("SELECT 金额, 支出金额, typeof(金额) FROM tb_Accounts").value(0);
            QCOMPARE(row.value(0).toDouble(), amount);
            QCOMPARE(row.value(1).toDouble(), amount);
            QCOMPARE(row.value(2).toString(), QStringLiteral("real"));
        } else {
            QCOMPARE(shown[0].kind, Shown::Error);
            QCOMPARE(shown[0].text, NotANumber);
            QCOMPARE(fx->count("tb_Accounts"), 0);
            // A refused amount stays in the field for the user to correct.
            QCOMPARE(control<QLineEdit>(&window, "Edit3")->text(), typed);
        }
    }

    // Every window that shows what the user typed or a file provided shows it as typed: labels,
    // message boxes, tool tips, grid cells, tree nodes and chart labels.
    void storedTextIsShownAsTyped_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("the side panel's message") << "side panel";
        QTest::newRow("the photo album: place, date, file") << "album";
        QTest::newRow("the birth data view") << "birth data";
        QTest::newRow("the learning analysis: courses and exams") << "learning";
        QTest::newRow("the account analysis: items") << "accounts";
        QTest::newRow("the tips of tip.ini") << "tips";
    }
    void storedTextIsShownAsTyped()
    {
        QFETCH(QString, window);
        fx = std::make_unique<ArchiveFixture>();
        std::unique_ptr<QWidget> shown;
        if (window == "side panel") {
            // The side panel shows the tb_Head text.
            fx->insert("tb_Head", {{"寄语", Stored}});
            shown = std::make_unique<TMain_Form>();
        } else if (window == "album") {
            // Every text column of a photo, the path included, holds the stored text.
            fx->insert("tb_Photo", {{"类别", "日常随拍"}, {"标题", Stored}, {"拍摄日期", Stored},
                                    {"年龄", Stored}, {"地点", Stored}, {"路径", "/x/" + Stored + ".jpg"},
                                    {"介绍", Stored}});
            auto browser = std::make_unique<TPhoto_Form>();
            browser->show();
            QVERIFY(QTest::qWaitForWindowExposed(browser.get()));
            // The category node is clicked, then the list's one item, so that the photo's details
            // appear.
            clickNode(browser->treeView(), treeNode(browser->treeView(), "日常随拍"));
            QListView *list = browser->listView();
            // The list may fill later, so the count is retried until it reaches one.
            QTRY_COMPARE(list->model()->rowCount(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
            shown = std::move(browser);
        } else if (window == "birth data") {
            fx->insert("tb_Birthdate", {{"宝宝姓名", Stored}, {"出生医院", Stored}, {"接生医生", Stored},
                                        {"生辰八字", Stored + Stored + Stored + Stored + Stored}});
            shown = std::make_unique<TForm32>();
        } else if (window == "learning") {
            // The stored text is bound through placeholders, so its quotes never meet the SQL
            // text.
            fx->exec("INSERT INTO tb_Interest (类别, 学习内容, 开始时间, 结束时间, 学习地点, 当时年龄, "
                     "宝宝兴趣度, 掌握程度, 简要说明) VALUES ('学习内容', ?, '2012年03月01日', '2013年06月30日', "
                     "?, '4岁', ?, ?, ?)",
                     {Stored, Stored, Stored, Stored, Stored});
            fx->exec("INSERT INTO tb_Education (学习阶段, 考试类型, 日期, 数学) VALUES ('小学', ?, '2015年06月30日', '95')",
                     {Stored});
            shown = std::make_unique<TAnalyze_Form>();
        } else if (window == "accounts") {
            fx->exec("INSERT INTO tb_Accounts (日期, 收支项目, 支出项目, 支出金额, 金额, 类别, 摘要说明) "
                     "VALUES ('2009年08月16日', ?, ?, 5, 5, '支出', ?)",
                     {Stored, Stored, Stored});
            shown = std::make_unique<TOFA_Form>();
        } else if (window == "tips") {
            // A tip is its whole line after the '=', quotes included.
            writeFile(fx->folder() + "/tip.ini",
                      ("[tip]\nshowtip=1\ncurtip=0\n\n[tiptext]\nt0=" + Stored + "\n").toUtf8());
            // The tips window reads the file it is given.
            shown = std::make_unique<Ttipform>(fx->folder() + "/tip.ini");
        }
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QCoreApplication::processEvents();

        const QList<Sight> sights = sightsIn(shown.get());
        // The text must appear somewhere; otherwise finding no markup would prove nothing.
        QVERIFY2(!sights.isEmpty(), "the window does not show the stored text at all");
        QStringList asMarkup;
        for (const Sight &sight : sights) {
            if (!sight.asTyped)
                asMarkup << sight.where;
        }
        // Every place that shows the text must show it as typed. On failure the message lists the
        // places that read it as markup.
        QVERIFY2(asMarkup.isEmpty(), qPrintable("read as markup: " + asMarkup.join(", ")));
        QVERIFY(fx->prompter->take().isEmpty());
    }

    // The real message boxes show their text as typed too.
    void messageBoxesShowTextAsTyped()
    {
        // No fixture is made here, and nullptr is installed, so prompter() is expected to show a
        // real QMessageBox.
        installPrompter(nullptr);
        QString text;
        Qt::TextFormat format = Qt::RichText;
        // The zero timer fires once the modal box's event loop is running. It reads the box and
        // accepts it so that error() returns. The format starts as RichText, so a box that never
        // appears fails the check.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            format = box->textFormat();
            box->accept();
        });
        // Blocks until the timer accepts the box.
        prompter().error(nullptr, Stored);
        QCOMPARE(text, Stored);
        QCOMPARE(format, Qt::PlainText);
    }

    // --- The desktop entry ---------------------------------------------------------------------

    void theDesktopEntryIsInstalledValidAndRemoved()
    {
        QTemporaryDir data;
        // A home folder name with a space, double quotes and a literal $HOME, to test quoting.
        QTemporaryDir home(QDir::tempPath() + QStringLiteral("/我的 \"Cradix\" $HOME-XXXXXX"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // XDG_DATA_HOME sends the installed files into a temporary folder.
        environment.insert("XDG_DATA_HOME", data.path());
        const QString script = QStringLiteral(CRADIX_SOURCE_DIR "/scripts/desktop_entry.sh");

        const ProgramRun install = runProgram("bash", {script, "install", home.path()},
                                              {.environment = environment, .timeoutMs = 120000});
        QVERIFY(install.finished);
        QVERIFY2(install.exitCode == 0, install.errors.constData());

        const QString entry = data.filePath("applications/cradix.desktop");
        // The installed entry must pass desktop-file-validate with no output at all, so warnings
        // fail it too.
        const ProgramRun validate = runProgram("desktop-file-validate", {entry});
        QVERIFY(validate.finished);
        QVERIFY2(validate.exitCode == 0 && validate.output.isEmpty(), validate.errors.constData());

        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        QVERIFY(lines.contains("Type=Application"));
        QVERIFY(lines.contains("Name=Cradix"));
        QVERIFY(lines.contains("Icon=cradix"));
        // Path holds the folder as it is. Exec, checked next, must quote it with each quote and
        // dollar sign escaped by a backslash, and that backslash doubled by the string escaping of
        // the entry file.
        QVERIFY(lines.contains("Path=" + home.path()));
        // The program of the folder, quoted as the desktop's rules say, whatever its name holds.
        QVERIFY2(lines.contains(QStringLiteral("Exec=\"%1/cradix\"")
                                    .arg(home.path().replace("\"", "\\\\\"").replace("$", "\\\\$"))),
                 qPrintable(lines.join(u'\n')));
        // A missing or unreadable PNG gives a null image, whose size matches none of these.
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage icon(data.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/cradix.png").arg(size)));
            QCOMPARE(icon.size(), QSize(size, size));
        }
        QVERIFY(QFileInfo::exists(data.filePath("icons/hicolor/scalable/apps/cradix.svg")));

        // Uninstall uses the same XDG_DATA_HOME, so it removes what install put there.
        const ProgramRun uninstall = runProgram("bash", {script, "uninstall"}, {.environment = environment});
        QVERIFY(uninstall.finished);
        QCOMPARE(uninstall.exitCode, 0);
        QVERIFY(!QFileInfo::exists(entry));
        // The entry and sample icons are gone after uninstalling.
        QVERIFY(!QFileInfo::exists(data.filePath("icons/hicolor/48x48/apps/cradix.png")));
        QVERIFY(!QFileInfo::exists(data.filePath("icons/hicolor/scalable/apps/cradix.svg")));
    }
};

CRADIX_TEST_MAIN(TestSafety)
#include "test_safety.moc"
