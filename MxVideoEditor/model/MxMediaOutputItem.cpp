#include "MxVideoEditor/model/MxMediaOutputItem.h"

#include "FfmpegWrapper/SourceAddress.h"
#include "Framework/KvMessageBox.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/conversion/MxConvertFileOverwriteDlg.h"
#include "MxVideoEditor/model/Acceleration.h"
#include "MxVideoEditor/model/ColumnData.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "MxVideoEditor/model/Naming.h"
#include "MxVideoEditor/model/OutputNames.h"

#include <QFile>
#include <QFileInfo>

#include <climits>

namespace {

constexpr int MaximumPathLength = 260;
constexpr int StatusValue = 36; // The state of a conversion is its manager's, so this column never changes.

QString engineAddress(const QString& target)
{
    return SourceAddress{.path = target}.toString();
}

// A link is the user's own even when what it leads to has gone, so it takes the name as a file does.
bool isTaken(const QString& path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

QString pathTooLongText()
{
    return MxMediaOutputItem::tr("File path surpass the limitation of system.");
}

} // namespace

MxMediaOutputItem::MxMediaOutputItem(MxVideoModel* model, QObject* parent)
    : MxVideoModelItem(model, parent)
{}

MxVideoModelItem::ItemType MxMediaOutputItem::itemType() const
{
    return Type_MediaOutput;
}

bool MxMediaOutputItem::copyFrom(const MxMediaOutputItem* other)
{
    if (!other)
        return false;
    m_output = other->m_output;
    m_profileIndex = other->m_profileIndex;
    m_extension = other->m_extension;
    m_extraOptions = other->m_extraOptions;
    m_renameCounter = other->m_renameCounter;
    m_nameEditedByUser = other->m_nameEditedByUser;
    setBaseName(other->m_baseName);
    return true;
}

void MxMediaOutputItem::setOutputName(const QModelIndex& profileIndex, const QString& name,
                                      const MxProfileItem* profile)
{
    m_baseName = outputBaseName(name, sourceName());
    QString error;
    if (!setProfileIndex(profileIndex, profile, true, true, error))
        claimName();
}

bool MxMediaOutputItem::setDefaultOutputName(const QString& name)
{
    if (!m_nameEditedByUser)
        setBaseName(outputBaseName(name, sourceName()));
    return true;
}

QString MxMediaOutputItem::sourceName() const
{
    return m_sourceItem ? m_sourceItem->name() : QString();
}

// Whether converting the list would write this output.
bool MxMediaOutputItem::isInUse() const
{
    return m_profileIndex.isValid() && m_sourceItem && m_sourceItem->isListed()
           && m_sourceItem->activeOutputs() == parentItem() && index() >= 0;
}

void MxMediaOutputItem::setBaseName(const QString& name)
{
    m_baseName = isInUse() ? OutputNames::of(*model()).claim(this, name, m_extension) : name;
}

bool MxMediaOutputItem::setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile,
                                        bool skipSourceCheck, bool quiet, QString& error)
{
    profile = resolveProfile(profileIndex, profile);
    if (!profile)
        return false;
    if (!skipSourceCheck && m_sourceItem && !m_sourceItem->onPrevOutputItemChanged(this, profile, false, quiet, error))
        return false;

    m_profileIndex = profileIndex;
    takeSettings(*profile);
    claimName();
    reportProfileChange();
    return true;
}

void MxMediaOutputItem::takeSettings(const MxProfileItem& profile)
{
    m_extension = profile.extension;
    m_extraOptions = profile.extraOptions;

    m_output.formatName.assignCut(profile.formatName.trimmed());
    m_output.kind = profile.audioOnly ? COOutput::AudioOnly : COOutput::WithVideo;
    m_output.videoCodec.assignCut(profile.videoCodec.trimmed());
    m_output.width = profile.width;
    m_output.height = profile.height;
    m_output.frameRate = profile.frameRate;
    m_output.videoBitRate = profile.videoBitRate;
    m_output.aspectNum = profile.aspectNum;
    m_output.aspectDen = profile.aspectDen;
    m_output.audioCodec.assignCut(profile.audioCodec.trimmed());
    m_output.sampleRate = profile.sampleRate;
    m_output.channels = profile.channels;
    m_output.audioBitRate = profile.audioBitRate;
}

int MxMediaOutputItem::outputCount(bool checkedOnly) const
{
    return !checkedOnly || checkState() == Qt::Checked ? 1 : 0;
}

COOutput* MxMediaOutputItem::output(int n, bool checkedOnly)
{
    return n == 0 && outputCount(checkedOnly) > 0 ? &m_output : nullptr;
}

bool MxMediaOutputItem::checkOutputFileNameUsablity(MxVideoModelItem* asker, const QString& fileName) const
{
    return asker == this || fileName != this->fileName();
}

QString MxMediaOutputItem::targetIn(const QString& outDir) const
{
    return outDir + '/' + fileName();
}

bool MxMediaOutputItem::checkTarget(const QString& outDir, QString& error) const
{
    if (!m_profileIndex.isValid()) {
        error = tr("Output profile is empty.");
        return false;
    }
    if ((outDir + '/' + fileName().trimmed()).size() > MaximumPathLength
        || QFile::encodeName(fileName()).size() > NAME_MAX || !m_output.target.fits(engineAddress(targetIn(outDir)))) {
        error = pathTooLongText();
        return false;
    }
    return true;
}

