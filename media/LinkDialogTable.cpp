// The twelve link dialogs. They come in four families, each linking a file to one kind of record:
// a diary day, a memorable event (of the child, the family or society), a best of an age band, a
// celebration. Within a family the dialogs share their fields, checks and write order, and differ in
// the medium, the labels, the button names and the messages listed in their rows below.
#include "LinkDialog.h"

#include "core/Schema.h"

namespace cradix {

namespace {

using Kind = LinkField::Kind;

const QStringList PhotoAlbums
    = {"日常随拍", "生活纪实", "玩耍实拍", "庆典留念", "家族照片", "旅游纪念", "网文图片", "艺术靓照"};
const QStringList VideoSets
    = {"日常随拍", "生活纪实", "玩耍实拍", "庆典留念", "家族聚会", "旅游纪念", "新闻视频"};
const QStringList AgeBands = [] {
    QStringList bands;
    for (int age = 0; age < 18; ++age)
        bands << QStringLiteral("%1-%2 岁阶段").arg(age).arg(age + 1);
    return bands;
}();
const QStringList CelebrationDays
    = {"出生十二天", "满月庆典", "百岁庆典", "一周岁", "两周岁", "三周岁", "四周岁",
       "五周岁",     "六周岁",   "七周岁",   "八周岁", "九周岁", "十周岁", "十一岁",
       "十二岁",     "十三岁",   "十四岁",   "十五岁", "十六岁", "十七岁", "十八岁"};

const QString PhotoCaption = "添加关联照片";
const QString VideoCaption = "添加关联视频文件";
const QString NoSuchEvent = "  没有找到相关事件或事件标题不一致！";
const QString EventHasPhoto = "  忘记了吗？该事件已经关联照片啦！ ^_^";
const QString EventHasVideo = "  忘记了吗？该事件已经关联视频啦！ ^_^";

LinkField date(const char *name, const QString &label)
{
    return {.kind = Kind::Date, .name = name, .label = label};
}
LinkField line(const char *name, const QString &label)
{
    return {.kind = Kind::Line, .name = name, .label = label};
}
LinkField path(const char *name, const QString &label)
{
    return {.kind = Kind::Path, .name = name, .label = label};
}
LinkField choice(const char *name, const QString &label, const QStringList &items)
{
    return {.kind = Kind::Choice, .name = name, .label = label, .items = items};
}

QString mediaTable(Media media)
{
    return media == Media::Photo ? schema::Photo : schema::Video;
}
QStringList albums(Media media)
{
    return media == Media::Photo ? PhotoAlbums : VideoSets;
}
QString pathHint(Media media)
{
    return media == Media::Photo ? "请选择照片所在的文件夹" : "请选择视频文件";
}

// What one dialog has of its own within its family.
struct Member
{
    QString dialog;
    QString caption;
    Media media;
    QString tab;    // the edit-archive tab that opens it
    QString button; // and its button there
    QString nameLabel = "照片名称：";
    QString pathLabel = "照片目录：";
    QString albumLabel = "选择相册：";
    QString memoLabel = "相册描述：";
    QString keyLabel = {}; // celebrations: the label of the celebration list
    QString saveButton = "Button2";
    QString returnButton = "Button1";
    QString recordTable = {};  // events: the table of memorable events
    QString recordColumn = {}; // and its title column
    bool albumTyped = false;   // the album list also takes a typed name
    QString notFound = NoSuchEvent;
    QString alreadyLinked = {};
};

LinkDialogDescriptor common(const Member &m)
{
    return {.dialog = m.dialog,
            .caption = m.caption,
            .media = m.media,
            .openedFromTab = m.tab,
            .openedBy = m.button,
            .memo = {.name = "Memo1", .label = m.memoLabel},
            .saveButton = m.saveButton,
            .returnButton = m.returnButton,
            .notFound = m.notFound,
            .alreadyLinked = m.alreadyLinked};
}

// A diary day, found by its date.
LinkDialogDescriptor diaryDialog(const Member &m)
{
    LinkDialogDescriptor d = common(m);
    d.rows = {
        {date("DateTimePicker1", "关联日期："), date("DateTimePicker2", "拍摄日期："),
         line("Edit3", "拍摄地点：")},
        {line("Edit4", m.nameLabel), line("Edit2", "宝宝年龄：")},
        {path("Edit1", m.pathLabel), choice("ComboBox1", m.albumLabel, albums(m.media))},
    };
    d.hints = {{"DateTimePicker1", "应与关联日记的日期一致！"}, {"SpeedButton1", pathHint(m.media)}};
    d.typingDiscarded = {"Edit1", "ComboBox1"};
    d.required = {"ComboBox1", "Edit4", "Edit1"};
    d.recordCheck = {.table = schema::Diary, .column = "日期", .where = {{"日期", "DateTimePicker1"}}};
    d.linkCheck = {.table = mediaTable(m.media), .column = "日期", .where = {{"日期", "DateTimePicker1"}}};
    d.writes = {{"类别", "ComboBox1"},
                {"日期", "DateTimePicker1"},
                {"拍摄日期", "DateTimePicker2"},
                {"介绍", "Memo1"},
                {"路径", "Edit1"},
                {"年龄", "Edit2"},
                {"地点", "Edit3"},
                {"标题", "Edit4"}};
    return d;
}

// The rows shared by the event and the best dialogs.
QList<QList<LinkField>> titledRows(const Member &m)
{
    return {
        {line("Edit1", "关联事件："), line("Edit2", m.nameLabel)},
        {date("DateTimePicker1", "拍摄日期："), line("Edit3", "拍摄地点："), line("Edit4", "宝宝年龄：")},
        {path("Edit5", m.pathLabel), choice("ComboBox1", m.albumLabel, albums(m.media))},
    };
}

// A memorable event, found by its title. The link check looks at every link's title in the media
// table, whatever kind of record it belongs to: the readers find a file by the title alone.
LinkDialogDescriptor eventDialog(const Member &m)
{
    LinkDialogDescriptor d = common(m);
    d.rows = titledRows(m);
    d.hints = {{"Edit1", "应与关联的事件标题一致！"}, {"SpeedButton1", pathHint(m.media)}};
    d.typingDiscarded = m.albumTyped ? QStringList{"Edit5"} : QStringList{"Edit5", "ComboBox1"};
    d.required = {"ComboBox1", "Edit5", "Edit1", "Edit2"};
    d.recordCheck = {.table = m.recordTable, .column = m.recordColumn, .where = {{m.recordColumn, "Edit1"}}};
    d.linkCheck = {.table = mediaTable(m.media), .column = "事件", .where = {{"事件", "Edit1"}}};
    d.writes = {{"类别", "ComboBox1"}, {"拍摄日期", "DateTimePicker1"},
                {"介绍", "Memo1"},     {"事件", "Edit1"},
                {"标题", "Edit2"},     {"地点", "Edit3"},
                {"年龄", "Edit4"},     {"路径", "Edit5"}};
    return d;
}

// A best, found by its item together with its age band: the same item in two bands is two records.
LinkDialogDescriptor bestDialog(const Member &m)
{
    LinkDialogDescriptor d = common(m);
    d.rows = {{choice("ComboBox2", "年龄段：", AgeBands)}};
    d.rows << titledRows(m);
    d.hints = {{"Edit1", "应与关联的项目名称一致！"}, {"SpeedButton1", pathHint(m.media)}};
    d.typingDiscarded = {"Edit5", "ComboBox1", "ComboBox2"};
    d.required = {"ComboBox1", "ComboBox2", "Edit5", "Edit1", "Edit2"};
    d.recordCheck
        = {.table = schema::Best, .column = "项目", .where = {{"项目", "Edit1"}, {"年龄段", "ComboBox2"}}};
    d.linkCheck = {.table = mediaTable(m.media),
                   .column = "事件",
                   .where = {{"事件", "Edit1"}, {"年龄段", "ComboBox2"}}};
    d.writes = {{"类别", "ComboBox1"}, {"年龄段", "ComboBox2"}, {"拍摄日期", "DateTimePicker1"},
                {"介绍", "Memo1"},     {"事件", "Edit1"},       {"标题", "Edit2"},
                {"地点", "Edit3"},     {"年龄", "Edit4"},       {"路径", "Edit5"}};
    return d;
}

// A celebration, found by its name; the child's age is required here.
LinkDialogDescriptor celebrationDialog(const Member &m)
{
    LinkDialogDescriptor d = common(m);
    d.rows = {
        {choice("ComboBox2", m.keyLabel, CelebrationDays), date("DateTimePicker2", "拍摄日期："),
         line("Edit3", "拍摄地点：")},
        {line("Edit4", m.nameLabel), line("Edit2", "宝宝年龄：")},
        {path("Edit1", m.pathLabel), choice("ComboBox1", m.albumLabel, albums(m.media))},
    };
    d.hints = {{"ComboBox2", "应与关联的庆典日名称一致！"}, {"SpeedButton1", pathHint(m.media)}};
    d.typingDiscarded = {"Edit1", "ComboBox1", "ComboBox2"};
    d.required = {"ComboBox1", "ComboBox2", "Edit4", "Edit1", "Edit2"};
    d.recordCheck
        = {.table = schema::Celebration, .column = "庆典日名称", .where = {{"庆典日名称", "ComboBox2"}}};
    d.linkCheck = {.table = mediaTable(m.media), .column = "事件", .where = {{"事件", "ComboBox2"}}};
    d.writes = {{"类别", "ComboBox1"}, {"拍摄日期", "DateTimePicker2"},
                {"介绍", "Memo1"},     {"事件", "ComboBox2"},
                {"标题", "Edit4"},     {"地点", "Edit3"},
                {"年龄", "Edit2"},     {"路径", "Edit1"}};
    return d;
}

QList<LinkDialogDescriptor> buildDialogs()
{
    // clang-format off
    return {
        diaryDialog({.dialog = "TForm41", .caption = PhotoCaption, .media = Media::Photo, .tab = "生活日记", .button = "SpeedButton8",
                     .returnButton = "Button3",
                     .notFound = "  您还没有写日记呢，请先写日记吧！ ^_^", .alreadyLinked = "  忘记了吗？这篇日记已经关联照片啦！ ^_^"}),
        diaryDialog({.dialog = "TForm42", .caption = VideoCaption, .media = Media::Video, .tab = "生活日记", .button = "SpeedButton7",
                     .nameLabel = "影像名称：", .pathLabel = "视频目录：", .albumLabel = "选择DV集：", .memoLabel = "视频描述：",
                     .saveButton = "Button1", .returnButton = "Button2",
                     .notFound = "  您还没有写呢，请先写日记吧！ ^_^", .alreadyLinked = "  忘记了吗？这篇日记已经关联视频啦！ ^_^"}),

        bestDialog({.dialog = "TForm48", .caption = PhotoCaption, .media = Media::Photo, .tab = "宝宝之最", .button = "SpeedButton10",
                    .alreadyLinked = EventHasPhoto}),
        bestDialog({.dialog = "TForm51", .caption = VideoCaption, .media = Media::Video, .tab = "宝宝之最", .button = "SpeedButton9",
                    .nameLabel = "影像名称：", .albumLabel = "选择DV集：",
                    .alreadyLinked = EventHasVideo}),

        celebrationDialog({.dialog = "TForm49", .caption = PhotoCaption, .media = Media::Photo, .tab = "庆典记录", .button = "SpeedButton12",
                           .keyLabel = "关联事件：", .returnButton = "Button3",
                           .alreadyLinked = EventHasPhoto}),
        celebrationDialog({.dialog = "TForm50", .caption = VideoCaption, .media = Media::Video, .tab = "庆典记录", .button = "SpeedButton11",
                           .nameLabel = "影像名称：", .pathLabel = "视频目录：", .albumLabel = "选择DV集：", .memoLabel = "视频描述：",
                           .keyLabel = "关联日期：",
                           .alreadyLinked = EventHasVideo}),

        eventDialog({.dialog = "TForm44", .caption = PhotoCaption, .media = Media::Photo, .tab = "宝宝大事记", .button = "SpeedButton14",
                     .recordTable = schema::ChildEvents, .recordColumn = "大事记项目",
                     .alreadyLinked = EventHasPhoto}),
        eventDialog({.dialog = "TForm45", .caption = VideoCaption, .media = Media::Video, .tab = "宝宝大事记", .button = "SpeedButton13",
                     .nameLabel = "影像名称：", .albumLabel = "选择DV集：",
                     .recordTable = schema::ChildEvents, .recordColumn = "大事记项目",
                     .alreadyLinked = EventHasVideo}),
        eventDialog({.dialog = "TForm46", .caption = PhotoCaption, .media = Media::Photo, .tab = "家族大事记", .button = "SpeedButton16",
                     .recordTable = schema::FamilyEvents, .recordColumn = "事件标题",
                     .alreadyLinked = EventHasPhoto}),
        eventDialog({.dialog = "TForm52", .caption = "请选择视频文件", .media = Media::Video, .tab = "家族大事记", .button = "SpeedButton15",
                     .nameLabel = "影像名称：", .albumLabel = "选择DV集：",
                     .recordTable = schema::FamilyEvents, .recordColumn = "事件标题",
                     .alreadyLinked = EventHasVideo}),
        eventDialog({.dialog = "TForm47", .caption = PhotoCaption, .media = Media::Photo, .tab = "社会大事记", .button = "SpeedButton5",
                     .recordTable = schema::SocietyEvents, .recordColumn = "事件标题", .albumTyped = true,
                     .alreadyLinked = EventHasPhoto}),
        eventDialog({.dialog = "TForm53", .caption = "请选择视频文件", .media = Media::Video, .tab = "社会大事记", .button = "SpeedButton17",
                     .nameLabel = "影像名称：", .albumLabel = "选择DV集：",
                     .recordTable = schema::SocietyEvents, .recordColumn = "事件标题",
                     .alreadyLinked = EventHasVideo}),
    };
    // clang-format on
}

} // namespace

const QList<LinkDialogDescriptor> &linkDialogs()
{
    static const QList<LinkDialogDescriptor> dialogs = buildDialogs();
    return dialogs;
}

QList<DescriptorRow> linkDialogRows()
{
    QList<DescriptorRow> rows;
    for (const LinkDialogDescriptor &descriptor : linkDialogs())
        rows << LinkDialog::rowOf(descriptor);
    return rows;
}

const LinkDialogDescriptor &linkDialog(const QString &dialog)
{
    for (const LinkDialogDescriptor &descriptor : linkDialogs()) {
        if (descriptor.dialog == dialog)
            return descriptor;
    }
    qFatal("no link dialog %s", qPrintable(dialog));
}

} // namespace cradix
