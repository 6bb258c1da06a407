/*
 * Lets several inputs behave as one row with a single set of outputs. Subclasses name the parts
 * through joinedInputs(), and the methods here either sum over them, pass a setting to each or ask
 * them all for consent. Profile changes go to the output container first and reach the parts only
 * when it has accepted. Column data and flags come from that container as long as activeOutputs()
 * gives one.
 */
#include "MxVideoEditor/model/MxJoinedItem.h"

#include "MxVideoEditor/model/ColumnData.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"

#include <algorithm>

MxJoinedItem::MxJoinedItem(MxVideoModel* model, QObject* parent)
    : MxVideoModelItemContainer(model, parent)
    , m_outputContainer(MxMediaOutputItemContainer::createFor(this))
{}

MxJoinedItem::~MxJoinedItem() = default;

int MxJoinedItem::inputList(const CIInput** inputs, int max)
{
    const QList<MxMediaInputItem*> parts = joinedInputs();
    // Filled completely or not at all: with 3 parts and room for 2, nothing is written and 3 is
    // still returned, so a caller can ask for the size first.
    if (inputs && max >= parts.size())
        std::transform(parts.begin(), parts.end(), inputs, [](MxMediaInputItem* part) { return part->input(); });
    return int(parts.size());
}

bool MxJoinedItem::updateInputData(const CIInput* input, const MxCropHelper* /*crop*/,
                                   const MxWatermarkHelper* /*watermark*/)
{
    const QList<MxMediaInputItem*> parts = joinedInputs();
    const auto isIn3D = [](MxMediaInputItem* part) { return part->input()->output3DType() != Type3D::Off; };
    // Settings with 3D off are of use only if some part has it on: they then switch it off for all
    // parts. If none has, there is nothing to do and the call is refused.
    if (!input
        || (!(input->GetInputControl() & InputControl::Output3D) && std::none_of(parts.begin(), parts.end(), isIn3D)))
        return false;
    for (MxMediaInputItem* part : parts)
        part->set3DOutput(input->output3DType(), input->video3D.depth, input->video3D.swapLeftRight);
    reportChange(mxvideo_column_3dflags);
    return true;
}

int MxJoinedItem::getKeepOriginalFrameRateValue() const
{
    // The first part speaks for the whole row; without parts the rate is 0.
    const MxMediaInputItem* first = joinedInputs().value(0);
    return first ? first->getKeepOriginalFrameRateValue() : 0;
}

bool MxJoinedItem::setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile, bool skipSourceCheck,
                                   bool quiet, QString& error)
{
    // A refusal here leaves the parts untouched.
    if (!m_outputContainer->setSingleProfile(profileIndex, profile, skipSourceCheck, quiet, error))
        return false;
    finishProfileChange(profileIndex, profile);
    return true;
}

void MxJoinedItem::finishProfileChange(const QModelIndex& profileIndex, const MxProfileItem* profile)
{
    for (MxMediaInputItem* part : joinedInputs())
        part->applyProfile(profileIndex, profile);
    reportProfileChange();
}

bool MxJoinedItem::checkProfileUsablity(const MxProfileItem* profile, bool selectAudio, bool showMessage,
                                        QString& error)
{
    const QList<MxMediaInputItem*> parts = joinedInputs();
    // Stops at the first part that refuses, so the error is about that one. A row without parts
    // passes.
    return std::all_of(parts.begin(), parts.end(), [&](MxMediaInputItem* part) {
        return part->checkProfileUsablity(profile, selectAudio, showMessage, error);
    });
}

bool MxJoinedItem::onPrevOutputItemChanged(MxVideoModelItem* output, const MxProfileItem* profile, bool selectAudio,
                                           bool quiet, QString& error)
{
    // No part may fit its watermark to the new frame before all have agreed to it.
    if (!activeOutputs() || !MxJoinedItem::checkProfileUsablity(profile, false, !quiet, error))
        return false;
    // The first round passed selectAudio as false, so that no part switched its audio track early.
    // This one may switch tracks and fits the watermarks.
    const QList<MxMediaInputItem*> parts = joinedInputs();
    return std::all_of(parts.begin(), parts.end(), [&](MxMediaInputItem* part) {
        return part->onPrevOutputItemChanged(output, profile, selectAudio, quiet, error);
    });
}

MxMediaOutputItemContainer* MxJoinedItem::activeOutputs() const
{
    // Virtual, so the methods here ask through it and test for null rather than use the member
    // directly.
    return m_outputContainer.get();
}

bool MxJoinedItem::isConvertExecutable(QString& error, QString outDir)
{
    return m_outputContainer->canConvert(joinedInputs(), outDir, error);
}

double MxJoinedItem::calcConvertTime() const
{
    // The parts run one after another, so their lengths add up: 60 s and 30 s make 90 s.
    double seconds = 0;
    for (const MxMediaInputItem* part : joinedInputs())
        seconds += part->input()->effectiveLength();
    return seconds;
}

QVariant MxJoinedItem::data(const QString& key, int role) const
{
    if (key == mxvideo_column_name) {
        const QVariant value = ColumnData::nameAndCheckBox(*this, role);
        return value.isValid() ? value : ColumnData::text(name(), role);
    }
    // Without active outputs the row is a mere group, with a name and nothing in the other
    // columns.
    if (!activeOutputs())
        return {};
    if (key == mxvideo_column_trimmed_length)
        return ColumnData::convertedLength(calcConvertTime(), role);
    if (key == mxvideo_column_duration) {
        double seconds = 0;
        for (const MxMediaInputItem* part : joinedInputs())
            seconds += part->input()->sourceDuration();
        return ColumnData::length(seconds, role);
    }
    return m_outputContainer->ownerData(key, role);
}

bool MxJoinedItem::setData(const QString& key, const QVariant& value, int role)
{
    return activeOutputs() ? m_outputContainer->setOwnerData(key, value, role)
                           : ColumnData::setCheckBox(*this, key, value, role);
}

Qt::ItemFlags MxJoinedItem::flags(const QString& key) const
{
    return activeOutputs() ? m_outputContainer->ownerFlags(key) : ColumnData::groupFlags(key);
}
