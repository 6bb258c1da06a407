/*
 * Keeps one source with its edit settings: m_input is the record for the engine, and the crop and
 * watermark helpers hold what the record does not. A source arrives through loadFile(), which
 * probes it, through loadFromMediaInfo() with information already probed, or through copyFrom().
 * Edits then come in by updateInputData(), applyWatermark() and applyProfile(), and must keep
 * record and helpers in step. Before a profile or an output is used, ProfileRules decides whether
 * the source suits it. The column data at the end is read straight from the record.
 */
#include "MxVideoEditor/model/MxMediaInputItem.h"

#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "FfmpegWrapper/SourceAddress.h"
#include "Framework/KvMessageBox.h"
#include "Framework/KvSettings.h"
#include "MxProfile/MxProfileItem.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/model/ColumnData.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxTrimMediaItem.h"
#include "MxVideoEditor/model/Naming.h"
#include "MxVideoEditor/model/ProfileRules.h"

#include <QDateTime>
#include <QFile>

namespace {

constexpr double MinimumDuration = 1;
constexpr int MinimumFrameSide = 16;
// In thousandths of a frame per second, like the result of getKeepOriginalFrameRateValue(): 24000
// is 24 frames per second.
constexpr int FallbackFrameRate = 24000;

QString engineAddress(const QString& path)
{
    // A plain path is wrapped into an address; one that already names another kind of source
    // passes unchanged. pathOf() goes the other way.
    return SourceAddress::parse(path).kind == SourceAddress::File ? SourceAddress{.path = path}.toString() : path;
}

// Gives the first reason to refuse the source, or an empty string to accept it. Of the video
// streams only the first is measured: 640x8 is refused, since its smaller side is below 16.
QString loadRefusal(const AVFileMediaInfo& info, bool requireAudio)
{
    if (info.duration < MinimumDuration)
        return MxMediaInputItem::tr("File duration is less than 1 second.");
    if (info.videoStreams.isEmpty() && info.audioStreams.isEmpty())
        return MxMediaInputItem::tr("No video and audio track found.");
    if (requireAudio && info.audioStreams.isEmpty())
        return MxMediaInputItem::tr("No audio track found.");
    if (!info.videoStreams.isEmpty()) {
        const AVVideoInfo& video = info.videoStreams.first();
        if (qMin(video.width, video.height) < MinimumFrameSide)
            return MxMediaInputItem::tr("Video width or height is less than 16.");
    }
    return {};
}

bool fitsEngineRecord(const MxWatermarkHelper& watermark)
{
    // Asked before any setting is written, so that a watermark file the record cannot hold is
    // turned down with the input unchanged.
    return decltype(AVWaterMark::file)::fits(watermark.fileInUse());
}

} // namespace

MxMediaInputItem::MxMediaInputItem(MxVideoModel* model, QObject* parent)
    : MxVideoModelItem(model, parent)
{}

MxMediaInputItem::~MxMediaInputItem()
{
    m_watermarkHelper.removeTempImageFile();
}

bool MxMediaInputItem::loadFile(const QString& path, QString& error, bool requireAudio)
{
    if (!QFile::exists(path)) {
        error = tr("File doesn't exist.");
        return false;
    }
    // Set before the probe, so that name() can fall back on the file even after a failed load.
    m_path = path;

    AVFileMediaInfo info;
    QImage picture;
    bool taken = false;
    const bool probed = QFFPreviewWrapper::GetFileInfoAndThumbnail(path, info, ThumbnailSize, picture, taken);
    // The information is judged only after a successful probe. A failure without a reason of its
    // own gets the general message below.
    const QString refusal = probed ? loadRefusal(info, requireAudio) : QString();
    if (probed && refusal.isEmpty() && loadFromMediaInfo(path, info, picture, taken))
        return true;
    error = refusal.isEmpty() ? tr("Load file failed.") : refusal;
    return false;
}

