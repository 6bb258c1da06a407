#pragma once

#include "MxVideoEditor/MxExport.h"
#include "MxVideoEditor/MxVideoModelItem.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>
#include <memory>

class AddRun;
class LoadedBD;
class LoadedDVD;
class MxAddFileProcessingDlg;
class MxBDItem;
class MxCUEItem;
class MxCUEMediaItem;
class MxDVDItem;
class MxDVDTitleItem;
class MxFileInputFilter;
class MxProfileModel;
class MxVideoItem;
class MxVideoModelItemContainer;
class MxVideoView;
class OutputNames;
class SourceFiles;

// The media list. A host gives it the profile model, the input filter and the view, adds sources, and edits the list
// through the calls below. Before a conversion it asks, in this order: canPerformConvert(), isAllItemsConvertable(),
// isAllPlugInsCheckOK() and createConvertItemList(), whose entries go to the conversion manager.
//
// Everything here belongs to the GUI thread.
class MX_EXPORT MxVideoModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Why rows cannot be merged.
    enum MergeRefusal { TooFewRows = 1, StereoSource = 2 };

    explicit MxVideoModel(QObject* parent = nullptr);
    ~MxVideoModel() override;

    // None of these is owned.
    void setProfileModel(MxProfileModel* model);
    MxProfileModel* profileModel() const;
    void setFileInputFilter(MxFileInputFilter* filter) { m_fileInputFilter = filter; }
    MxFileInputFilter* fileInputFilter() const { return m_fileInputFilter; }
    void setMxVideoView(MxVideoView* view);
    MxVideoView* view() const;

    using QObject::parent;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Columns. The keys are the constants of MxVideoModelItem, ended by a null entry.
    void setShownColumns(const char* const* keys);
    const char* columnKey(int column) const;
    int keyColumn(const char* key) const;
    QString headerName(int column) const;

    // Rows and indexes. A row outside the tree has the invalid index.
    MxVideoModelItemContainer* rootItem() const { return m_rootItem.get(); }
    // From the announcement of a change of the rows until its end. Meanwhile the views are catching up: no other change
    // is made, and nothing may wait for the user. Once the end is announced, its slots may change the rows again, and
    // delete any row. A change asked for meanwhile is refused, and its call answers false; rows that a load delivers
    // meanwhile wait, and are placed once the change has ended.
    bool isChangingRows() const { return m_changingRows; }
    MxVideoModelItem* itemByModelIndex(const QModelIndex& index) const;
    QModelIndex itemIndex(const MxVideoModelItem* item, int column = 0) const;
    // These two search the whole tree, and so may be asked about a row that has been deleted.
    bool isItemValid(const MxVideoModelItem* item) const;
    bool isIndexValid(const QModelIndex& index) const;
    bool isItemVirtualRootItem(const QModelIndex& index) const;
    bool isItemFirstLevelItem(const QModelIndex& index) const;
    bool isItemSecondLevelItem(const QModelIndex& index) const;
    bool isItemFirstChild(const QModelIndex& index) const;
    bool isItemLastChild(const QModelIndex& index) const;
    MxVideoModelItem* itemByItemPath(MxVideoModelItem* start, const QString& path) const;
    void getPreAndNextPlayItem(MxVideoModelItem* item, MxVideoModelItem*& previous, MxVideoModelItem*& next) const;

    // Files, folders and CUE sheets. These answer at once. Their runs follow in the order of the calls, each behind a
    // modal progress dialog, and end in the list of failures, if any, and in filesAppended().
    bool appendFile(const QString& path, bool requireAudio, const QModelIndex& profileIndex, QWidget* parent);
    bool appendFiles(const QStringList& paths, bool requireAudio, const QModelIndex& profileIndex, QWidget* parent);
    bool loadFolder(const QString& folder, bool requireAudio, const QModelIndex& profileIndex, QWidget* parent);
    // A row for each file and profile, or with expandProfileVariants for each combination of the profile's codecs.
    bool appendFilesWithProfiles(const QStringList& paths, bool requireAudio, const QList<QModelIndex>& profileIndexes,
                                 bool outputNameWithProfileName, bool expandProfileVariants, QWidget* parent,
                                 bool singleFile);

    // The row is an MxDownloadItem. It is no longer found once it has become a file row.
    bool addDownloadItem(int id);
    MxVideoModelItem* getDownloadItem(int id) const;

    // Discs. These answer when the load has ended, and ask before they replace the listed disc of their kind. A path is
    // the folder that holds VIDEO_TS or BDMV, the modes are those of MxDiscModes.h, and requireAudio has no effect.
    bool appendDVD(const QString& path, bool requireAudio, const QModelIndex& profileIndex, QWidget* parent,
                   bool askLoadingMode, int loadingMode);
    bool appendDVDFolder(const QString& path, bool requireAudio, const QModelIndex& profileIndex, QWidget* parent,
                         bool askLoadingMode, int loadingMode);
    bool appendDVDIfos(const QStringList& ifoPaths, bool requireAudio, const QModelIndex& profileIndex, QWidget* parent,
                       bool askLoadingMode, int loadingMode);
    // Without newLoad it only loads the other listing of the listed disc, and refuses anything else.
    bool appendBD(const QString& path, bool requireAudio, const QModelIndex& profileIndex, QWidget* parent, int mode,
                  bool newLoad);
    // Shows the other listing in the same place, loading it the first time.
    bool changeLoadBDMode(int mode);
    int shownBDMode() const;
    void clearBDModel(MxVideoModelItem*& focus);
    // What the last load found, and whether some checked row is affected by it.
    bool isDVDEncrypted() const;
    bool isBDEncrypted() const;
    bool isAnyDVDEncryption() const;
    bool isAnyBDEncryption() const;

    // For the row cells, which report the user's edits to the host. The code is ItemRole::Subtitle or ForcedOnly.
    bool notifyIndexEditDataChanged(const QModelIndex& index);
    bool notifyDataChangedToWindow(const QModelIndex& index, int code, const QVariant& value);

    void checkAll();
    void uncheckAll();
    void checkIndex(const QModelIndex& index);
    void uncheckIndex(const QModelIndex& index);
    bool isVirtualRootChecked() const;
    bool isVirtualRootUnchecked() const;
    bool isAllFirstLevelItemStatus(Qt::CheckState state) const;

    // What can be done with a row.
    bool isVideoEditCanPerformed(const MxVideoModelItem* item) const;
    bool isAudioEditCanPerformed(const MxVideoModelItem* item) const;
    bool is3DEditCanPerformed(const MxVideoModelItem* item) const;
    bool isTrimCanPerformed(const QModelIndex& index) const;
    bool isMoveCanPerformed(const QModelIndex& index) const;
    bool isRemoveCanPerformed(const QList<QModelIndex>& indexes) const;
    bool isMergeCanPerformed(const QList<QModelIndex>& indexes, int& reason) const;
    bool isOutputItem(const QModelIndex& index, bool& video, bool& output3D) const;
    void getInputItemType(const MxVideoModelItem* item, bool& video, bool& is3D) const;

    // Removed rows are deleted at once. The focus is the row to make current afterwards, if any. False when no row was
    // removed.
    bool removeIndexes(const QList<QModelIndex>& indexes, MxVideoModelItem*& focus);
    bool removeIndex(const QModelIndex& index, MxVideoModelItem*& focus);
    bool removeAll();

    // A row moves among its siblings. Each answers the new row, or -1.
    int moveTop(const QModelIndex& index);
    int moveUp(const QModelIndex& index);
    int moveDown(const QModelIndex& index);
    int moveBottom(const QModelIndex& index);

    bool appendMergedItem(const QList<QModelIndex>& indexes);
    QString buildUsableMergeItemName() const;
    // The pending merged item joins the checked rows without entering the list. The model owns it until the next
    // creatMergeItem(). A host calls its isConvertExecutable() and prepareConvert(), then hands it to the manager.
    // A refusal of the rows themselves sets the reason to TooFewRows or StereoSource. When the default profile does not
    // suit them the reason is left as it was, and the error tells why.
    bool creatMergeItem(int& reason);
    bool creatMergeItem(int& reason, QString& error);
    MxVideoModelItem* getMergeItem(int& reason);

    // Both take over the new trim when they answer true. The replaced one is only taken out: the caller deletes it.
    bool appendTrimItem(MxVideoModelItem* trim);
    bool editTrimItem(MxVideoModelItem* old, MxVideoModelItem* trim);
    QString buildUsableTrimItemName(const QString& base, QString& numberedBase) const;

    void applyProfile2All(const QModelIndex& profileIndex, MxVideoModelItem* reference, QWidget* parent);
    bool getProfileRelatedInputOutput(MxVideoModelItem* item, CIInput*& input, COOutput*& output) const;
    void applyEffect2All(const CIInput* input, bool withVolume);
    void applyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark);

    bool addItemOutput(QModelIndex index);
    // The base, numbered if need be, so that no output but the asker's has that file name.
    QString buildUsableOutputBaseName(MxVideoModelItem* asker, const QString& base, const QString& suffix);
    bool outputNameWithProfileName() const { return m_outputNameWithProfileName; }

    bool canPerformConvert() const;
    bool isAllItemsConvertable(QWidget* parent, QString outDir);
    bool isAllPlugInsCheckOK(QWidget* parent);
    bool createConvertItemList(QList<QModelIndex>& entries, double& totalSeconds, QWidget* parent,
                               const QString& outDir);
    // Whether a fully checked DVD title is converted as one file rather than as its chapters.
    void setOnlyTitleOut(bool onlyTitle) { m_onlyTitleOut = onlyTitle; }
    // The answer about existing files that holds for the rest of one conversion list.
    bool useGlobalOutputConflictMethod(bool& overwrite) const;
    void setGlobalOutputConflictMethod(bool useGlobal, bool overwrite);
    // Whether any row reads that file, however its path is spelt or linked. Such a file is never overwritten.
    bool isAddedItemByItemPath(const QString& path) const;

    // Disc content is a disc's own row, and whatever merged and trim rows have taken from it.
    bool hasDVDItem() const;
    bool hasBDItem() const;
    bool haveDVDItemtoConvert() const;
    bool haveBDItemtoConvert() const;
    MxVideoModelItem* getDVDItem() const;
    MxVideoModelItem* getBDItem() const;
    bool removeDVDItem(MxVideoModelItem*& focus);
    bool removeBDItem(MxVideoModelItem*& focus);

    // Kept for the host.
    void setDiscLoadDVD(bool load) { m_discLoadDVD = load; }
    bool isDiscLoadDVD() const { return m_discLoadDVD; }
    void setDiscLoadBD(bool load) { m_discLoadBD = load; }
    bool isDiscLoadBD() const { return m_discLoadBD; }

    // The skin's pictures for rows without a frame of their own.
    static QImage imgThumbVideoImage();
    static QImage imgThumbAudioImage();
    static QImage imgThumbMergeImage();
    static QImage imgThumbTrimImage();
    static QImage imgThumbTrimMergeImage();
    static QImage imgThumbDVDImage();
    static QImage imgThumbBDImage();
    static QImage imgThumbBDPlaylistImage();
    static QImage imgThumbCueImage();
    static QImage imgThumbChapterImage();
    static QImage imgThumbVideoImageSmall();
    static QImage imgThumbAudioImageSmall();
    static QImage imgThumbMergeImageSmall();
    static QImage imgThumbTrimImageSmall();
    static QImage imgThumbTrimMergeImageSmall();
    static QImage imgThumbDVDImageSmall();
    static QImage imgThumbBDImageSmall();
    static QImage imgThumbBDPlaylistImageSmall();
    static QImage imgThumbCueImageSmall();
    static QImage imgThumbChapterImageSmall();
    static QImage imgThumbInput3DEditImage();

