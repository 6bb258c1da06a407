// The checks before a conversion, and the list of its entries.

#include "MxVideoEditor/MxVideoModel.h"

#include "FfmpegWrapper/FfmpegWrapper.h"
#include "Framework/KvMessageBox.h"
#include "Framework/KvProductInfo.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/conversion/MxDVDOnlyTitleConvertDlg.h"
#include "MxVideoEditor/conversion/MxFileCannotConvertDlg.h"
#include "MxVideoEditor/model/MxDVDChapterItemContainer.h"
#include "MxVideoEditor/model/MxDVDTitleItem.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "MxVideoEditor/model/SourceFiles.h"
#include "MxVideoEditor/model/TreeWalk.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <utility>

using Item = MxVideoModelItem;

namespace {

constexpr auto AskTitlesKey = "DVD/onlytitledlgshow";
constexpr auto OnlyTitlesKey = "DVD/onlytitleout";

bool isTitle(const Item* row)
{
    return row->itemType() == Item::Type_DVDTitle;
}

bool hasChapters(const Item* row)
{
    const auto* title = qobject_cast<const MxDVDTitleItem*>(row);
    return title && title->chapterContainerIfAny() && title->chapterContainerIfAny()->itemCount() > 0;
}

bool wantsConversion(const Item* row)
{
    // A partially checked row counts as wanted, since something below it is checked.
    return row->checkState() != Qt::Unchecked && row->outputCount(true) > 0;
}

// An output row is converted through the entry of its source.
bool canBeEntry(const Item* row)
{
    return wantsConversion(row) && row->itemType() != Item::Type_MediaOutput;
}

bool isUncheckedTitle(const Item* row)
{
    return isTitle(row) && row->checkState() == Qt::Unchecked;
}

// The fully checked rows with outputs. A title speaks for its chapters, unless only some of them are checked.
QList<Item*> rowsToCheck(const Item* parent)
{
    QList<Item*> rows;
    for (Item* row : childRows(parent)) {
        // A fully checked title is listed once, without its chapters. A partially checked title is
        // not listed, but its checked chapters are. An unchecked title is left out with its
        // chapters, while other unchecked rows are still searched.
        if (row->checkState() == Qt::Checked && row->outputCount(true) > 0)
            rows.append(row);
        if (!isTitle(row) || row->checkState() == Qt::PartiallyChecked)
            rows += rowsToCheck(row);
    }
    return rows;
}

bool lacksPlugIn(const Item* row)
{
    constexpr std::array PlugInCodecs{"qtv_aic",       "qtv_dv",        "qtv_prores_",      "qtv_hdv_",
                                      "qtv_xdcam_ex_", "qtv_xdcam_hd_", "qtv_xdcam_hd422_", "qtv_imx_"};
    // The first active output speaks for the row. The rows come from rowsToCheck(), which ensures
    // that there is at least one.
    const QString codec = row->output(0, true)->videoCodec.toString();
    // The names are prefixes, so "qtv_prores_" covers whatever variants follow it. A codec with
    // such a prefix is lacking when FfmpegWrapper does not know it.
    return std::any_of(PlugInCodecs.begin(), PlugInCodecs.end(), [&](const char* p) { return codec.startsWith(p); })
           && !FfmpegWrapper::isCPVideoCodecExist(codec);
}

// The host may remove rows, such as a download that has failed, while a question to the user is open.
template <typename Row>
QList<QPointer<Row>> guarded(const QList<Row*>& rows)
{
    return {rows.begin(), rows.end()};
}

bool prepareEntry(const Item* row, const QString& outDir, QWidget* parent)
{
    const auto outputs = guarded(row->activeOutputs()->outputs(true));
    // The first output that refuses ends the loop, and the ones after it are not prepared. An
    // output deleted in the meantime counts as prepared, so it does not stop the conversion.
    return std::all_of(outputs.begin(), outputs.end(),
                       [&](MxMediaOutputItem* output) { return !output || output->prepareConvert(outDir, parent); });
}

} // namespace

bool MxVideoModel::canPerformConvert() const
{
    return isSubItemsNeedConvert({});
}

bool MxVideoModel::isSubItemsNeedConvert(const QModelIndex& parent) const
{
    const QList<Item*> rows = rowsBelow(itemOrRoot(parent));
    return std::any_of(rows.begin(), rows.end(), wantsConversion);
}

