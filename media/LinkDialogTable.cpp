// The twelve link dialogs. They come in four families, each linking a file to one kind of record:
// a diary day, a memorable event (of the child, the family or society), a best of an age band, a
// celebration. Within a family the dialogs share their fields, checks and write order, and differ in
// the medium, the labels, the button names and the messages listed in their rows below.
#include "LinkDialog.h"

#include "core/ExifDate.h"
#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "core/WordLists.h"

namespace cradix {

namespace {

using Kind = ControlDescriptor::Kind;
using Place = ControlDescriptor::Place;
using Expect = RowCheck::Expect;

const QStringList PhotoAlbums
    = {"日常随拍", "生活纪实", "玩耍实拍", "庆典留念", "家族照片", "旅游纪念", "网文图片", "艺术靓照"};
const QStringList VideoSets
    = {"日常随拍", "生活纪实", "玩耍实拍", "庆典留念", "家族聚会", "旅游纪念", "新闻视频"};

const QString PhotoCaption = "添加关联照片";
const QString VideoCaption = "添加关联视频文件";
const QString NoSuchEvent = "  没有找到相关事件或事件标题不一致！";
const QString EventHasPhoto = "  忘记了吗？该事件已经关联照片啦！ ^_^";
const QString EventHasVideo = "  忘记了吗？该事件已经关联视频啦！ ^_^";

QString mediaTable(Media media)
{
    return media == Media::Photo ? schema::Photo : schema::Video;
}
QStringList albums(Media media)
{
    return media == Media::Photo ? PhotoAlbums : VideoSets;
}

// What the open-file dialog offers: photos in the two JPEG name forms (upper case too), videos any
// file. The chooser only returns files that exist, so no extension is ever added.
QString fileFilter(Media media)
{
    return media == Media::Photo ? "*.jpg (*.jpg *.JPG);;*.jpeg (*.jpeg *.JPEG)" : "所有文件 (*)";
}

ControlDescriptor date(const QString &name, const QString &label, const QString &tip = {})
{
    return {.name = name, .kind = Kind::Date, .label = label, .toolTip = tip};
}
ControlDescriptor line(const QString &name, const QString &label, const QString &tip = {})
{
    return {.name = name, .kind = Kind::Line, .label = label, .toolTip = tip};
}
ControlDescriptor choice(const QString &name, const QString &label, const QStringList &items,
                         const QString &tip = {})
{
    return {.name = name, .kind = Kind::Choice, .label = label, .items = items, .toolTip = tip};
}

// The day a linked file was taken, filled in from the photo's own EXIF date and, for a file without
// one (and every video), from the day of the record it is linked to, looked up by `recordDay`. A
// file chosen without a date of its own leaves the day as it is: the user may have set it.
Filling shootingDay(Media media, const QString &pathEdit, const QStringList &recordFields,
                    std::function<QVariant(const Form &)> recordDay)
{
    return {.from = QStringList{pathEdit} + recordFields,
            .value = [media, pathEdit, recordDay](const Form &form) -> QVariant {
                if (media == Media::Photo) {
                    if (const std::optional<QDate> taken = exifDateTakenOfFile(form.text(pathEdit)))
                        return taken->toString(Qt::ISODate);
                }
                if (form.fillCause() == pathEdit || !recordDay)
                    return {};
                return recordDay(form);
            }};
}

// The stored date of the first record of `table` whose `keyColumn` holds the text of `keyField`.
std::function<QVariant(const Form &)> storedDay(const QString &table, const QString &keyColumn,
                                                const QString &dateColumn, const QString &keyField)
{
    return [=](const Form &form) -> QVariant {
        return DM->selectValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4 LIMIT 1")
                                   .arg(sql::quoteIdentifier(dateColumn), sql::quoteIdentifier(table),
                                        sql::quoteIdentifier(keyColumn), sql::quoteIdentifier(schema::KeyColumn)),
                               {form.text(keyField)});
    };
}

ControlDescriptor filled(ControlDescriptor control, const Filling &fill)
{
    control.fill = fill;
    return control;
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

// The file's path, with the folder button that chooses it.
ControlDescriptor path(const Member &m, const QString &name)
{
    return {.name = name,
            .kind = Kind::Path,
            .label = m.pathLabel,
            .button = "SpeedButton1",
            .buttonTip = m.media == Media::Photo ? "请选择照片所在的文件夹" : "请选择视频文件",
            .filter = fileFilter(m.media)};
}
ControlDescriptor album(const Member &m)
{
    ControlDescriptor list = choice("ComboBox1", m.albumLabel, albums(m.media));
    list.typable = m.albumTyped;
    return list;
}

// The rows of fields from the top, each row a grid of its own; the description takes the room that
// is left below them.
QList<ControlDescriptor> layOut(const Member &m, const QList<QList<ControlDescriptor>> &rows)
{
    QList<ControlDescriptor> controls;
    for (const QList<ControlDescriptor> &row : rows) {
        for (ControlDescriptor control : row) {
            control.place = control.name == row.first().name ? Place::NewGrid : Place::SameRow;
            controls << control;
        }
    }
    controls << ControlDescriptor{.name = "Memo1", .kind = Kind::Memo, .label = m.memoLabel, .place = Place::NewGrid};
    return controls;
}

LinkDialogDescriptor common(const Member &m)
{
    return {.dialog = m.dialog,
            .caption = m.caption,
            .media = m.media,
            .openedFromTab = m.tab,
            .openedBy = m.button,
            .returnButton = m.returnButton,
            // A link already there is a refusal: the dialog adds links, the list corrects them.
            .form = {.labelWidth = 64,
                     .compact = true,
                     .saveButton = m.saveButton,
                     .table = mediaTable(m.media),
                     .offersStoredRecord = false}};
}

// The record must exist, and must not have a link of this kind yet.
QList<RowCheck> checks(const Member &m, const QString &recordTable, const QList<ColumnSource> &record,
                       const QList<ColumnSource> &link)
{
    return {{.expect = Expect::Present, .table = recordTable, .where = record, .refusal = m.notFound},
            {.expect = Expect::Absent, .where = link, .refusal = m.alreadyLinked}};
}

// A diary day, found by its date.
LinkDialogDescriptor diaryDialog(const Member &m)
{
    LinkDialogDescriptor d = common(m);
    d.form.controls = layOut(m, {
        {date("DateTimePicker1", "关联日期：", "应与关联日记的日期一致！"),
         filled(date("DateTimePicker2", "拍摄日期："),
                shootingDay(m.media, "Edit1", {"DateTimePicker1"},
                            [](const Form &form) { return form.date("DateTimePicker1").toString(Qt::ISODate); })),
         line("Edit3", "拍摄地点：")},
        {line("Edit4", m.nameLabel), filled(line("Edit2", "宝宝年龄："), childAgeOn("DateTimePicker2"))},
        {path(m, "Edit1"), album(m)},
    });
    d.form.required = {"ComboBox1", "Edit4", "Edit1"};
    d.form.checks = checks(m, schema::Diary, {{.column = "日期", .control = "DateTimePicker1"}},
                           {{.column = "日期", .control = "DateTimePicker1"}});
    d.form.columns = {{.column = "类别", .control = "ComboBox1"},
                      {.column = "日期", .control = "DateTimePicker1"},
                      {.column = "拍摄日期", .control = "DateTimePicker2"},
                      {.column = "介绍", .control = "Memo1"},
                      {.column = "路径", .control = "Edit1"},
                      {.column = "年龄", .control = "Edit2"},
                      {.column = "地点", .control = "Edit3"},
                      {.column = "标题", .control = "Edit4"}};
    return d;
}

// The rows shared by the event and the best dialogs.
// An event's photo was taken on the event's day when the photo does not say otherwise; a best has
// no day of its own.
QList<QList<ControlDescriptor>> titledRows(const Member &m, const QString &titleTip)
{
    const bool event = !m.recordTable.isEmpty();
    const Filling taken = shootingDay(m.media, "Edit5", event ? QStringList{"Edit1"} : QStringList{},
                                      event ? storedDay(m.recordTable, m.recordColumn, "日期", "Edit1")
                                            : std::function<QVariant(const Form &)>());
    return {
        {line("Edit1", "关联事件：", titleTip), line("Edit2", m.nameLabel)},
        {filled(date("DateTimePicker1", "拍摄日期："), taken), line("Edit3", "拍摄地点："),
         filled(line("Edit4", "宝宝年龄："), childAgeOn("DateTimePicker1"))},
        {path(m, "Edit5"), album(m)},
    };
}

// The link row of the event and the best dialogs, after the columns of their own.
QList<ColumnSource> titledColumns()
{
    return {{.column = "拍摄日期", .control = "DateTimePicker1"}, {.column = "介绍", .control = "Memo1"},
            {.column = "事件", .control = "Edit1"},              {.column = "标题", .control = "Edit2"},
            {.column = "地点", .control = "Edit3"},              {.column = "年龄", .control = "Edit4"},
            {.column = "路径", .control = "Edit5"}};
}

// A memorable event, found by its title. The link check looks at every link's title in the media
// table, whatever kind of record it belongs to: the readers find a file by the title alone.
LinkDialogDescriptor eventDialog(const Member &m)
{
    LinkDialogDescriptor d = common(m);
    d.form.controls = layOut(m, titledRows(m, "应与关联的事件标题一致！"));
    d.form.required = {"ComboBox1", "Edit5", "Edit1", "Edit2"};
    d.form.checks = checks(m, m.recordTable, {{.column = m.recordColumn, .control = "Edit1"}},
                           {{.column = "事件", .control = "Edit1"}});
    d.form.columns = QList<ColumnSource>{{.column = "类别", .control = "ComboBox1"}} + titledColumns();
    return d;
}

// A best, found by its item together with its age band: the same item in two bands is two records.
LinkDialogDescriptor bestDialog(const Member &m)
{
    LinkDialogDescriptor d = common(m);
    QList<QList<ControlDescriptor>> rows = {{choice("ComboBox2", "年龄段：", words::ageBands())}};
    rows << titledRows(m, "应与关联的项目名称一致！");
    d.form.controls = layOut(m, rows);
    d.form.required = {"ComboBox1", "ComboBox2", "Edit5", "Edit1", "Edit2"};
    d.form.checks = checks(m, schema::Best,
                           {{.column = "项目", .control = "Edit1"}, {.column = "年龄段", .control = "ComboBox2"}},
                           {{.column = "事件", .control = "Edit1"}, {.column = "年龄段", .control = "ComboBox2"}});
    d.form.columns = QList<ColumnSource>{{.column = "类别", .control = "ComboBox1"},
                                         {.column = "年龄段", .control = "ComboBox2"}}
                     + titledColumns();
    return d;
}

// A celebration, found by its name; the child's age is required here.
LinkDialogDescriptor celebrationDialog(const Member &m)
{
    LinkDialogDescriptor d = common(m);
    d.form.controls = layOut(m, {
        {choice("ComboBox2", m.keyLabel, words::celebrationDays(), "应与关联的庆典日名称一致！"),
         filled(date("DateTimePicker2", "拍摄日期："),
                shootingDay(m.media, "Edit1", {"ComboBox2"},
                            storedDay(schema::Celebration, "庆典日名称", "庆典日期", "ComboBox2"))),
         line("Edit3", "拍摄地点：")},
        {line("Edit4", m.nameLabel), filled(line("Edit2", "宝宝年龄："), childAgeOn("DateTimePicker2"))},
        {path(m, "Edit1"), album(m)},
    });
    d.form.required = {"ComboBox1", "ComboBox2", "Edit4", "Edit1", "Edit2"};
    d.form.checks = checks(m, schema::Celebration, {{.column = "庆典日名称", .control = "ComboBox2"}},
                           {{.column = "事件", .control = "ComboBox2"}});
    d.form.columns = {{.column = "类别", .control = "ComboBox1"},  {.column = "拍摄日期", .control = "DateTimePicker2"},
                      {.column = "介绍", .control = "Memo1"},      {.column = "事件", .control = "ComboBox2"},
                      {.column = "标题", .control = "Edit4"},      {.column = "地点", .control = "Edit3"},
                      {.column = "年龄", .control = "Edit2"},      {.column = "路径", .control = "Edit1"}};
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

} // namespace cradix
