#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"
#include "MxVideoEditor/MxExport.h"

#include <QImage>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QVariant>

class CIInput;
class MxMediaOutputItemContainer;
class MxProfileItem;
class MxVideoModel;
class QWidget;
struct COOutput;
struct MxCropHelper;
struct MxWatermarkHelper;

// The roles that rows use besides Qt's own. The last two take the place of their namesakes on a download row.
namespace ItemRole {
enum : int {
    Seconds = 32,         // Of the "Duration" column, as a double.
    ForcedAvailable = 33, // Whether the forced-subtitle box is enabled.
    ForcedOnly = 34,      // Whether it is ticked.
    Subtitle = 35,        // The position of the chosen subtitle stream; -1 for none.
    EditRequest = 36,     // Asks the cell of a key to open its editor.
    DownloadState = 35,
    DownloadProgress = 36,
};
}

// One row of the media list. A host gets rows from MxVideoModel::itemByModelIndex() and reaches every kind of row
// through this interface; an operation that a kind has no use for does nothing.
//
// A row may be built and filled on any thread. Until it is placed in the tree it causes no signal of the model, and the
// names of its outputs are only proposals: they are made unique on placing.
class MX_EXPORT MxVideoModelItem : public QObject
{
    Q_OBJECT

public:
    enum ItemType {
        Type_ModelItem = 1,
        Type_MediaInput,
        Type_MediaItem,
        Type_DVDChapter,
        Type_DVDTitle,
        Type_VideoItem,
        Type_MediaOutput,
        Type_ModelItemContainer,
        Type_DVDChapterItemContainer,
        Type_DVDItem,
        Type_MediaOutputItemContainer,
        Type_MergedItem,
        Type_BDItem,
        Type_BDMediaItem,
        Type_CUEItem,
        Type_CUEMediaItem,
        Type_TrimItem,
        Type_TrimMediaItem,
        Type_Download,
    };
    Q_ENUM(ItemType)

    enum ProcessState { State_Undef, State_Prepare, State_Process, State_Paused, State_Finish, State_Error };
    Q_ENUM(ProcessState)

    enum PlayState { Play_Stopped, Play_Playing, Play_Paused };

    // The column keys. Change reports compare them by address, so pass the constants themselves.
    static const char* const mxvideo_column_index;
    static const char* const mxvideo_column_name;
    static const char* const mxvideo_column_resolution;
    static const char* const mxvideo_column_duration;       // "Original Length"
    static const char* const mxvideo_column_trimmed_length; // "Duration"
    static const char* const mxvideo_column_profile;
    static const char* const mxvideo_column_status;
    static const char* const mxvideo_column_output;
    static const char* const mxvideo_column_estimated_size;
    static const char* const mxvideo_column_filepath;
    static const char* const mxvideo_column_operation;
    static const char* const mxvideo_column_3dflags; // "Type"

    // The contexts in which the keys are translated, and the keys of each, ended by a null entry.
    static const char* const mxvideo_columnname_context;
    static const char* const mxvideo_columntooltip_context;
    static const char* const mxvideo_columnname_translate[];
    static const char* const mxvideo_columntooltip_translate[];

    explicit MxVideoModelItem(MxVideoModel* model, QObject* parent = nullptr);
    ~MxVideoModelItem() override;

    virtual ItemType itemType() const;
    virtual bool isDownloadItem() const;

    // The place in the tree. The parent item is independent of the QObject parent.
    MxVideoModel* model() const;
    void setModel(MxVideoModel* model);
    MxVideoModelItem* parentItem() const { return m_parentItem; }
    void setParentItem(MxVideoModelItem* item) { m_parentItem = item; }
    virtual int index() const;
    virtual void setIndex(int row);
    // Whether this is the root or a row that the model shows. Always false off the model's thread.
    bool isListed() const;

