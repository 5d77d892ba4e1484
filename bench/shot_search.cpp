// Pictures of the search window and the time line on the eighteen-year archive, for looking at
// them: writes search.png, search-empty.png, timeline.png and timeline-2012.png into the folder
// given (default: the current one).
#include "ArchiveBuilder.h"
#include "ArchiveGenerator.h"

#include "app/Application.h"
#include "app/Navigation.h"
#include "core/AppFolder.h"
#include "core/TDM.h"
#include "media/TTimeline_Form.h"
#include "reading/TSearch_Form.h"
#include "ui/Prompter.h"

#include <QComboBox>
#include <QImage>
#include <QSqlRecord>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTreeView>

using namespace cradix;

namespace {

// Answers every prompt without showing a dialog, so the run never waits for input. Information is
// dropped, errors go to standard error, and confirm and question always answer false.
class SilentPrompter final : public Prompter
{
public:
    void information(QWidget *, const QString &) override {}
    void error(QWidget *, const QString &text) override { QTextStream(stderr) << "error: " << text << '\n'; }
    bool confirm(QWidget *, const QString &, const QString &) override { return false; }
    bool question(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return false;
    }
};

// Lets queued events run for about `ms` milliseconds in 20 ms rounds, so views and thumbnails are
// drawn before a grab. The default 300 gives 15 rounds, and any value under 20 gives none.
void settle(int ms = 300)
{
    for (int i = 0; i < ms / 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    cradix::Application app(argc, argv);
    // The silent prompter is installed before any window is opened, so no dialog can appear during
    // the run.
    installPrompter(std::make_unique<SilentPrompter>());
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    QTemporaryDir dir;
    setAppFolder(dir.path());
    ArchiveBuilder::build(dir.path() + "/Data/tavlo.mdb");
    generateArchive(dir.path() + "/Data/tavlo.mdb");
    DM = new TDM(&app);
    DM->DataModuleCreate();
    DM->exec("INSERT INTO tb_Birthdate (宝宝姓名, 出生日期) VALUES ('小宝', '2008年01月01日')");
    // A few records in a family's own words among the generated ones.
    DM->exec("UPDATE tb_Diary SET 日记正文 = ? WHERE 日期 = '2008年11月03日'",
             {QStringLiteral("早上醒来，宝宝看着爸爸，清清楚楚地叫了一声“爸爸”！爸爸高兴得把她举了起来。")});
    DM->exec("UPDATE tb_Diary SET 日记正文 = ? WHERE 日期 = '2009年02月14日'",
             {QStringLiteral("下午有点发烧，38.2 度，多喝水，晚上睡前退了。")});
    DM->exec("INSERT INTO tb_Disease (类别, 日期, 年龄, 患病类型, 发病初期症状, 治疗方式, 提示) VALUES "
             "('疾病档案', '2010年12月05日', '2岁11个月', '流感', '发烧、咳嗽', '医院门诊治疗', '')");
    DM->exec("INSERT INTO tb_TavloMemorabilia (类别, 大事记项目, 日期, 年龄, 描述, 提示) VALUES "
             "('宝宝大事记', '第一次叫爸爸', '2008年11月03日', '10个月', '第一次开口叫爸爸，全家都听见了。', '')");
    DM->exec("INSERT INTO tb_Photo (类别, 拍摄日期, 介绍, 路径, 年龄, 地点, 标题) VALUES "
             "('成长相册', '2008年11月03日', '叫爸爸那天，和爸爸在阳台', '/home/family/照片/2008/爸爸.jpg', '10个月', '家里', '和爸爸')");

    // Real pictures for the photos of the last days of 2008, so that their thumbnails show.
    QStringList files;
    // Makes eight 640×480 pictures, each with its own gradient derived from i. They are saved as
    // JPEG at quality 85 under names containing a space and Chinese characters.
    for (int i = 0; i < 8; ++i) {
        QImage picture(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                picture.setPixel(x, y, qRgb((x * (i + 1)) % 256, (y + i * 40) % 256, (180 + i * 25) % 256));
        files << dir.path() + QStringLiteral("/照片 %1.jpg").arg(i);
        picture.save(files.last(), "JPEG", 85);
    }
    // The photos dated 20 to 31 December 2008 get these files in turn, with n wrapping modulo 8,
    // so the ninth photo reuses the first file. The dates compare correctly as text because the
    // stored form pads month and day to two digits.
    int n = 0;
    const QList<QSqlRecord> photos
        = DM->select("SELECT RowKey FROM tb_Photo WHERE 拍摄日期 >= '2008年12月20日' AND 拍摄日期 <= '2008年12月31日'");
    for (const QSqlRecord &photo : photos)
        DM->exec("UPDATE tb_Photo SET 路径 = ? WHERE RowKey = ?", {files[n++ % files.size()], photo.value(0)});

    Navigation &navigation = cradix::navigation();
    auto *search = qobject_cast<TSearch_Form *>(navigation.open(nullptr, QStringLiteral("TSearch_Form")));
    search->searchEdit()->setText(QStringLiteral("爸爸"));
    search->searchNow();
    search->resultsView()->setFocus();
    // Selects the first child of the first top-level row of the results, so the picture shows a
    // highlighted result.
    search->resultsView()->setCurrentIndex(search->resultsView()->model()->index(0, 0, search->resultsView()->model()->index(0, 0)));
    settle();
    search->grab().save(out + "/search.png");
    // A second search, whose picture is saved as search-empty.png.
    search->searchEdit()->setText(QStringLiteral("奶奶的生日"));
    search->searchNow();
    settle();
    search->grab().save(out + "/search-empty.png");
    search->close();

    auto *line = qobject_cast<TTimeline_Form *>(navigation.open(nullptr, QStringLiteral("TTimeline_Form")));
    // The time line gets 1500 ms to settle, instead of the default 300, before each grab.
    settle(1500);
    line->grab().save(out + "/timeline.png");
    // The year box is found by its object name. setCurrentIndex does not emit activated, which Qt
    // emits only for a user's choice, so the signal is emitted by hand to make the form react.
    auto *years = line->findChild<QComboBox *>(QStringLiteral("YearBox"));
    const int at = years->findText(QStringLiteral("2008年"));
    years->setCurrentIndex(at);
    Q_EMIT years->activated(at);
    settle(1500);
    line->grab().save(out + "/timeline-2008.png");
    return 0;
}