bool MxMediaInputItem::loadFromMediaInfo(const QString& path, const AVFileMediaInfo& info, QImage thumbnail,
                                         bool useThumbnail)
{
    m_path = path;
    CIInputFile* file = createInputFile(InputFileType::Main);
    // Until AddFile() takes the record, this function has to dispose of it, so a refused address
    // destroys it here.
    if (!file->name.assign(engineAddress(path))) {
        destroyInputFile(file);
        return false;
    }
    file->mediaInfo = info;
    m_input.AddFile(file, true);

    // A source without video gets no picture here; thumbnail() then answers with the stock one for
    // audio.
    if (useThumbnail && m_input.GetVideoStreamCount() > 0) {
        setThumbnail(thumbnail);
        setDecorationThumbnail(thumbnail);
    }
    return true;
}

bool MxMediaInputItem::copyFrom(MxVideoModelItem* other)
{
    if (!other || !other->input() || !other->mxCropHelper() || !other->mxWatermarkHelper())
        return false;

    // A copy of a trim's segment is one of what the segment is written with.
    setName(other->name());
    const CIInput written = writtenInputOf(*other);
    m_input.CopyInput(&written);
    m_path = pathOf(m_input);
    m_cropHelper = *other->mxCropHelper();

    // The copied record may hold a watermark file. If so, the helper must describe the same
    // watermark, and it counts as enabled whatever the other row's helper says.
    if (!m_input.watermark.file.isEmpty()) {
        MxWatermarkHelper watermark = *writtenWatermarkOf(*other);
        watermark.m_enabled = true;
        // takeWatermarkSettings() does not cover the place, so the place is copied separately.
        m_watermarkHelper.copyPlaceFrom(watermark);
        if (!takeWatermarkSettings(watermark))
            return false;
    }

    setThumbnail(other->thumbnail());
    // Without this test the stock picture that decorationThumbnail() falls back on would be stored
    // as if it were the row's own.
    if (other->isDecorationThumbnailValid())
        setDecorationThumbnail(other->decorationThumbnail());

    // These stay null unless the other row sets them. The two maps are taken together or not at
    // all.
    QMap<int, CI_AudioInfo>* audio = nullptr;
    QMap<int, CI_Subtitle>* subtitles = nullptr;
    other->getAudioInputsEx(&audio);
    other->getSubtitleEx(&subtitles);
    if (audio && subtitles) {
        m_audioInfoMap = *audio;
        m_subtitleInfoMap = *subtitles;
    }
    return true;
}

QString MxMediaInputItem::pathOf(const CIInput& input)
{
    const QString address = input.GetMainInput() ? input.GetMainInput()->name.toString() : QString();
    const SourceAddress parsed = SourceAddress::parse(address);
    // Addresses of other kinds stay whole, because isDVDSource() and isBDSource() parse m_path
    // again.
    return parsed.kind == SourceAddress::File ? parsed.path : address;
}

bool MxMediaInputItem::isDVDSource() const
{
    return SourceAddress::parse(m_path).isDvd();
}

bool MxMediaInputItem::isBDSource() const
{
    return SourceAddress::parse(m_path).isBluray();
}

MxVideoModelItem::ItemType MxMediaInputItem::itemType() const
{
    return Type_MediaInput;
}

QString MxMediaInputItem::name() const
{
    const QString given = MxVideoModelItem::name();
    return given.isEmpty() ? sourceDisplayName(m_path, m_input.isStereoSource()) : given;
}

// The stock pictures are fetched when asked for: the skin belongs to the GUI thread, and inputs are filled on others.
QImage MxMediaInputItem::thumbnail() const
{
    const QImage own = MxVideoModelItem::thumbnail();
    // Without a main input there is no telling whether the video or the audio picture applies, so
    // the empty one is returned.
    if (!own.isNull() || !m_input.GetMainInput())
        return own;
    return m_input.GetVideoStreamCount() > 0 ? MxVideoModel::imgThumbVideoImage() : MxVideoModel::imgThumbAudioImage();
}