bool MxMediaOutputItem::prepareConvert(const QString& outDir, QWidget* parent)
{
    if (!m_profileIndex.isValid()) {
        KvMessageBox::critical(parent, tr("Profile"),
                               tr("There are items without profile specified. Please specify profile(s) for them."));
        return false;
    }
    if (isTaken(targetIn(outDir)) && !settleExistingTarget(outDir, parent))
        return false;
    if (!m_output.target.assign(engineAddress(targetIn(outDir)))) {
        KvMessageBox::critical(parent, tr("Conversion"), pathTooLongText());
        return false;
    }

    const MxProfileItem* profile = resolveProfile(m_profileIndex, nullptr);
    if (!profile)
        return false;
    const bool keepsRate = m_output.frameRate == COOutput::KeepSourceFrameRate && m_sourceItem;
    const int frameRate = keepsRate ? m_sourceItem->getKeepOriginalFrameRateValue() : m_output.frameRate;
    const QString options = m_extraOptions.trimmed();
    const QString accelerated = options + ' ' + accelerationOption(*profile, m_output.videoCodec.toString(), frameRate);
    // Half an option would fail the conversion.
    if (!m_output.options.assign(accelerated.trimmed()))
        m_output.options.assignCut(options);
    return true;
}

// Leaves the name for overwriting, or changes it. False when the user cancels, or the row is removed meanwhile.
bool MxMediaOutputItem::settleExistingTarget(const QString& outDir, QWidget* parent)
{
    const QString target = targetIn(outDir);
    bool overwrite = false;
    if (!model()->isAddedItemByItemPath(target) && !model()->useGlobalOutputConflictMethod(overwrite)) {
        using Answer = QDialogButtonBox;
        MxConvertFileOverwriteDlg dialog(parent);
        dialog.setMessage(tr("File \"%1\" exists, Would you like to replace it?").arg(target));
        const QPointer self(this);
        const int answer = dialog.exec();
        if (!self)
            return false;

        overwrite = answer == Answer::Yes || answer == Answer::YesToAll;
        if (!overwrite && answer != Answer::No && answer != Answer::NoToAll)
            return false;
        if (answer == Answer::YesToAll || answer == Answer::NoToAll)
            model()->setGlobalOutputConflictMethod(true, overwrite);
    }
    if (!overwrite)
        renameToFreeTarget(outDir);
    return true;
}

void MxMediaOutputItem::renameToFreeTarget(const QString& outDir)
{
    // Converting again moves on from "clip(1)" to "clip(2)", not to "clip(1)(1)".
    QString base = m_baseName;
    if (const QString previous = numberedName({}, m_renameCounter); base.endsWith(previous))
        base.chop(previous.size());

    const auto isFree = [&](const QString& name) {
        return !isTaken(outDir + '/' + name + m_extension)
               && model()->buildUsableOutputBaseName(this, name, m_extension) == name;
    };
    m_renameCounter = 1;
    while (!isFree(numberedName(base, m_renameCounter)))
        ++m_renameCounter;
    setBaseName(numberedName(base, m_renameCounter));

    reportChange(mxvideo_column_output);
    // A single output shows on the line of its source.
    model()->itemDataChanged(m_sourceItem, mxvideo_column_output);
}

QVariant MxMediaOutputItem::data(const QString& key, int role) const
{
    if (key == mxvideo_column_name)
        return role == Qt::TextAlignmentRole ? ColumnData::Alignment : ColumnData::nameAndCheckBox(*this, role);
    if (key == mxvideo_column_resolution)
        return ColumnData::resolution(m_output.frameSize(), role);
    if (key == mxvideo_column_profile && m_profileIndex.isValid() && model() && model()->profileModel())
        return model()->profileModel()->data(m_profileIndex, role);
    if (key == mxvideo_column_status && role == Qt::DisplayRole)
        return StatusValue;
    if (key == mxvideo_column_status && role == Qt::TextAlignmentRole)
        return ColumnData::Alignment;
    if (key == mxvideo_column_output && role == Qt::DisplayRole)
        return fileName();
    if (key == mxvideo_column_output && role == Qt::EditRole)
        return m_baseName;
    return {};
}

bool MxMediaOutputItem::setData(const QString& key, const QVariant& value, int role)
{
    if (key != mxvideo_column_output || role != Qt::EditRole)
        return ColumnData::setCheckBox(*this, key, value, role);

    // A name that cleans to nothing usable changes nothing.
    const QString name = cleanOutputName(value.toString());
    if (!name.isEmpty() && name != m_baseName) {
        m_nameEditedByUser = true;
        setBaseName(model()->buildUsableOutputBaseName(this, name, m_extension));
    }
    return true;
}

Qt::ItemFlags MxMediaOutputItem::flags(const QString& key) const
{
    if (key == mxvideo_column_name)
        return Qt::ItemIsUserCheckable;
    if (key == mxvideo_column_profile || key == mxvideo_column_output)
        return Qt::ItemIsEditable;
    return {};
}
