// Throwaway: screenshots of a diary's correction (not committed).
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Forms.h"
#include "support/TestMain.h"
#include "support/Windows.h"

#include "app/Navigation.h"
#include "entry/TMain_Form.h"
#include "ui/TCorrect_Form.h"

#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

using namespace cradix;

class Shots : public QObject
{
    Q_OBJECT
    void snap(const QString &name)
    {
        QTest::qWait(400);
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/cshots/" + name + ".png");
    }
private Q_SLOTS:
    void shots()
    {
        navigation();
        ArchiveFixture fx;
        fx.clock->set(QDateTime(QDate(2010, 3, 1), QTime(10, 30)));
        const QString hint = QStringLiteral("请点击**展开阅读**按钮查看详细内容");
        fx.insert("tb_Diary", {{"类别", "生活日记"}, {"日期", "2010年02月27日"}, {"星期", "星期六"}, {"天气", "晴"}, {"宝宝状况", "很乖"}, {"日记正文", "在家搭积木。"}, {"提示", hint}});
        const qint64 key = fx.insert("tb_Diary", {{"类别", "生活日记"}, {"日期", "2010年02月28日"}, {"星期", "星期日"}, {"天气", "多云"}, {"宝宝状况", "很乖"},
                                                  {"日记正文", "上午去了公园，看到了鸽子。\n宝宝第一次自己走了十几步，摔倒了也没有哭。"}, {"提示", hint}});
        fx.insert("tb_Diary", {{"类别", "生活日记"}, {"日期", "2010年03月01日"}, {"星期", "星期一"}, {"天气", "下雨"}, {"宝宝状况", "生病"}, {"日记正文", "有点咳嗽。"}, {"提示", hint}});
        TMain_Form *main = showMainWindow();
        QWidget *read = navigation().open(main, "TRead_Form");
        QVERIFY(QTest::qWaitForWindowExposed(read));
        for (QTableView *g : read->findChildren<QTableView *>()) if (g->isVisible()) g->selectRow(1);
        snap("1-read-window");
        QWidget *reader = navigation().showRecord(read, {"tb_Diary", key});
        QVERIFY(QTest::qWaitForWindowExposed(reader));
        snap("2-reader");
        QTest::mouseClick(control<QPushButton>(reader, "EditButton"), Qt::LeftButton);
        auto *dialog = qobject_cast<TCorrect_Form *>(visibleWindow("TCorrect_Form"));
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        snap("3-dialog");
        enter(dialog, "RichEdit1", "");
        snap("4-dialog-missing");
        enter(dialog, "RichEdit1", "上午去了公园，看到了鸽子。\n宝宝第一次自己走了十几步，摔倒了也没有哭。\n晚上睡得很香。");
        enter(dialog, "ComboBox6", "晴");
        press(control<QPushButton>(dialog, "Button1"), *fx.prompter);
        snap("5-reader-after");
        deleteAllWindows();
        main = showMainWindow();
        snap("6-main-missing");
    }
};

CRADIX_TEST_MAIN(Shots)
#include "shot_correction.moc"
