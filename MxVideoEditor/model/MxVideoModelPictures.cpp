/*
 * Supplies the model's stock pictures by asking the shared SpecialSkinWidget instance anew on each
 * call, so nothing is cached here and a picture replaced there shows up at the next call. The
 * pictures come in pairs, a full one and a Small one, except for the 3D editing picture. The
 * instance is dereferenced without a null test, so it has to be available whenever a picture is
 * requested.
 */
#include "MxVideoEditor/MxVideoModel.h"

#include "MxVideoEditor/view/SpecialSkinWidget.h"

// Returning by value is cheap, since QImage shares its pixels until one of the copies is changed.
QImage MxVideoModel::imgThumbVideoImage()
{
    return SpecialSkinWidget::instance()->thumbVideoPicture();
}

QImage MxVideoModel::imgThumbAudioImage()
{
    return SpecialSkinWidget::instance()->thumbAudioPicture();
}

// buildMergedItem gives this to a new merged row as its thumbnail, with the Small one as its
// decoration.
QImage MxVideoModel::imgThumbMergeImage()
{
    return SpecialSkinWidget::instance()->thumbMergePicture();
}

QImage MxVideoModel::imgThumbTrimImage()
{
    return SpecialSkinWidget::instance()->thumbTrimPicture();
}

QImage MxVideoModel::imgThumbTrimMergeImage()
{
    return SpecialSkinWidget::instance()->thumbTrimMergePicture();
}

QImage MxVideoModel::imgThumbDVDImage()
{
    return SpecialSkinWidget::instance()->thumbDVDPicture();
}

QImage MxVideoModel::imgThumbBDImage()
{
    return SpecialSkinWidget::instance()->thumbBDPicture();
}

QImage MxVideoModel::imgThumbBDPlaylistImage()
{
    return SpecialSkinWidget::instance()->thumbBDPlaylistPicture();
}

QImage MxVideoModel::imgThumbCueImage()
{
    return SpecialSkinWidget::instance()->thumbCuePicture();
}

QImage MxVideoModel::imgThumbChapterImage()
{
    return SpecialSkinWidget::instance()->thumbChapterPicture();
}

QImage MxVideoModel::imgThumbVideoImageSmall()
{
    return SpecialSkinWidget::instance()->thumbVideoSmallPicture();
}

QImage MxVideoModel::imgThumbAudioImageSmall()
{
    return SpecialSkinWidget::instance()->thumbAudioSmallPicture();
}

// setDecorationThumbnail scales the picture again, so its own size need not match the zoomed
// decoration size.
QImage MxVideoModel::imgThumbMergeImageSmall()
{
    return SpecialSkinWidget::instance()->thumbMergeSmallPicture();
}

QImage MxVideoModel::imgThumbTrimImageSmall()
{
    return SpecialSkinWidget::instance()->thumbTrimSmallPicture();
}

QImage MxVideoModel::imgThumbTrimMergeImageSmall()
{
    return SpecialSkinWidget::instance()->thumbTrimMergeSmallPicture();
}

QImage MxVideoModel::imgThumbDVDImageSmall()
{
    return SpecialSkinWidget::instance()->thumbDVDSmallPicture();
}

QImage MxVideoModel::imgThumbBDImageSmall()
{
    return SpecialSkinWidget::instance()->thumbBDSmallPicture();
}

QImage MxVideoModel::imgThumbBDPlaylistImageSmall()
{
    return SpecialSkinWidget::instance()->thumbBDPlaylistSmallPicture();
}

QImage MxVideoModel::imgThumbCueImageSmall()
{
    return SpecialSkinWidget::instance()->thumbCueSmallPicture();
}

QImage MxVideoModel::imgThumbChapterImageSmall()
{
    return SpecialSkinWidget::instance()->thumbChapterSmallPicture();
}

// Has no Small counterpart here; a row that gets it as its only thumbnail shows a scaled copy as
// decoration.
QImage MxVideoModel::imgThumbInput3DEditImage()
{
    return SpecialSkinWidget::instance()->thumbInput3DEditPicture();
}