bool MxVideoModel::isAllItemsConvertable(QWidget* parent, QString outDir)
{
    QStringList names;
    QStringList reasons;
    checkSubItemConvertable({}, names, reasons, outDir);
    // The decision rests on the failures, not on the result of the check. One failing row among
    // ten blocks the conversion, and a list without checked rows passes.
    if (names.isEmpty())
        return true;

    MxFileCannotConvertDlg dialog(parent);
    dialog.setFiles(names, reasons);
    dialog.exec();
    return false;
}

// Empty when the folder takes files. Without this every entry would fail once the job has started.
QString MxVideoModel::outputFolderProblem(const QString& outDir)
{
    const QFileInfo folder(outDir);
    const QString shown = QDir::toNativeSeparators(outDir);
    // A missing path is not a folder either, so existence is tested first to give the fitting
    // message.
    if (!folder.exists())
        return tr("The output folder \"%1\" does not exist.").arg(shown);
    if (!folder.isDir())
        return tr("\"%1\" is not a folder.").arg(shown);
    if (!folder.isWritable())
        return tr("Nothing can be written to the output folder \"%1\".").arg(shown);
    return {};
}

bool MxVideoModel::checkSubItemConvertable(const QModelIndex& parent, QStringList& names, QStringList& reasons,
                                           QString outDir)
{
    // The folder is examined once for all rows. If it is unusable, each row is listed with that
    // same reason and the rows themselves are not checked.
    const QString folderProblem = outputFolderProblem(outDir);
    bool anyConvertable = false;
    for (Item* row : rowsToCheck(itemOrRoot(parent))) {
        if (!folderProblem.isEmpty()) {
            names.append(row->name());
            reasons.append(folderProblem);
        } else if (QString error; row->isConvertExecutable(error, outDir)) {
            anyConvertable = true;
        } else {
            names.append(row->name());
            reasons.append(error);
        }
    }
    // True if at least one row can be converted, even when others have failed. With nothing to
    // check the result is false and the name list stays empty.
    return anyConvertable;
}

bool MxVideoModel::isAllPlugInsCheckOK(QWidget* parent)
{
    if (checkSubItemPlugIns({}))
        return true;

    const QString text =
        tr("The selected profile in the group of Final Cut Pro requires FCP 6(or above version) installed, otherwise "
           "the converted files will have audio only without image. If you have installed FCP X and still appear this "
           "message, you need to install the ProAppsQTCodecs.dmg. Please download from:<a href=\"%1\">%1</a><br />Are "
           "you sure to continue converting?")
            .arg(KvProductInfo::extendParam("codecDownloadUrl").toHtmlEscaped());
    using Button = KvMessageBox::Button;
    // Just a Yes goes on; any other answer stops the conversion. The text is shown as rich text,
    // which is why the address put into it is escaped.
    return KvMessageBox::question(parent, tr("Conversion"), text, Button::Yes | Button::No, Button::No, Button::Cancel,
                                  Qt::RichText)
           == Button::Yes;
}

bool MxVideoModel::checkSubItemPlugIns(const QModelIndex& parent) const
{
    const QList<Item*> rows = rowsToCheck(itemOrRoot(parent));
    return std::none_of(rows.begin(), rows.end(), lacksPlugIn);
}

bool MxVideoModel::createConvertItemList(QList<QModelIndex>& entries, double& totalSeconds, QWidget* parent,
                                         const QString& outDir)
{
    // Answers and the titles question belong to one list, so what is left from an earlier one is
    // reset before the first row is prepared.
    setGlobalOutputConflictMethod(false, false);
    m_titlesQuestionAsked = false;
    // Kept for as long as the list is being made, so isAddedItemByItemPath() need not collect the
    // source files anew for each call.
    m_sourceFiles = std::make_unique<SourceFiles>(*this, m_pendingMergeItem.get());
    m_preparedEntries.clear();

    QList<QModelIndex> prepared;
    double preparedSeconds = 0;
    const bool complete = createConvertSubItemList({}, prepared, preparedSeconds, parent, outDir);
    // Questions asked during the preparation can outlast a row, so the entries are taken from the
    // recorded pairs and not from the local list. One that is no longer valid is left out with its
    // seconds: of entries of 10, 20 and 30 seconds whose second one is gone, 40 seconds remain.
    for (const auto& [entry, seconds] : std::exchange(m_preparedEntries, {})) {
        if (entry.isValid()) {
            entries.append(entry);
            totalSeconds += seconds;
        }
    }

    // The answers were about this list, and must not decide for a merged item that is prepared later.
    setGlobalOutputConflictMethod(false, false);
    m_sourceFiles.reset();
    // Entries prepared before a refusal have been handed over as well, so the caller must look at
    // this result before using them.
    return complete;
}

