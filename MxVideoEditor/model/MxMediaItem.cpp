#include "MxVideoEditor/model/MxMediaItem.h"

#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"

MxMediaItem::MxMediaItem(MxVideoModel* model, QObject* parent)
    : MxVideoModelItem(model, parent)
    , m_inputItem(std::make_unique<MxMediaInputItem>(model, this))
    , m_outputContainer(MxMediaOutputItemContainer::createFor(this))
{
    m_inputItem->setParentItem(this);
}

MxMediaItem::~MxMediaItem() = default;

void MxMediaItem::initOutput(const QString& baseName, const QModelIndex& profileIndex, const MxProfileItem* profile)
{
    m_outputContainer->firstOutput()->setOutputName(profileIndex, baseName, profile);
    m_inputItem->applyProfile(profileIndex, profile);
}

bool MxMediaItem::addOutput()
{
    return m_outputContainer->addOutput(0);
}

MxVideoModelItem::ItemType MxMediaItem::itemType() const
{
    return Type_MediaItem;
}

int MxMediaItem::itemCount() const
{
    return m_outputContainer->isShown() ? 1 : 0;
}

MxVideoModelItem* MxMediaItem::item(int row) const
{
    return row == 0 ? m_outputContainer.get() : nullptr;
}

int MxMediaItem::itemIndex(const MxVideoModelItem* child) const
{
    return child == m_outputContainer.get() ? 0 : -1;
}

void MxMediaItem::setName(const QString& name)
{
    m_inputItem->setName(name);
    emit videoItemDataChanged(mxvideo_column_name, Qt::DisplayRole, {});
}

bool MxMediaItem::updateInputData(const CIInput* input, const MxCropHelper* crop, const MxWatermarkHelper* watermark)
{
    if (!m_inputItem->updateInputData(input, crop, watermark))
        return false;
    reportChange(mxvideo_column_3dflags);
    return true;
}

void MxMediaItem::onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark)
{
    m_outputContainer->applyWatermarkTo(m_inputItem.get(), input, watermark);
}

bool MxMediaItem::setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile, bool skipSourceCheck,
                                  bool quiet, QString& error)
{
    if (!m_outputContainer->setSingleProfile(profileIndex, profile, skipSourceCheck, quiet, error))
        return false;
    m_inputItem->applyProfile(profileIndex, profile);
    reportProfileChange();
    return true;
}

MxMediaOutputItemContainer* MxMediaItem::activeOutputs() const
{
    return m_outputContainer.get();
}

bool MxMediaItem::isConvertExecutable(QString& error, QString outDir)
{
    return m_outputContainer->canConvert({m_inputItem.get()}, outDir, error);
}

double MxMediaItem::calcConvertTime() const
{
    return m_inputItem->input()->effectiveLength();
}

QVariant MxMediaItem::data(const QString& key, int role) const
{
    if (key == mxvideo_column_name && role == Qt::CheckStateRole)
        return int(checkState());
    const QVariant ofSource = m_inputItem->data(key, role);
    return ofSource.isValid() ? ofSource : m_outputContainer->ownerData(key, role);
}

bool MxMediaItem::setData(const QString& key, const QVariant& value, int role)
{
    return m_outputContainer->setOwnerData(key, value, role);
}

Qt::ItemFlags MxMediaItem::flags(const QString& key) const
{
    return m_outputContainer->ownerFlags(key);
}

// The rest is the input's business.

QString MxMediaItem::name() const
{
    return m_inputItem->name();
}

bool MxMediaItem::isDecorationThumbnailValid() const
{
    return m_inputItem->isDecorationThumbnailValid();
}

QImage MxMediaItem::decorationThumbnail() const
{
    return m_inputItem->decorationThumbnail();
}

void MxMediaItem::setDecorationThumbnail(const QImage& image)
{
    m_inputItem->setDecorationThumbnail(image);
}

QImage MxMediaItem::thumbnail() const
{
    return m_inputItem->thumbnail();
}

void MxMediaItem::setThumbnail(const QImage& image)
{
    m_inputItem->setThumbnail(image);
}

void MxMediaItem::saveSnapshotPicture(QImage picture, bool setAsThumbnail)
{
    m_inputItem->saveSnapshotPicture(picture, setAsThumbnail);
}

CIInput* MxMediaItem::input()
{
    return m_inputItem->input();
}

MxCropHelper* MxMediaItem::mxCropHelper()
{
    return m_inputItem->mxCropHelper();
}

MxWatermarkHelper* MxMediaItem::mxWatermarkHelper()
{
    return m_inputItem->mxWatermarkHelper();
}

int MxMediaItem::inputList(const CIInput** inputs, int max)
{
    return m_inputItem->inputList(inputs, max);
}

bool MxMediaItem::isAllInput3DSource() const
{
    return m_inputItem->isAllInput3DSource();
}

int MxMediaItem::getKeepOriginalFrameRateValue() const
{
    return m_inputItem->getKeepOriginalFrameRateValue();
}

bool MxMediaItem::setAudioTrack(int stream)
{
    return m_inputItem->setAudioTrack(stream);
}

bool MxMediaItem::setSubtitleTrack(int stream)
{
    return m_inputItem->setSubtitleTrack(stream);
}

void MxMediaItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** map)
{
    m_inputItem->getAudioInputsEx(map);
}

void MxMediaItem::getSubtitleEx(QMap<int, CI_Subtitle>** map)
{
    m_inputItem->getSubtitleEx(map);
}

bool MxMediaItem::checkProfileUsablity(const MxProfileItem* profile, bool selectAudio, bool showMessage, QString& error)
{
    return m_inputItem->checkProfileUsablity(profile, selectAudio, showMessage, error);
}

bool MxMediaItem::onPrevOutputItemChanged(MxVideoModelItem* output, const MxProfileItem* profile, bool selectAudio,
                                          bool quiet, QString& error)
{
    return m_inputItem->onPrevOutputItemChanged(output, profile, selectAudio, quiet, error);
}
