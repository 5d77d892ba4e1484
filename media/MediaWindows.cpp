#include "MediaWindows.h"

#include "core/Schema.h"

using namespace cradix;

namespace {

// clang-format off
const MediaListDescriptor PhotoList{
    .caption = "照片档案列表",
    .table = schema::Photo,
    .columns = {{.name = "类别", .title = "相册名称", .width = 100, .centred = true},
                {.name = "标题", .title = "照片名称", .width = 215, .centred = true},
                {.name = "事件", .title = "事件标题", .width = 200, .centred = true},
                {.name = "拍摄日期", .title = "拍摄日期", .width = 100, .centred = false}},
    .emptyNote = "还没有关联照片，可以在编辑档案中添加",
};
const MediaListDescriptor VideoList{
    .caption = "影像档案列表",
    .table = schema::Video,
    .columns = {{.name = "类别", .title = "DV影集名称", .width = 100, .centred = true},
                {.name = "标题", .title = "影像名称", .width = 215, .centred = true},
                {.name = "事件", .title = "事件标题", .width = 200, .centred = false},
                {.name = "拍摄日期", .title = "拍摄日期", .width = 100, .centred = false}},
    .emptyNote = "还没有关联视频，可以在编辑档案中添加",
};

const AlbumBrowserDescriptor PhotoBrowser{
    .caption = "翻看照片档案", .table = schema::Photo, .media = MediaKind::Photo, .listHint = "双击浏览照片", .groupCaption = "   档案说明  ",
    .placeCaption = "Label5", .descriptionCaption = "Label4", .pathLabel = "Label3",
    .pictureArea = true, .memoScrollBar = true,
    .nothingLinked = "还没有关联照片，可以在编辑档案中添加", .chooseAlbum = "请在左边选择一个相册",
};
const AlbumBrowserDescriptor VideoBrowser{
    .caption = "欣赏影像档案", .table = schema::Video, .media = MediaKind::Video, .listHint = "双击欣赏视频", .groupCaption = "   档案说明   ",
    .placeCaption = "Label3", .descriptionCaption = "Label5", .pathLabel = "Label4",
    .pictureArea = false, .memoScrollBar = false,
    .nothingLinked = "还没有关联视频，可以在编辑档案中添加", .chooseAlbum = "请在左边选择一个影集",
};
// clang-format on

} // namespace

QList<DescriptorRow> cradix::mediaWindowRows()
{
    return {MediaListWindow::rowOf(PhotoList, QStringLiteral("TTP_Form29")),
            MediaListWindow::rowOf(VideoList, QStringLiteral("TTP_Form30")),
            AlbumBrowser::rowOf(PhotoBrowser, QStringLiteral("TPhoto_Form")),
            AlbumBrowser::rowOf(VideoBrowser, QStringLiteral("TVideo_Form"))};
}

TTP_Form29::TTP_Form29(QWidget *parent) : MediaListWindow(PhotoList, parent)
{}

TTP_Form30::TTP_Form30(QWidget *parent) : MediaListWindow(VideoList, parent)
{}

TPhoto_Form::TPhoto_Form(QWidget *owner) : AlbumBrowser(PhotoBrowser, owner)
{}

TVideo_Form::TVideo_Form(QWidget *owner) : AlbumBrowser(VideoBrowser, owner)
{}