QImage MxMediaInputItem::decorationThumbnail() const
{
    if (isDecorationThumbnailValid() || !m_input.GetMainInput())
        return MxVideoModelItem::decorationThumbnail();
    return scaledToDecoration(m_input.GetVideoStreamCount() > 0 ? MxVideoModel::imgThumbVideoImageSmall()
                                                                : MxVideoModel::imgThumbAudioImageSmall());
}

void MxMediaInputItem::saveSnapshotPicture(QImage picture, bool setAsThumbnail)
{
    const KvSettings* settings = KvSettings::instance();
    const QString format = settings->snapshotFormat();
    const QString base = QString("%1/%2_%3")
                             .arg(settings->snapshotDir(), cleanFileName(name()),
                                  QDateTime::currentDateTime().toString("yyyyMMddhhmmss"));
    // Stepping through frames gives several snapshots in one second.
    QString path;
    // The empty path makes the loop run at least once; the number then rises until no file has
    // that name.
    for (int number = 0; path.isEmpty() || QFile::exists(path); ++number)
        path = numberedName(base, number) + '.' + format.toLower();

    // The thumbnails are read back from the saved file, so they are set only after a successful
    // save.
    if (picture.save(path, format.toLocal8Bit().constData()) && setAsThumbnail) {
        setThumbnailByFile(path);
        setDecorationThumbnailByFile(path);
    }
}

int MxMediaInputItem::inputList(const CIInput** inputs, int max)
{
    // The count is returned even if nothing was written. The pointer refers to a member and is
    // valid only as long as this item lives.
    if (inputs && max >= 1)
        inputs[0] = &m_input;
    return 1;
}

bool MxMediaInputItem::updateInputData(const CIInput* source, const MxCropHelper* crop,
                                       const MxWatermarkHelper* watermark)
{
    if (!source)
        return false;
    const int control = source->GetInputControl();
    // These refusals come before the first write. A crop or watermark that is switched on needs
    // its helper, as the record alone would leave the helper here out of date.
    if ((control & InputControl::Crop && !crop) || (control & InputControl::Watermark && !watermark)
        || (watermark && !fitsEngineRecord(*watermark)))
        return false;

    // Goes before set3DOutput(), which then sets the 3D flag by the output type.
    m_input.SetInputControl(control);
    set3DOutput(source->video3D.outputType, source->video3D.depth, source->video3D.swapLeftRight);
    if (m_input.GetFirstEnabledAudioInfo())
        m_input.effectA = source->effectA;
    // With no enabled video the picture settings have nothing to act on; leaving them out still
    // counts as success.
    if (!m_input.GetFirstEnabledVideoInfo())
        return true;

    m_input.crop = source->crop;
    m_input.rotateFlip = source->rotateFlip;
    m_input.enhance = source->enhance;
    m_input.effectV = source->effectV;
    if (crop)
        m_cropHelper = *crop;

    const MxWatermarkHelper settings = watermark ? *watermark : MxWatermarkHelper();
    // The whole record is copied first, and the helper then hands its own file to it. In the other
    // order the copy would overwrite that file.
    m_input.watermark = source->watermark;
    m_watermarkHelper.copyPlaceFrom(settings);
    return takeWatermarkSettings(settings);
}

bool MxMediaInputItem::applyWatermark(const CIInput* source, const MxWatermarkHelper* watermark, int frameWidth,
                                      int frameHeight)
{
    if (!source || !watermark || !m_input.GetFirstEnabledVideoInfo() || !fitsEngineRecord(*watermark))
        return false;

    // The rectangle depends on the frame, so it is worked out anew for this input rather than
    // copied from the source record.
    m_input.watermark.setRect(watermark->rectIn(frameOrSourceSize({frameWidth, frameHeight})));
    m_input.watermark.transparency = source->watermark.transparency;
    // A watermark that is switched off does not replace the place remembered here.
    if (watermark->m_enabled)
        m_watermarkHelper.copyPlaceFrom(*watermark);
    return takeWatermarkSettings(*watermark);
}

