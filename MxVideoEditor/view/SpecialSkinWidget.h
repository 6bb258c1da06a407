/*
 * Declares the look of the video list as style sheet properties, with getters that fill gaps from
 * stock pictures and default margins. Two macros write out each property with its getter, setter
 * and member: one parses a text as it is assigned, the other stores the value as it is. Callers
 * read the parsed form through the name with Value added, or through a picture getter when they
 * want a fallback. A getter with a fallback may load a file into the member, so it is not const
 * and changes what the Value getter answers afterwards.
 */
#pragma once

#include "MxVideoEditor/view/SkinValues.h"

#include <QColor>
#include <QWidget>

// A property that arrives as text: name() answers the text, and nameValue() what it was parsed into.
#define MX_SKIN_PARSED(Kind, name, setter)                                                                             \
    Q_PROPERTY(QString name READ name WRITE setter)                                                                    \
public:                                                                                                                \
    QString name() const                                                                                               \
    {                                                                                                                  \
        return m_##name.text();                                                                                        \
    }                                                                                                                  \
    void setter(const QString& text)                                                                                   \
    {                                                                                                                  \
        m_##name.assign(text);                                                                                         \
    }                                                                                                                  \
    const auto& name##Value() const                                                                                    \
    {                                                                                                                  \
        return m_##name.value();                                                                                       \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Kind m_##name;

// Makes a property that needs no parsing, with initial as its value until the style sheet assigns
// one. MX_SKIN_PLAIN(int, itemOffsetY, setItemOffsetY, 0) gives the property itemOffsetY, its
// getter and setter, and the member m_itemOffsetY = 0. Type must not hold a bare comma, which
// would split it into two macro arguments. Each use ends in a private section, so a public
// declaration that follows needs its own access specifier.
#define MX_SKIN_PLAIN(Type, name, setter, initial)                                                                     \
    Q_PROPERTY(Type name READ name WRITE setter)                                                                       \
public:                                                                                                                \
    Type name() const                                                                                                  \
    {                                                                                                                  \
        return m_##name;                                                                                               \
    }                                                                                                                  \
    void setter(const Type& value)                                                                                     \
    {                                                                                                                  \
        m_##name = value;                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Type m_##name = initial;

// The one place where the look of the list is set. It is never shown: the host's style sheet selects it by its class
// name and assigns its properties ("qproperty-itemBgImageLV1: ..."). GUI thread only.
class SpecialSkinWidget : public QWidget
{
    Q_OBJECT

    MX_SKIN_PARSED(SkinPixmap, viewBgImage, setViewBgImage)
    MX_SKIN_PARSED(SkinPixmap, viewBgBrush, setViewBgBrush)
    MX_SKIN_PARSED(SkinBranch, itemBranchOpenImage, setItemBranchOpenImage)
    MX_SKIN_PARSED(SkinBranch, itemBranchCloseImage, setItemBranchCloseImage)
    MX_SKIN_PLAIN(int, itemOffsetY, setItemOffsetY, 0)
    MX_SKIN_PLAIN(int, subItemOffsetY, setSubItemOffsetY, 0)
    MX_SKIN_PARSED(SkinBackground, itemBgBottomImage, setItemBgBottomImage)
    MX_SKIN_PARSED(SkinBorder, itemBgBottomImageBorder, setItemBgBottomImageBorder)

    MX_SKIN_PARSED(SkinBackground, itemBgImageLV1, setItemBgImageLV1)
    MX_SKIN_PARSED(SkinBorder, itemBgImageLV1Border, setItemBgImageLV1Border)
    MX_SKIN_PARSED(SkinMargins, itemBgImageLV1Margin, setItemBgImageLV1Margin)
    MX_SKIN_PARSED(SkinBackground, openItemBgImageLV1, setOpenItemBgImageLV1)
    MX_SKIN_PARSED(SkinBorder, openItemBgImageLV1Border, setOpenItemBgImageLV1Border)
    MX_SKIN_PARSED(SkinMargins, openItemBgImageLV1ExMargin, setOpenItemBgImageLV1ExMargin)
    MX_SKIN_PARSED(SkinMargins, openItemBgImageLV1Margin, setOpenItemBgImageLV1Margin)
    MX_SKIN_PARSED(SkinButton, itemPlayImageLV1, setItemPlayImageLV1)
    MX_SKIN_PARSED(SkinButton, itemPauseImageLV1, setItemPauseImageLV1)
    MX_SKIN_PARSED(SkinIcon, itemAudioTrackImage, setItemAudioTrackImage)
    MX_SKIN_PARSED(SkinIcon, itemSubTrackImage, setItemSubTrackImage)

    MX_SKIN_PARSED(SkinBackground, itemBgImageLV2, setItemBgImageLV2)
    MX_SKIN_PARSED(SkinBorder, itemBgImageLV2Border, setItemBgImageLV2Border)
    MX_SKIN_PARSED(SkinMargins, itemBgImageLV2Margin, setItemBgImageLV2Margin)
    MX_SKIN_PARSED(SkinBackground, openItemBgImageLV2, setOpenItemBgImageLV2)
    MX_SKIN_PARSED(SkinBorder, openItemBgImageLV2Border, setOpenItemBgImageLV2Border)
    MX_SKIN_PARSED(SkinMargins, openItemBgImageLV2Margin, setOpenItemBgImageLV2Margin)
    MX_SKIN_PARSED(SkinBackground, itemBgImageLV2First, setItemBgImageLV2First)
    MX_SKIN_PARSED(SkinBorder, itemBgImageLV2FirstBorder, setItemBgImageLV2FirstBorder)
    MX_SKIN_PARSED(SkinButton, itemPlayImageLV2, setItemPlayImageLV2)
    MX_SKIN_PARSED(SkinButton, itemPauseImageLV2, setItemPauseImageLV2)

    MX_SKIN_PARSED(SkinBackground, openItemBgImageLV3, setOpenItemBgImageLV3)
    MX_SKIN_PARSED(SkinBorder, openItemBgImageLV3Border, setOpenItemBgImageLV3Border)
    MX_SKIN_PARSED(SkinMargins, openItemBgImageLV3Margin, setOpenItemBgImageLV3Margin)
    MX_SKIN_PARSED(SkinBackground, itemBgImageLV4, setItemBgImageLV4)
    MX_SKIN_PARSED(SkinBorder, itemBgImageLV4Border, setItemBgImageLV4Border)
    MX_SKIN_PARSED(SkinMargins, itemBgImageLV4Margin, setItemBgImageLV4Margin)
    MX_SKIN_PARSED(SkinBackground, itemBgImageLV4First, setItemBgImageLV4First)
    MX_SKIN_PARSED(SkinBorder, itemBgImageLV4FirstBorder, setItemBgImageLV4FirstBorder)
    MX_SKIN_PARSED(SkinButton, itemPlayImageLV4, setItemPlayImageLV4)
    MX_SKIN_PARSED(SkinButton, itemPauseImageLV4, setItemPauseImageLV4)

    MX_SKIN_PARSED(SkinImage, thumbVideoImage, setThumbVideoImage)
    MX_SKIN_PARSED(SkinImage, thumbAudioImage, setThumbAudioImage)
    MX_SKIN_PARSED(SkinImage, thumbMergeImage, setThumbMergeImage)
    MX_SKIN_PARSED(SkinImage, thumbTrimImage, setThumbTrimImage)
    MX_SKIN_PARSED(SkinImage, thumbTrimMergeImage, setThumbTrimMergeImage)
    MX_SKIN_PARSED(SkinImage, thumbDVDImage, setThumbDVDImage)
    MX_SKIN_PARSED(SkinImage, thumbBDImage, setThumbBDImage)
    MX_SKIN_PARSED(SkinImage, thumbBDPlaylistImage, setThumbBDPlaylistImage)
    MX_SKIN_PARSED(SkinImage, thumbCueImage, setThumbCueImage)
    MX_SKIN_PARSED(SkinImage, thumbChapterImage, setThumbChapterImage)
    MX_SKIN_PARSED(SkinImage, thumbVideoImageSmall, setThumbVideoImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbAudioImageSmall, setThumbAudioImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbMergeImageSmall, setThumbMergeImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbTrimImageSmall, setThumbTrimImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbTrimMergeImageSmall, setThumbTrimMergeImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbDVDImageSmall, setThumbDVDImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbBDImageSmall, setThumbBDImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbBDPlaylistImageSmall, setThumbBDPlaylistImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbCueImageSmall, setThumbCueImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbChapterImageSmall, setThumbChapterImageSmall)

    MX_SKIN_PARSED(SkinImage, thumbOutput2DImage, setThumbOutput2DImage)
    MX_SKIN_PARSED(SkinImage, thumbOutput2DImageSmall, setThumbOutput2DImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbOutput3DImage, setThumbOutput3DImage)
    MX_SKIN_PARSED(SkinImage, thumbOutput3DImageSmall, setThumbOutput3DImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbInput3DImage, setThumbInput3DImage)
    MX_SKIN_PARSED(SkinImage, thumbInput3DImageSmall, setThumbInput3DImageSmall)
    MX_SKIN_PARSED(SkinImage, thumbInput3DEditImage, setThumbInput3DEditImage)
    MX_SKIN_PARSED(SkinImage, thumbOutputAudioImage, setThumbOutputAudioImage)
    MX_SKIN_PARSED(SkinImage, thumbOutputAudioImageSmall, setThumbOutputAudioImageSmall)
    MX_SKIN_PARSED(SkinBadge, thumb2DTypeImage, setThumb2DTypeImage)
    MX_SKIN_PARSED(SkinBadge, thumb3DTypeImage, setThumb3DTypeImage)
    MX_SKIN_PARSED(SkinBadge, thumbAudioTypeImage, setThumbAudioTypeImage)
    MX_SKIN_PARSED(SkinBadge, thumbArrow, setThumbArrow)
    MX_SKIN_PARSED(SkinButton, listItemPlayImage, setListItemPlayImage)
    MX_SKIN_PARSED(SkinButton, listItemPauseImage, setListItemPauseImage)

    MX_SKIN_PARSED(SkinImage, thumbDownloadImage, setThumbDownloadImage)
    MX_SKIN_PARSED(SkinImage, thumbDownloadFlagImage, setThumbDownloadFlagImage)
    MX_SKIN_PARSED(SkinImage, thumbDownloadProgressBgImage, setThumbDownloadProgressBgImage)
    MX_SKIN_PARSED(SkinImage, thumbDownloadProgressImage, setThumbDownloadProgressImage)
    MX_SKIN_PARSED(SkinImage, thumbDownloadMaskImage, setThumbDownloadMaskImage)
    MX_SKIN_PLAIN(QColor, downloadProgressColor, setDownloadProgressColor, Qt::white)
    MX_SKIN_PLAIN(int, downloadProgressFontSize, setDownloadProgressFontSize, -1)

    MX_SKIN_PLAIN(QString, videoEnhanceImages, setVideoEnhanceImages, QString())
    MX_SKIN_PLAIN(QColor, linkFontColor, setLinkFontColor, QColor())

public:
    // Made and polished on the first call, and never destroyed.
    static SpecialSkinWidget* instance();

    // The skin's picture, or else the stock one. Chapters and the 3D badge have no stock picture.
    QImage thumbVideoPicture();
    // Falls back to audio.png. Not const, because the fallback is loaded into m_thumbAudioImage
    // when that is null.
    QImage thumbAudioPicture();
    // Falls back to merge.png, which also stands in for the merged trim, though each member loads
    // it for itself.
    QImage thumbMergePicture();
    // A skin file that fails to load leaves an unset picture null, so trim.png is used in that
    // case too.
    QImage thumbTrimPicture();
    // Falls back to merge.png, not to the skin's thumbMergeImage, so a skin has to set
    // thumbTrimMergeImage as well to change both.
    QImage thumbTrimMergePicture();
    // Once DVD.png has been loaded, thumbDVDImageValue() answers it too, while thumbDVDImage()
    // still gives the skin's own text.
    QImage thumbDVDPicture();
    // Falls back to BD.png. The capitals of the name count on a case-sensitive file system.
    QImage thumbBDPicture();
    // Shares the stock BD.png with thumbBDPicture(), but the skin replaces the two separately.
    QImage thumbBDPlaylistPicture();
    // Falls back to cue.png. The QImage is a shared copy, so painting on it does not alter the
    // skin's picture.
    QImage thumbCuePicture();
    // Const, because it loads nothing. The image is null when the skin gave none, and callers have
    // to expect that.
    QImage thumbChapterPicture() const;
    // Falls back to the same video.png as the large picture, even when the skin has set
    // thumbVideoImage.
    QImage thumbVideoSmallPicture();
    // Takes audio.png when thumbAudioImageSmall is null, whatever thumbAudioImage holds.
    QImage thumbAudioSmallPicture();
    // Reads merge.png for its own member, even when the large picture has loaded that file
    // already.
    QImage thumbMergeSmallPicture();
    // Falls back to trim.png. If that cannot be loaded, the result is null and the next call tries
    // again.
    QImage thumbTrimSmallPicture();
    // Looks at thumbTrimMergeImageSmall and then at merge.png, but not at thumbMergeImageSmall.
    QImage thumbTrimMergeSmallPicture();
    // DVD.png stays in the member after it has been loaded, so later calls do not load it again.
    QImage thumbDVDSmallPicture();
    // A skin picture assigned after BD.png was loaded still wins, because a successful load
    // replaces what the member holds.
    QImage thumbBDSmallPicture();
    // Falls back to BD.png as the large one does, and not to the skin's thumbBDImageSmall.
    QImage thumbBDPlaylistSmallPicture();
    // Falls back to cue.png in the file's own size, so a caller that needs fixed dimensions has to
    // scale it.
    QImage thumbCueSmallPicture();
    // Null when the skin gave no small chapter picture. The large one is not used in its place.
    QImage thumbChapterSmallPicture() const;
    // Returns thumbInput3DEditImage as it is, and so a null image when the skin set none.
    QImage thumbInput3DEditPicture() const;

    // Entry n of videoEnhanceImages, in the current language when there is such a file.
    QPixmap videoEnhancePicture(int n) const;

    // Gives the skin's raw margins, in which -1 still marks an open side, so pass the result to
    // mergeMargins() before using it on a widget. Only level 1 looks at hasChildren, and expanded
    // counts for level 2 and for level 1 with children. A level outside 1 to 4 gets the margins of
    // a level 1 row without children.
    QMargins marginsForLevel(int level, bool hasChildren, bool expanded) const;
    // Fills what the skin left open from the default margins, which are those of the first row widget.
    QMargins mergeMargins(const QMargins& margins) const;
    // The values that mergeMargins() puts in for open sides.
    QMargins defaultMargins() const { return m_defaultMargins; }
    // Later calls of mergeMargins() use the new values. Nothing is laid out again here, so a
    // widget keeps its margins until it is next fitted.
    void setDefaultMargins(const QMargins& margins) { m_defaultMargins = margins; }

private:
    // Zero on each side until setDefaultMargins() is called, so an open side comes out as 0 before
    // that.
    QMargins m_defaultMargins;
};

#undef MX_SKIN_PARSED
#undef MX_SKIN_PLAIN
