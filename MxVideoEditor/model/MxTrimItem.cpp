/*
 * Turns one source into a trim row that keeps an uncut copy in m_inputItem and has the segments as
 * its children. m_merge, set by the init methods, decides who is converted: a merged trim checks
 * and changes its own output and reports the segments as joined inputs, while an unmerged one
 * leaves profiles, outputs and the conversion check to the segments. The uncut copy also serves as
 * the store from which segments read settings they have not set themselves. Segment names come
 * from m_baseName and are numbered again whenever the children are rearranged.
 */
#include "MxVideoEditor/model/MxTrimItem.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMediaItem.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "MxVideoEditor/model/Naming.h"
#include "MxVideoEditor/model/OutputNames.h"

namespace {

// The name of the disc that a title, a chapter or a playlist is on; empty for any other row.
QString discNameOf(const MxVideoModelItem* row)
{
    for (; row; row = row->parentItem()) {
        if (row->itemType() == MxVideoModelItem::Type_DVDItem || row->itemType() == MxVideoModelItem::Type_BDItem)
            return row->name();
    }
    return {};
}

QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    // The test is for more than 0 so that a leading dot does not empty the name: "a.b.mkv" gives
    // "a.b", while ".mkv" and a name without a dot stay whole.
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

MxTrimItem::MxTrimItem(MxVideoModel* model, QObject* parent)
    : MxJoinedItem(model, parent)
    , m_inputItem(std::make_unique<MxMediaInputItem>(model, this))
{
    m_inputItem->setParentItem(this);
}

// Defined here, where MxMediaInputItem is a complete type, as its deletion by the unique_ptr
// needs.
MxTrimItem::~MxTrimItem() = default;

bool MxTrimItem::initFromSource(MxVideoModelItem* source, bool merge, const QModelIndex& profileIndex)
{
    if (!m_inputItem->copyFrom(source))
        return false;
    m_merge = merge;
    const QString base = prefixedName(discNameOf(source), withoutExtension(source->name()));
    // The name has to be set before initOutput(), which gives it to the output as well.
    setName(model()->buildUsableTrimItemName(base, m_baseName));
    initOutput(profileIndex);
    copyForceSubtitleFrom(*source);
    return true;
}

bool MxTrimItem::initFromTrim(MxTrimItem* oldTrim, bool merge, bool keepOutput, const QModelIndex& profileIndex)
{
    // A missing trim or a failed copy answers false before any other member is touched.
    if (!oldTrim || !m_inputItem->copyFrom(oldTrim->inputItem()))
        return false;
    m_merge = merge;
    // Both names are taken over unchanged, so new segments are numbered under the same base name
    // as the old ones.
    m_baseName = oldTrim->m_baseName;
    setName(oldTrim->name());
    // Only the first output is carried over. Otherwise the output starts afresh from the profile
    // index and the name set above.
    if (keepOutput)
        outputContainer()->firstOutput()->copyFrom(oldTrim->outputContainer()->firstOutput());
    else
        initOutput(profileIndex);
    copyForceSubtitleFrom(*oldTrim);
    return true;
}

void MxTrimItem::initOutput(const QModelIndex& profileIndex)
{
    outputContainer()->firstOutput()->setOutputName(profileIndex, name());
    m_inputItem->applyProfile(profileIndex, nullptr);
}

CIInput* MxTrimItem::sourceInput() const
{
    return m_inputItem->input();
}

QList<MxMediaItem*> MxTrimItem::segments() const
{
    QList<MxMediaItem*> found;
    for (MxVideoModelItem* child : childItems()) {
        if (auto* segment = qobject_cast<MxMediaItem*>(child))
            found.append(segment);
    }
    return found;
}

QList<MxMediaInputItem*> MxTrimItem::joinedInputs() const
{
    QList<MxMediaInputItem*> inputs;
    // An unmerged trim reports no joined inputs, since its segments are converted one by one.
    if (m_merge) {
        for (const MxMediaItem* segment : segments())
            inputs.append(segment->inputItem());
    }
    return inputs;
}

void MxTrimItem::updateSegmentNames()
{
    // The segments trade names among themselves, so none may find its new one still taken.
    for (const MxMediaItem* segment : segments()) {
        // If two segments swap rows, the first wants the name that the second still holds, hence a
        // full pass of releases before any name is given out. Names that the user typed are not
        // released.
        const MxMediaOutputItem* output = segment->outputContainer()->firstOutput();
        if (isListed() && !output->isNameEditedByUser())
            OutputNames::of(*model()).release(output);
    }

    int number = 0;
    for (MxMediaItem* segment : segments()) {
        // Both values go into one arg() call, so a marker such as %2 inside the base name is not
        // filled in by mistake. With the base name "Clip" the second row becomes "Clip-Segment 2"
        // in the untranslated text.
        const QString name = tr("%1-Segment %2").arg(m_baseName, QString::number(++number));
        segment->outputContainer()->firstOutput()->setDefaultOutputName(name);
        segment->setName(name);
    }
}

void MxTrimItem::childrenRearranged()
{
    updateSegmentNames();
}

MxVideoModelItem::ItemType MxTrimItem::itemType() const
{
    return Type_TrimItem;
}

bool MxTrimItem::updateInputData(const CIInput* input, const MxCropHelper* crop, const MxWatermarkHelper* watermark)
{
    if (!m_merge || !MxJoinedItem::updateInputData(input, crop, watermark))
        return false;
    // The uncut copy takes the 3D output only after the base class has accepted the update.
    m_inputItem->set3DOutput(input->output3DType(), input->video3D.depth, input->video3D.swapLeftRight);
    return true;
}

void MxTrimItem::onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark)
{
    // This is done for unmerged trims too, because a segment without a watermark of its own reads
    // the trim's from the uncut copy.
    outputContainer()->applyWatermarkTo(m_inputItem.get(), input, watermark);
    MxJoinedItem::onApplyWatermark2All(input, watermark);
}

bool MxTrimItem::isAllInput3DSource() const
{
    // The segments are cuts of one source, so the uncut copy can answer even before there are any.
    return m_inputItem->isAllInput3DSource();
}

bool MxTrimItem::isContainDVDItem() const
{
    return m_inputItem->isDVDSource();
}

bool MxTrimItem::isContainBDItem() const
{
    return m_inputItem->isBDSource();
}

bool MxTrimItem::setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile, bool skipSourceCheck,
                                 bool quiet, QString& error)
{
    // True means that there is nothing to do here, not that a profile was set; the error text
    // stays as it was.
    if (!m_merge)
        return true;
    // The output goes first because it can refuse. After a refusal the uncut copy still has its
    // former profile.
    if (!outputContainer()->setSingleProfile(profileIndex, profile, skipSourceCheck, quiet, error))
        return false;
    m_inputItem->applyProfile(profileIndex, profile);
    finishProfileChange(profileIndex, profile);
    return true;
}

bool MxTrimItem::checkProfileUsablity(const MxProfileItem* profile, bool selectAudio, bool showMessage, QString& error)
{
    // The first segment stands for the others, as they share a source. A trim without segments
    // answers false.
    return m_merge && item(0) && item(0)->checkProfileUsablity(profile, selectAudio, showMessage, error);
}

MxMediaOutputItemContainer* MxTrimItem::activeOutputs() const
{
    return m_merge ? outputContainer() : nullptr;
}

bool MxTrimItem::isConvertExecutable(QString& error, QString outDir)
{
    // An unmerged trim writes nothing itself, so it must not hold up the conversion. For a merged
    // one the uncut copy is checked, not the segments.
    return !m_merge || outputContainer()->canConvert({m_inputItem.get()}, outDir, error);
}
