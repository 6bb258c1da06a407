/*
 * Answers the pictures and margins of the list from what the style sheet assigned, with stock
 * files and default margins for what it left out. The one instance is polished as it is made, so
 * its values are there before the first caller reads them. Most thumbnail getters return the
 * skin's picture or load a stock one into the same member. For margins, marginsForLevel() picks
 * the skin's raw value, and mergeMargins() can then fill its open sides.
 */
#include "MxVideoEditor/view/SpecialSkinWidget.h"

#include "Framework/KvResourceMgr.h"

#include <QFile>

namespace {

QString stockFile(const char* name)
{
    return KvResourceMgr::productResourceRoot() + "/MxVideoEditor/" + name;
}

} // namespace

SpecialSkinWidget* SpecialSkinWidget::instance()
{
    static SpecialSkinWidget* const skin = [] {
        auto* widget = new SpecialSkinWidget;
        // A widget is otherwise polished when it is first shown, which never happens to this one,
        // so its properties would stay unset.
        widget->ensurePolished();
        return widget;
    }();
    return skin;
}

QImage SpecialSkinWidget::thumbVideoPicture()
{
    return m_thumbVideoImage.valueOr(stockFile("video.png"));
}

QImage SpecialSkinWidget::thumbAudioPicture()
{
    return m_thumbAudioImage.valueOr(stockFile("audio.png"));
}

QImage SpecialSkinWidget::thumbMergePicture()
{
    return m_thumbMergeImage.valueOr(stockFile("merge.png"));
}

QImage SpecialSkinWidget::thumbTrimPicture()
{
    return m_thumbTrimImage.valueOr(stockFile("trim.png"));
}

QImage SpecialSkinWidget::thumbTrimMergePicture()
{
    // Uses the stock file of a plain merge.
    return m_thumbTrimMergeImage.valueOr(stockFile("merge.png"));
}

QImage SpecialSkinWidget::thumbDVDPicture()
{
    return m_thumbDVDImage.valueOr(stockFile("DVD.png"));
}

QImage SpecialSkinWidget::thumbBDPicture()
{
    return m_thumbBDImage.valueOr(stockFile("BD.png"));
}

QImage SpecialSkinWidget::thumbBDPlaylistPicture()
{
    return m_thumbBDPlaylistImage.valueOr(stockFile("BD.png"));
}

QImage SpecialSkinWidget::thumbCuePicture()
{
    return m_thumbCueImage.valueOr(stockFile("cue.png"));
}

QImage SpecialSkinWidget::thumbChapterPicture() const
{
    return m_thumbChapterImage.value();
}

QImage SpecialSkinWidget::thumbVideoSmallPicture()
{
    // The small pictures share the stock files of the large ones, unscaled.
    return m_thumbVideoImageSmall.valueOr(stockFile("video.png"));
}

QImage SpecialSkinWidget::thumbAudioSmallPicture()
{
    return m_thumbAudioImageSmall.valueOr(stockFile("audio.png"));
}

QImage SpecialSkinWidget::thumbMergeSmallPicture()
{
    return m_thumbMergeImageSmall.valueOr(stockFile("merge.png"));
}

QImage SpecialSkinWidget::thumbTrimSmallPicture()
{
    return m_thumbTrimImageSmall.valueOr(stockFile("trim.png"));
}

QImage SpecialSkinWidget::thumbTrimMergeSmallPicture()
{
    return m_thumbTrimMergeImageSmall.valueOr(stockFile("merge.png"));
}

QImage SpecialSkinWidget::thumbDVDSmallPicture()
{
    return m_thumbDVDImageSmall.valueOr(stockFile("DVD.png"));
}

QImage SpecialSkinWidget::thumbBDSmallPicture()
{
    return m_thumbBDImageSmall.valueOr(stockFile("BD.png"));
}

QImage SpecialSkinWidget::thumbBDPlaylistSmallPicture()
{
    return m_thumbBDPlaylistImageSmall.valueOr(stockFile("BD.png"));
}

QImage SpecialSkinWidget::thumbCueSmallPicture()
{
    return m_thumbCueImageSmall.valueOr(stockFile("cue.png"));
}

QImage SpecialSkinWidget::thumbChapterSmallPicture() const
{
    return m_thumbChapterImageSmall.value();
}

QImage SpecialSkinWidget::thumbInput3DEditPicture() const
{
    return m_thumbInput3DEditImage.value();
}

QPixmap SpecialSkinWidget::videoEnhancePicture(int n) const
{
    // For an n out of range value() gives an empty path, which has no dot and so ends in a null
    // pixmap.
    const QString path = m_videoEnhanceImages.split('*').value(n);
    const qsizetype dot = path.lastIndexOf('.');
    if (dot < 0)
        return QPixmap(path);
    // With the language "de", "hd.png" becomes "hd_de.png".
    const QString translated = path.left(dot) + '_' + KvResourceMgr::currentLanguage() + path.mid(dot);
    return QPixmap(QFile::exists(translated) ? translated : path);
}

QMargins SpecialSkinWidget::marginsForLevel(int level, bool hasChildren, bool expanded) const
{
    switch (level) {
    case 1:
        // Without children there is nothing to open, so expanded is not looked at.
        if (!hasChildren)
            return itemBgImageLV1MarginValue();
        return expanded ? openItemBgImageLV1ExMarginValue() : openItemBgImageLV1MarginValue();
    case 2:
        return expanded ? openItemBgImageLV2MarginValue() : itemBgImageLV2MarginValue();
    case 3:
        // Levels 3 and 4 have one set of margins each, whether expanded or not.
        return openItemBgImageLV3MarginValue();
    case 4:
        return itemBgImageLV4MarginValue();
    default:
        return itemBgImageLV1MarginValue();
    }
}

QMargins SpecialSkinWidget::mergeMargins(const QMargins& margins) const
{
    const QMargins& defaults = m_defaultMargins;
    // Four zeros are also the value before any assignment. The left side then stays 0, and the
    // others take the defaults.
    if (margins.isNull())
        return {0, defaults.top(), defaults.right(), defaults.bottom()};

    // With defaults of left 9, top 6, right 9, bottom 6, a skin value of left -1, top 2, right -1,
    // bottom 0 gives 9, 2, 9, 0.
    const auto side = [](int value, int fallback) { return value == -1 ? fallback : value; };
    return {side(margins.left(), defaults.left()), side(margins.top(), defaults.top()),
            side(margins.right(), defaults.right()), side(margins.bottom(), defaults.bottom())};
}