bool MxMediaInputItem::takeWatermarkSettings(const MxWatermarkHelper& watermark)
{
    m_watermarkHelper.copySettingsFrom(watermark);
    return m_watermarkHelper.handFileTo(m_input.watermark);
}

QSize MxMediaInputItem::frameOrSourceSize(const QSize& frame) const
{
    // An empty frame, such as 0x0, stands for the size of the source. The caller must then have
    // made sure that a video stream is enabled, since the pointer is not tested.
    return frame.isEmpty() ? m_input.GetFirstEnabledVideoInfo()->size() : frame;
}

bool MxMediaInputItem::applyProfile(const QModelIndex& profileIndex, const MxProfileItem* profile)
{
    profile = resolveProfile(profileIndex, profile);
    if (!profile)
        return false;
    // A profile without 3D also clears what an earlier one had set, including depth and swap.
    if (profile->output3DType > Type3D::Off)
        set3DOutput(profile->output3DType, profile->depth3D, profile->swapLeftRight);
    else
        set3DOutput(Type3D::Off, 0, 0);
    return true;
}

void MxMediaInputItem::set3DOutput(int type, int depth, int swapLeftRight)
{
    // The input type describes the source, so it is carried over while the output settings are
    // replaced. The control flag has to follow the type.
    m_input.video3D = {m_input.video3D.inputType, type, depth, swapLeftRight};
    m_input.setControlFlag(InputControl::Output3D, type != Type3D::Off);
}

bool MxMediaInputItem::isAllInput3DSource() const
{
    return m_input.isStereoSource();
}

int MxMediaInputItem::getKeepOriginalFrameRateValue() const
{
    const AVVideoInfo* video = m_input.GetFirstEnabledVideoInfo();
    // 30000/1001 gives 29970, the fraction being cut off. A zero denominator or a missing video
    // stream gives the fallback.
    return video && video->frameRateDen != 0 ? int(video->frameRateNum * 1000.0 / video->frameRateDen)
                                             : FallbackFrameRate;
}

bool MxMediaInputItem::setAudioTrack(int stream)
{
    const AVAudioInfo* audio = m_input.GetAudioInfo(stream);
    // -1 is accepted without a matching stream. Any other number must name an existing stream that
    // is not the enabled one already.
    if (stream != -1 && (!audio || stream == m_input.enabledAudioStream()))
        return false;
    m_input.EnableAudioStream(stream, true);
    if (!audio)
        return true;

    const COOutput* output = parentItem() ? parentItem()->output(0, false) : nullptr;
    if (!output)
        return false;
    // Surround output needs a track with the same number of channels: a 6-channel output takes a
    // 6-channel track but not a stereo one. An output that is not surround takes either.
    if (!ProfileRules::isSurround(output->channels) || output->channels == audio->channels)
        return true;
    KvMessageBox::critical(nullptr, tr("Warning"),
                           tr("Your current audio output is 5.1 channels or higher, conversion can't be performed."));
    return false;
}

bool MxMediaInputItem::setSubtitleTrack(int stream)
{
    // False means that the track was already chosen and nothing changed.
    if (const CIStream* chosen = m_input.GetSubStream(stream); chosen && chosen->enabled)
        return false;
    m_input.EnableSubtitleStream(stream, true);
    return true;
}

void MxMediaInputItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** map)
{
    *map = &m_audioInfoMap;
}

void MxMediaInputItem::getSubtitleEx(QMap<int, CI_Subtitle>** map)
{
    *map = &m_subtitleInfoMap;
}

