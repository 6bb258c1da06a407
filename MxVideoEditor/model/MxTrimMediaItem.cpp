/*
 * Gives a segment its own copy of the source and works out, each time it is asked, which settings
 * come from the trim. The three init methods share cutFrom(), which copies the input and sets the
 * range. writtenInput() and writtenWatermark() then mix in the trim's present values, so a later
 * change of the trim arrives without being stored in the segment. Whether the segment is merged is
 * also asked of the trim every time, and that switches off its outputs, output columns and flags.
 * The two free functions let callers treat segments and other rows alike.
 */
#include "MxVideoEditor/model/MxTrimMediaItem.h"

#include "MxVideoEditor/model/ColumnData.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "MxVideoEditor/model/MxTrimItem.h"
#include "MxVideoEditor/model/Naming.h"

MxTrimMediaItem::MxTrimMediaItem(MxVideoModel* model, QObject* parent)
    : MxMediaItem(model, parent)
    , m_parentTrim(qobject_cast<MxTrimItem*>(parent))
{}

bool MxTrimMediaItem::isMerged() const
{
    return m_parentTrim && m_parentTrim->isMerged();
}

// The source gives the input, and the row the forced-subtitle state.
bool MxTrimMediaItem::cutFrom(MxVideoModelItem* source, const MxVideoModelItem* row, double start, double end)
{
    if (!inputItem()->copyFrom(source))
        return false;
    const auto* segment = qobject_cast<const MxTrimMediaItem*>(source);
    // Cut from any other row, the segment has no settings of its own yet and follows its trim in
    // all of them.
    m_ownSettings = segment ? segment->m_ownSettings : Settings();
    // This overwrites the range that came with the copy, so cutting from a segment still counts
    // from the start of the source. A cut from 10 to 25 seconds is stored as start 10 and length
    // 15.
    input()->trimStart = start;
    input()->trimLength = end - start;
    copyForceSubtitleFrom(*row);
    return true;
}

bool MxTrimMediaItem::initFromSegment(MxTrimMediaItem* segment, double start, double end, bool keepOwnOutput,
                                      const QModelIndex& profileIndex)
{
    // Only a segment that starts a new output needs the profile index; one that keeps its output
    // copies it from the old segment.
    if (!keepOwnOutput)
        return initFromSource(segment, start, end, profileIndex);
    return cutFrom(segment, segment, start, end)
           && outputContainer()->firstOutput()->copyFrom(segment->outputContainer()->firstOutput());
}

bool MxTrimMediaItem::initFromTrim(MxTrimItem* trim, double start, double end, const QModelIndex& profileIndex)
{
    // The uncut input is no row of its own, so the forced-subtitle state is read from the trim.
    if (!trim || !cutFrom(trim->inputItem(), trim, start, end))
        return false;
    outputContainer()->firstOutput()->setOutputName(profileIndex, sourceBaseName(inputItem()->path()));
    return true;
}

bool MxTrimMediaItem::initFromSource(MxVideoModelItem* source, double start, double end,
                                     const QModelIndex& profileIndex)
{
    if (!cutFrom(source, source, start, end))
        return false;
    initOutput(sourceBaseName(inputItem()->path()), profileIndex, nullptr);
    return true;
}

CIInput MxTrimMediaItem::writtenInput() const
{
    // Working on a copy keeps the trim's values out of the stored input, so the flags can decide
    // afresh on the next call.
    CIInput written = *inputItem()->input();
    const CIInput* trim = m_parentTrim ? m_parentTrim->sourceInput() : nullptr;
    if (!trim)
        return written;
    // Streams and range are the segment's own. So is the 3D output, which follows the profile of the output that is
    // written: the segment's own where the trim is not merged, and every road gives a merged trim's to its segments.
    // A setting that no edit of the segment's own has set is its trim's: the value that both had at the cut, or the one
    // that the trim took since.
    const auto take = [this](Setting setting, auto& own, const auto& trimValue) {
        if (!m_ownSettings.testFlag(setting))
            own = trimValue;
    };
    // If only Crop is held, a volume that the trim got after the cut replaces effectA here, while
    // the segment's crop stays.
    take(VideoEffects, written.effectV, trim->effectV);
    take(Sound, written.effectA, trim->effectA);
    take(Crop, written.crop, trim->crop);
    take(RotateFlip, written.rotateFlip, trim->rotateFlip);
    take(Enhance, written.enhance, trim->enhance);
    if (takesTrimWatermark())
        written.watermark = trim->watermark;
    return written;
}

