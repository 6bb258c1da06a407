// What a row answers to the operations that its kind has no use for.

#include "MxVideoEditor/MxVideoModelItem.h"

MxVideoModelItem::ItemType MxVideoModelItem::itemType() const
{
    return Type_ModelItem;
}

bool MxVideoModelItem::isDownloadItem() const
{
    return false;
}

// Together with the null from item(), this lets a walk over the tree treat every row alike: it
// simply finds nothing below.
int MxVideoModelItem::itemCount() const
{
    return 0;
}

MxVideoModelItem* MxVideoModelItem::item(int) const
{
    return nullptr;
}

int MxVideoModelItem::itemIndex(const MxVideoModelItem*) const
{
    return -1;
}

void MxVideoModelItem::setItemIndex(MxVideoModelItem*, int) {}

// The rows are not adopted, so they still belong to the caller.
void MxVideoModelItem::appendItem(const QList<MxVideoModelItem*>&) {}

void MxVideoModelItem::appendItem(MxVideoModelItem*) {}

void MxVideoModelItem::insertItem(int, const QList<MxVideoModelItem*>&) {}

void MxVideoModelItem::insertItem(int, MxVideoModelItem*) {}

void MxVideoModelItem::removeItem(MxVideoModelItem*) {}

void MxVideoModelItem::removeItem(int) {}

// Deletes nothing even when asked to, as there are no rows below.
void MxVideoModelItem::removeAll(bool) {}

void MxVideoModelItem::saveSnapshotPicture(QImage, bool) {}

CIInput* MxVideoModelItem::input()
{
    return nullptr;
}

MxCropHelper* MxVideoModelItem::mxCropHelper()
{
    return nullptr;
}

MxWatermarkHelper* MxVideoModelItem::mxWatermarkHelper()
{
    return nullptr;
}

// Leaves the caller's array untouched; the count of 0 says that no entry may be read.
int MxVideoModelItem::inputList(const CIInput**, int)
{
    return 0;
}

bool MxVideoModelItem::updateInputData(const CIInput*, const MxCropHelper*, const MxWatermarkHelper*)
{
    return false;
}

void MxVideoModelItem::onApplyWatermark2All(const CIInput*, const MxWatermarkHelper*) {}

bool MxVideoModelItem::isAllInput3DSource() const
{
    return false;
}

bool MxVideoModelItem::isContainDVDItem() const
{
    return false;
}

bool MxVideoModelItem::isContainBDItem() const
{
    return false;
}

int MxVideoModelItem::getKeepOriginalFrameRateValue() const
{
    return 0;
}

// True although nothing is stored: the row has no objection.
bool MxVideoModelItem::setAudioTrack(int)
{
    return true;
}

bool MxVideoModelItem::setSubtitleTrack(int)
{
    return true;
}

// The argument itself must not be null, but the map it receives is, so the caller has to test that
// before use.
void MxVideoModelItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** map)
{
    *map = nullptr;
}

void MxVideoModelItem::getSubtitleEx(QMap<int, CI_Subtitle>** map)
{
    *map = nullptr;
}

// Accepts whatever is offered and leaves the error text as it was.
bool MxVideoModelItem::setProfileIndex(const QModelIndex&, const MxProfileItem*, bool, bool, QString&)
{
    return true;
}

bool MxVideoModelItem::checkProfileUsablity(const MxProfileItem*, bool, bool, QString&)
{
    return true;
}

bool MxVideoModelItem::onPrevOutputItemChanged(MxVideoModelItem*, const MxProfileItem*, bool, bool, QString&)
{
    return true;
}

// Null selects the answers for a row without outputs: outputCount gives 0, profileIndex an invalid
// index, and prepareConvert succeeds. A container then takes its check state from its children.
MxMediaOutputItemContainer* MxVideoModelItem::activeOutputs() const
{
    return nullptr;
}

bool MxVideoModelItem::isConvertExecutable(QString&, QString)
{
    return true;
}

double MxVideoModelItem::calcConvertTime() const
{
    return 0;
}

MxVideoModelItem::ProcessState MxVideoModelItem::processState() const
{
    return State_Undef;
}

void MxVideoModelItem::setProcessState(ProcessState) {}

// Lies outside 0 to 100, so it cannot be mistaken for work that has just begun.
int MxVideoModelItem::processPercentage() const
{
    return -1;
}

void MxVideoModelItem::setProcessPercentage(int) {}