public slots:
    void itemDataChanged(MxVideoModelItem* item, const char* key, int role = 0, const QVariant& value = QVariant());
    void itemChanged(MxVideoModelItem* item);
    void itemProfileDelete(QModelIndex profileIndex);

    // For the disc loaders. Each takes over the rows that it is given.
    void onLoadDVDFinished(MxDVDItem* dvd, MxDVDTitleItem* title, const QString& path, bool first);
    void onDVDLost(MxDVDItem* dvd);
    void onLoadedBDItems(int mode, MxBDItem* disc, QList<MxVideoModelItem*>* rows, const QString& path, bool first);
    void onBDLost(MxBDItem* disc);

signals:
    void filesAppended();
    void editDataChanged(const QModelIndex& index);
    void editDataChangedDetail(const QModelIndex& index, int code, const QVariant& value);
    // Some row refused the profile that was applied to all.
    void connotmerge();

protected:
    bool isDescendantItem(const MxVideoModelItem* ancestor, const MxVideoModelItem* item) const;
    bool isAncestorItem(const MxVideoModelItem* ancestor, const MxVideoModelItem* item) const;

    // Counting and loading without a thread, for a subclass. The dialog may be null. A walk answers false when it is
    // cancelled, or the folder is missing.
    bool scanSubDirFolder(MxAddFileProcessingDlg* dialog, const QString& folder, bool requireAudio, int& count);
    bool loadSubDirFiles(MxAddFileProcessingDlg* dialog, const QString& folder, bool requireAudio, int& added,
                         int& failed, QStringList& failedNames, QStringList& failedReasons);
    bool loadSingleVideoFile(MxAddFileProcessingDlg* dialog, const QString& path, QString& error, bool requireAudio);

    // The steps of a removal. The list holds the rows that are to go, none of them below another.
    bool appendAncestorItem(QList<MxVideoModelItem*>& list, MxVideoModelItem* item) const;
    bool combineRemoveItemIfWhole(QList<MxVideoModelItem*>& list) const;
    bool combineRemoveMergeItemIfWhole(QList<MxVideoModelItem*>& list) const;
    bool isAllSubItemInList(const QList<MxVideoModelItem*>& list, MxVideoModelItem* item) const;
    bool removeChildren(QList<MxVideoModelItem*>& list, MxVideoModelItem* item) const;
    MxVideoModelItem* getLastItemInRemoveLst(const QList<MxVideoModelItem*>& list) const;
    bool getNextFocusItem(const QList<MxVideoModelItem*>& list, const MxVideoModelItem* last,
                          MxVideoModelItem*& focus) const;
    bool retrieveNextFocusItem(const QList<MxVideoModelItem*>& list, const MxVideoModelItem* item,
                               MxVideoModelItem*& focus) const;
    int getItemOrder(MxVideoModelItem* item) const;
    int compareOrder(int first, int second) const;

    bool filterVirtualNode(const QList<QModelIndex>& indexes, QList<MxVideoModelItem*>& items) const;
    bool filterMergeInputItemIfParentIn(QList<MxVideoModelItem*>& items) const;
    bool getCheckedItems(QList<QModelIndex>& indexes, QList<MxVideoModelItem*>& items, QModelIndex parent) const;

    void applyProfile2Child(MxVideoModelItem* item, const QModelIndex& profileIndex, const MxProfileItem* profile,
                            MxVideoModelItem* reference, QStringList& names, QStringList& reasons);
    void applyEffect2Child(MxVideoModelItem* item, const CIInput* input, bool withVolume);
    bool getSubItemWithOutput(MxVideoModelItem* item, QList<MxVideoModelItem*>& rows) const;

    bool isSubItemsNeedConvert(const QModelIndex& parent) const;
    bool checkSubItemConvertable(const QModelIndex& parent, QStringList& names, QStringList& reasons, QString outDir);
    bool checkSubItemPlugIns(const QModelIndex& parent) const;
    bool createConvertSubItemList(const QModelIndex& parentIndex, QList<QModelIndex>& entries, double& totalSeconds,
                                  QWidget* widget, const QString& outDir);