bool MxTrimMediaItem::takesTrimWatermark() const
{
    // Both writtenInput() and writtenWatermark() ask this, so that the watermark and its helper
    // come from the same item.
    return m_parentTrim && m_parentTrim->sourceInput() && !m_ownSettings.testFlag(Watermark);
}

const MxWatermarkHelper* MxTrimMediaItem::writtenWatermark() const
{
    return (takesTrimWatermark() ? m_parentTrim->inputItem() : inputItem())->mxWatermarkHelper();
}

MxVideoModelItem::ItemType MxTrimMediaItem::itemType() const
{
    return Type_TrimMediaItem;
}

void MxTrimMediaItem::onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark)
{
    // The frame has to be that of the output which will be written, and a merged segment has none.
    // isMerged() is true only with a trim, so the pointer needs no further test.
    const MxMediaOutputItemContainer* outputs = isMerged() ? m_parentTrim->outputContainer() : outputContainer();
    outputs->applyWatermarkTo(inputItem(), input, watermark);
}

bool MxTrimMediaItem::setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile,
                                      bool skipSourceCheck, bool quiet, QString& error)
{
    // Without a trim the answer is false. A merged segment takes the profile for its input only,
    // because the output belongs to the trim.
    if (!isMerged())
        return m_parentTrim && MxMediaItem::setProfileIndex(profileIndex, profile, skipSourceCheck, quiet, error);
    inputItem()->applyProfile(profileIndex, profile);
    return true;
}

MxMediaOutputItemContainer* MxTrimMediaItem::activeOutputs() const
{
    return isMerged() ? nullptr : outputContainer();
}

bool MxTrimMediaItem::isConvertExecutable(QString& error, QString outDir)
{
    // A merged segment never holds up the conversion; its trim answers for the output.
    return isMerged() || MxMediaItem::isConvertExecutable(error, outDir);
}

QVariant MxTrimMediaItem::data(const QString& key, int role) const
{
    // A merged segment still shows its other columns. Without a trim nothing is shown.
    const bool hidden = isMerged() && (ColumnData::isOfOutput(key) || role == Qt::CheckStateRole);
    return m_parentTrim && !hidden ? MxMediaItem::data(key, role) : QVariant();
}

bool MxTrimMediaItem::setData(const QString& key, const QVariant& value, int role)
{
    return m_parentTrim && !(isMerged() && ColumnData::isOfOutput(key)) && MxMediaItem::setData(key, value, role);
}

Qt::ItemFlags MxTrimMediaItem::flags(const QString& key) const
{
    // A merged segment gets no flags at all, not even those for enabled or selectable.
    return m_parentTrim && !isMerged() ? MxMediaItem::flags(key) : Qt::ItemFlags();
}

CIInput writtenInputOf(MxVideoModelItem& row)
{
    const auto* segment = qobject_cast<const MxTrimMediaItem*>(&row);
    // Either way the caller gets a copy, whose changes do not reach the row. A row that is not a
    // segment must have an input, as it is dereferenced here.
    return segment ? segment->writtenInput() : *row.input();
}

const MxWatermarkHelper* writtenWatermarkOf(MxVideoModelItem& row)
{
    const auto* segment = qobject_cast<const MxTrimMediaItem*>(&row);
    return segment ? segment->writtenWatermark() : row.mxWatermarkHelper();
}