    // The rows below this one. These edits announce nothing to the model.
    virtual int itemCount() const;
    virtual MxVideoModelItem* item(int row) const;
    virtual int itemIndex(const MxVideoModelItem* child) const;
    virtual void setItemIndex(MxVideoModelItem* child, int row);
    virtual void appendItem(const QList<MxVideoModelItem*>& items);
    virtual void appendItem(MxVideoModelItem* item);
    virtual void insertItem(int row, const QList<MxVideoModelItem*>& items);
    virtual void insertItem(int row, MxVideoModelItem* item);
    virtual void removeItem(MxVideoModelItem* item);
    virtual void removeItem(int row);
    virtual void removeAll(bool deleteItems);

    // A state reaches every row below, and climbs through every row above.
    virtual Qt::CheckState checkState() const;
    virtual void setCheckState(Qt::CheckState state);
    virtual void onItemCheckStateChanged(MxVideoModelItem* child, Qt::CheckState state);

    virtual QString name() const;
    virtual void setName(const QString& name);

    // The decoration is the small picture; without one of its own a row scales the large one.
    virtual bool isDecorationThumbnailValid() const;
    virtual QImage decorationThumbnail() const;
    virtual void setDecorationThumbnail(const QImage& image);
    virtual void setDecorationThumbnailByFile(const QString& path);
    virtual QImage thumbnail() const;
    virtual void setThumbnail(const QImage& image);
    virtual void setThumbnailByFile(const QString& path);
    virtual void saveSnapshotPicture(QImage picture, bool setAsThumbnail);

    // The source side. Rows that read several sources have no input() of their own, but list them all.
    virtual CIInput* input();
    const CIInput* input() const { return const_cast<MxVideoModelItem*>(this)->input(); }
    virtual MxCropHelper* mxCropHelper();
    virtual MxWatermarkHelper* mxWatermarkHelper();
    // Answers the number of inputs, and fills the array when all of them fit.
    virtual int inputList(const CIInput** inputs, int max);
    virtual bool updateInputData(const CIInput* input, const MxCropHelper* crop, const MxWatermarkHelper* watermark);
    virtual void onApplyWatermark2All(const CIInput* input, const MxWatermarkHelper* watermark);
    virtual bool isAllInput3DSource() const;
    virtual bool isContainDVDItem() const;
    virtual bool isContainBDItem() const;
    // Frames per 1000 seconds.
    virtual int getKeepOriginalFrameRateValue() const;

    virtual bool setAudioTrack(int stream);
    virtual bool setSubtitleTrack(int stream);
    virtual void getAudioInputsEx(QMap<int, CI_AudioInfo>** map);
    virtual void getSubtitleEx(QMap<int, CI_Subtitle>** map);
    void isForceSubtitle(bool* enabled, bool* checked) const;
    void setForceSubtitle(bool enabled, bool checked);
    void setNoSubtitleSel();

    // The target side. A null profile is looked up by its index; any other is used in place of the indexed one.
    virtual QModelIndex profileIndex() const;
    virtual bool setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile, bool skipSourceCheck,
                                 bool quiet, QString& error);
    virtual bool checkProfileUsablity(const MxProfileItem* profile, bool selectAudio, bool showMessage, QString& error);
    // The source's veto before one of its outputs takes a profile.
    virtual bool onPrevOutputItemChanged(MxVideoModelItem* output, const MxProfileItem* profile, bool selectAudio,
                                         bool quiet, QString& error);
    virtual int outputCount(bool checkedOnly) const;
    virtual COOutput* output(int n, bool checkedOnly);
    const COOutput* output(int n, bool checkedOnly) const
    {
        return const_cast<MxVideoModelItem*>(this)->output(n, checkedOnly);
    }
    // The outputs that this row is converted to, if any. This class answers for a row's outputs through them.
    virtual MxMediaOutputItemContainer* activeOutputs() const;

    // Before a conversion. prepareConvert() settles the target file and may ask the user.
    virtual bool checkOutputFileNameUsablity(MxVideoModelItem* asker, const QString& fileName) const;
    virtual bool isConvertExecutable(QString& error, QString outDir);
    virtual bool prepareConvert(const QString& outDir, QWidget* parent);
    // The seconds of media that one output covers.
    virtual double calcConvertTime() const;

    // No row keeps these: the state of a conversion lives in its manager.
    virtual ProcessState processState() const;
    virtual void setProcessState(ProcessState state);
    virtual int processPercentage() const;
    virtual void setProcessPercentage(int percent);

    virtual PlayState playState() const;
    virtual void setPlayState(PlayState state);

    // Column data. Here the keys are compared as text.
    virtual QVariant data(const QString& key, int role) const = 0;
    virtual bool setData(const QString& key, const QVariant& value, int role) = 0;
    virtual Qt::ItemFlags flags(const QString& key) const = 0;

    // The row widget and its cells. generateWidget() builds it once; kinds without one answer null.
    QWidget* generateWidget();
    QWidget* getItemWidget() const;
    void releaseWidget();
    void edit(const char* key);
    void shouldEmitDataChanged(const char* key, int role, const QVariant& value);
    void getCheckBoxTop(int& top);

public slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);

signals:
    void videoItemDataChanged(const char* key, int role, const QVariant& value);
    void needCheckBoxChildWidgetTop(int& top);

protected:
    static QImage scaledToDecoration(const QImage& image);
    void copyForceSubtitleFrom(const MxVideoModelItem& other);

    // Hands Checked or Unchecked on to whatever follows this row's check box.
    virtual void pushCheckState(Qt::CheckState state);

    // Off that thread a row must leave the model alone.
    bool isOnModelThread() const;
    // Tells the model, and through it the cells.
    void reportChange(const char* key, int role = Qt::DisplayRole);
    void reportProfileChange();
    // The given profile, or else the indexed one.
    const MxProfileItem* resolveProfile(const QModelIndex& profileIndex, const MxProfileItem* profile) const;

    // How a change of the rows below a parent row goes. Each begin answers it and the matching end is handed it back,
    // so that the state of one change never belongs to another. Rows outside the tree change plainly, announcing
    // nothing. Inside the tree the list has one change at a time: Qt's views cannot follow a change that begins while
    // another is announced, and a move or a removal made from a slot of the outer one (or from an event loop that such
    // a slot runs) would leave a row in the views after it was freed. Such a change is refused: the caller reports
    // failure and changes nothing. An end comes last: its slots may change the rows again and delete this row, so each
    // change does its bookkeeping before it announces the end, and afterwards touches only what it can tell is there.
    enum class RowChange { Refused, Plain, Announced };
    RowChange modelBeginInsertRows(MxVideoModelItem* parent, int first, int last);
    void modelEndInsertRows(RowChange change);
    RowChange modelBeginRemoveRows(MxVideoModelItem* parent, int first, int last);
    void modelEndRemoveRows(RowChange change);
    RowChange modelBeginMoveRows(MxVideoModelItem* sourceParent, int first, int last,
                                 MxVideoModelItem* destinationParent, int destinationRow);
    void modelEndMoveRows(RowChange change);

private:
    friend class MxVideoModelItemContainer;

    // Refused while another change of the list is announced.
    RowChange beginRowChange(const MxVideoModelItem* parent) const;
    void endRowChange(RowChange change) const;

    // A row that was taken out of the tree belongs to its caller, and may outlive both.
    QPointer<MxVideoModel> m_model;
    QPointer<MxVideoModelItem> m_parentItem;
    int m_row = -1; // Kept by the container that holds this row, so that index() needs no search.

    Qt::CheckState m_checkState = Qt::Checked;
    QString m_name;
    QImage m_thumbnail;
    QImage m_decorationThumbnail;
    PlayState m_playState = Play_Stopped;
    // The view deletes an index widget when its row leaves the tree, and a held-back disc row comes back later.
    QPointer<QWidget> m_itemWidget;
    bool m_forcedOnly = false;
    bool m_forcedAvailable = false;
};