bool MxVideoModel::createConvertSubItemList(const QModelIndex& parentIndex, QList<QModelIndex>& entries,
                                            double& totalSeconds, QWidget* widget, const QString& outDir)
{
    for (const QPointer<Item>& row : guarded(childRows(itemOrRoot(parentIndex)))) {
        // This has to come before isConvertedAsChapters(), which depends on the answer. A
        // partially checked title is converted by its chapters in any case, so it raises no
        // question.
        if (row && canBeEntry(row) && hasChapters(row) && row->checkState() == Qt::Checked)
            askTitlesOrChapters(widget);
        // The question above may have been open for a while, and the row may be deleted or out of
        // the list by now.
        if (!row || !row->isListed())
            continue;

        if (canBeEntry(row) && !isConvertedAsChapters(row)) {
            if (!prepareEntry(row, outDir, widget))
                return false;
            const double seconds = row->outputCount(true) * row->calcConvertTime();
            entries.append(itemIndex(row));
            totalSeconds += seconds;
            // The record is kept just while createConvertItemList() runs, which is when the source
            // files are set.
            if (m_sourceFiles)
                m_preparedEntries.append({itemIndex(row), seconds});
        } else if (!isUncheckedTitle(row)
                   && !createConvertSubItemList(itemIndex(row), entries, totalSeconds, widget, outDir)) {
            return false;
        }
    }
    return true;
}

bool MxVideoModel::getCheckedItems(QList<QModelIndex>& indexes, QList<Item*>& items, QModelIndex parent) const
{
    for (Item* row : childRows(itemOrRoot(parent))) {
        // The choice of rows is the same as in createConvertSubItemList(), but nothing is asked or
        // prepared. Below a row that is taken nothing more is collected, so a source is not listed
        // again through its chapters.
        if (canBeEntry(row) && !isConvertedAsChapters(row)) {
            items.append(row);
            indexes.append(itemIndex(row));
        } else if (!isUncheckedTitle(row)) {
            getCheckedItems(indexes, items, itemIndex(row));
        }
    }
    // The lists are added to, so items already in them on entry also make this true. The recursive
    // calls share them, which is why their results can be ignored.
    return !items.isEmpty();
}

bool MxVideoModel::isConvertedAsChapters(const Item* row) const
{
    // With chapters 1 and 2 of 5 checked, the title goes by its chapters whatever the setting is.
    // Fully checked, it does so unless only titles are wanted. A title without chapters is
    // converted as itself.
    return hasChapters(row) && (row->checkState() == Qt::PartiallyChecked || !m_onlyTitleOut);
}

void MxVideoModel::askTitlesOrChapters(QWidget* parent)
{
    KvSettings* settings = KvSettings::instance();
    // The flag is set as it is read, so the question comes up at most once for a list, however
    // many titles it has. The user can also have switched it off for good.
    if (std::exchange(m_titlesQuestionAsked, true) || !settings->applicationParam(AskTitlesKey, true).toBool())
        return;

    MxDVDOnlyTitleConvertDlg dialog(parent);
    dialog.setOnlyTitle(m_onlyTitleOut);
    dialog.adjustSize();
    // A cancelled dialog leaves the earlier choice in force and saves nothing. The making of the
    // list goes on.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_onlyTitleOut = dialog.isOnlyTitle();
    settings->setApplicationParam(AskTitlesKey, dialog.showAgain());
    settings->setApplicationParam(OnlyTitlesKey, m_onlyTitleOut);
}

bool MxVideoModel::useGlobalOutputConflictMethod(bool& overwrite) const
{
    // The overwrite value has a meaning just when the function returns true. Otherwise there is no
    // common answer, and both are false after a reset.
    overwrite = m_globalOutputOverwrite;
    return m_useGlobalOutputConflict;
}

void MxVideoModel::setGlobalOutputConflictMethod(bool useGlobal, bool overwrite)
{
    m_useGlobalOutputConflict = useGlobal;
    m_globalOutputOverwrite = overwrite;
}

bool MxVideoModel::isAddedItemByItemPath(const QString& path) const
{
    // While no list is being made, the source files are collected for this one question and then
    // thrown away.
    return m_sourceFiles ? m_sourceFiles->contains(path) : SourceFiles(*this, m_pendingMergeItem.get()).contains(path);
}