bool MxMediaInputItem::checkProfileUsablity(const MxProfileItem* profile, bool selectAudio, bool showMessage,
                                            QString& error)
{
    if (!profile)
        return false;
    const QString refusal =
        ProfileRules::refusal(m_input, {profile->extension, profile->formatName, profile->channels, profile->audioOnly},
                              ProfileRules::Occasion::ChoosingProfile);
    if (!refusal.isEmpty()) {
        // The rule leaves a placeholder in its text, which the name of this input fills.
        error = refusal.arg(name());
        if (showMessage)
            KvMessageBox::critical(nullptr, tr("Profile"), error);
        return false;
    }

    // Picks the first track with the profile's channel count: with tracks of 2, 6 and 6 channels,
    // a 6-channel profile enables the second. Without a match the choice stays as it is.
    if (selectAudio && ProfileRules::isSurround(profile->channels)) {
        for (int stream = 0; stream < m_input.GetAudioStreamCount(); ++stream) {
            if (m_input.GetAudioInfo(stream)->channels == profile->channels) {
                m_input.EnableAudioStream(stream, true);
                break;
            }
        }
    }
    return true;
}

bool MxMediaInputItem::onPrevOutputItemChanged(MxVideoModelItem* output, const MxProfileItem* profile, bool selectAudio,
                                               bool quiet, QString& error)
{
    // This also turns away a null profile, so the code below may use it unchecked.
    if (!output || !checkProfileUsablity(profile, selectAudio, !quiet, error))
        return false;
    if (m_input.GetFirstEnabledVideoInfo() && !m_input.watermark.file.isEmpty()) {
        // An audio profile has no frame; the empty size makes the watermark fit the source
        // instead.
        const QSize frame = profile->audioOnly ? QSize() : QSize(profile->width, profile->height);
        m_input.watermark.setRect(m_watermarkHelper.rectIn(frameOrSourceSize(frame)));
    }
    return true;
}

bool MxMediaInputItem::checkOutputUsablity(MxVideoModelItem* output, QString& error) const
{
    const auto* target = qobject_cast<MxMediaOutputItem*>(output);
    if (!target)
        return false;
    const COOutput* record = target->output(0, false);
    // The same rules as for choosing a profile, but fed from the output's own record and for the
    // occasion of converting. No message box appears; the caller gets the text, and error stays
    // untouched on success.
    const QString refusal = ProfileRules::refusal(
        m_input, {target->extension(), record->formatName.toString(), record->channels, record->isAudioOnly()},
        ProfileRules::Occasion::Converting);
    if (!refusal.isEmpty())
        error = refusal.arg(name());
    return refusal.isEmpty();
}

QVariant MxMediaInputItem::data(const QString& key, int role) const
{
    if (key == mxvideo_column_name) {
        if (role == Qt::TextAlignmentRole)
            return ColumnData::Alignment;
        // The check box role is held back, so an input row shows none, while the other roles share
        // the common handling.
        return role == Qt::CheckStateRole ? QVariant() : ColumnData::nameAndCheckBox(*this, role);
    }
    if (key == mxvideo_column_resolution) {
        const AVVideoInfo* video = m_input.GetFirstEnabledVideoInfo();
        // A disabled video stream counts as none, and the size is then empty.
        return ColumnData::resolution(video ? video->size() : QSize(), role);
    }
    if (key == mxvideo_column_duration)
        return ColumnData::length(m_input.sourceDuration(), role);
    if (key == mxvideo_column_trimmed_length)
        return ColumnData::convertedLength(m_input.effectiveLength(), role);
    if (key == mxvideo_column_filepath)
        return ColumnData::text(m_path, role);
    return {};
}

bool MxMediaInputItem::setData(const QString&, const QVariant&, int)
{
    // Input rows are not edited through the list; changes come in through the methods above.
    return false;
}

Qt::ItemFlags MxMediaInputItem::flags(const QString&) const
{
    return {};
}