private slots:
    // The stages of the first run of the queue.
    void appendFilesImpl();
    void onLoadSingleFileStarted(const QString& path);
    void onGotSingleFileInfo(const QString& path, bool ok, const QString& message, MxVideoItem* item);
    void onLoadedCUEFile(MxCUEItem* cue, MxCUEMediaItem* track, const QString& path, bool first);
    void onUserCancelAddFileProcess();
    void onLoadFileThreadFinished();
    void endAddRun(bool anyAdded);

private:
    friend class MxVideoModelItem; // Announces rows.
    friend class OutputNames;
    friend class LoaderThread;   // Waits with its rows while others change.
    friend class MxDownloadItem; // Likewise with its outputs.
    friend class LoadedDisc;     // Tells of a load that it refused once the change has ended.

    // Ends the announced state, before the end itself is announced.
    void endChangingRows();
    // Runs the work now when no change of the rows is announced, and otherwise from the event loop once the change
    // under way has ended. Work whose context is gone by then is dropped.
    void whenRowsSettle(QObject* context, std::function<void()> work);
    void runSettledWork();

    // The root for the invalid index.
    MxVideoModelItem* itemOrRoot(const QModelIndex& index) const;
    // Runs after every removal.
    void releaseUnusedDiscs();
    // A copy of the profile, adapted to the reference row if there is one; null when there is no such profile.
    std::unique_ptr<MxProfileItem> adaptedProfile(const QModelIndex& profileIndex, MxVideoModelItem* reference) const;
    std::unique_ptr<MxVideoModelItem> buildMergedItem(const QList<MxVideoModelItem*>& rows, MxVideoModelItem* reference,
                                                      QString& error);
    bool isConvertedAsChapters(const MxVideoModelItem* row) const;
    static QString outputFolderProblem(const QString& outDir);
    void askTitlesOrChapters(QWidget* parent);

    std::unique_ptr<OutputNames> m_outputNames;
    std::unique_ptr<MxVideoModelItemContainer> m_rootItem;
    std::unique_ptr<MxVideoModelItem> m_pendingMergeItem;
    QMap<int, const char*> m_shownColumns;

    QPointer<MxProfileModel> m_profileModel;
    MxFileInputFilter* m_fileInputFilter = nullptr;
    QPointer<MxVideoView> m_view;

    std::unique_ptr<SourceFiles> m_sourceFiles; // Only while a conversion list is being made.
    // The entries of that list with their seconds. The host may remove a row while a question about a later one is
    // open, and then its entry must not be handed out.
    QList<std::pair<QPersistentModelIndex, double>> m_preparedEntries;
    bool m_useGlobalOutputConflict = false;
    bool m_globalOutputOverwrite = false;
    bool m_onlyTitleOut = true;
    bool m_titlesQuestionAsked = false;

    QList<AddRun*> m_addRuns; // QObject children of the model. Only the first is under way.
    std::unique_ptr<LoadedDVD> m_dvd;
    std::unique_ptr<LoadedBD> m_bd;
    bool m_outputNameWithProfileName = false;
    bool m_discLoadBD = false;
    bool m_discLoadDVD = false;
    bool m_changingRows = false; // One change of the rows at a time, however it was asked for.
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_settledWork;
};
