#pragma once

#include "MxVideoEditor/MxExport.h"
#include "MxVideoEditor/model/MxVideoItem.h"

#include <memory>

class MxLoadFilesThread;

// The row of a file that the host is still downloading; until that ends it cannot be checked, played or converted.
//
// A host makes one with MxVideoModel::addDownloadItem(), finds it with getDownloadItem() and drives it through the
// setters. When the file is complete, initVideoItemAfterDownload() turns it into an ordinary file row in place. The
// user may remove the row at any time, so look it up for each report rather than keeping the pointer.
class MX_EXPORT MxDownloadItem : public MxVideoItem
{
    Q_OBJECT

public:
    enum ItemDownloadState : int {
        Download_Analyzing,
        Download_Waiting,
        Download_Downloading,
        Download_Paused,
        Download_Failed,
        Download_Success,
    };

    explicit MxDownloadItem(MxVideoModel* model, QObject* parent = nullptr);
    ~MxDownloadItem() override;

    void setID(int id) { m_id = id; }
    int getID() const { return m_id; }

    // A running download does not go back to waiting, and success is told by initVideoItemAfterDownload().
    void setDownloadState(ItemDownloadState state);
    ItemDownloadState downloadState() const { return m_state; }
    QString stateToString() const;
    // In percent. It never goes down.
    void setDownloadProgress(int progress);
    int getProgress() const { return m_progress; }
    void setDownloadSpeed(const QString& speed, const QString& size);
    void downloadSpeed(QString& speed, QString& size) const;

    // A null picture shows the skin's placeholder.
    void setUrlThumbImage(const QImage& image);
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setDuration(int seconds);
    int duration() const { return m_duration; }
    QString durationTimeFormat() const;
    void setResolution(const QString& resolution);
    QString resolution() const { return m_resolution; }

    // Kept for the host.
    void setDownloadedTempFilePath(const QString& path) { m_downloadedTempFilePath = path; }
    QString downloadedTempFilePath() const { return m_downloadedTempFilePath; }
    void setTotalFileLength(quint64 bytes) { m_totalFileLength = bytes; }
    quint64 totalFileLength() const { return m_totalFileLength; }

    // Probes the file in the background, and gives the row one output for each profile. The view then emits
    // itemTypeChanged(). The probe has failed when it is finished and the type is still Type_Download.
    void initVideoItemAfterDownload(const QString& path, const QList<QModelIndex>& profileIndexes);
    bool initVideoItemFinished() const { return m_initFinished; }

    bool isDownloadItem() const override { return true; }
    ItemType itemType() const override;
    Qt::CheckState checkState() const override;
    void setCheckState(Qt::CheckState state) override;
    using MxVideoModelItem::input;
    CIInput* input() override;

    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

public slots:
    // Takes over the item.
    void onGotSingleFileInfo(const QString& path, bool ok, const QString& message, MxVideoItem* item);
    void onLoadFileThreadFinished();

private:
    void becomeFileRow(const QString& path, const MxVideoItem& probed);
    void addProfileOutputs(const QString& path, QList<QModelIndex> profileIndexes);
    void replaceRowWidget();

    ItemDownloadState m_state = Download_Waiting;
    int m_progress = 0;
    int m_id = -1;
    QString m_title;
    int m_duration = 0;
    QString m_resolution;
    QString m_speed = "0 KB/s";
    QString m_sizeText = "--/--";
    QString m_downloadedTempFilePath;
    QList<QModelIndex> m_profileIndexes;
    std::unique_ptr<MxLoadFilesThread> m_loaderThread;
    bool m_ready = false;
    bool m_initFinished = false;
    quint64 m_totalFileLength = 0;
    QImage m_urlThumbImage;
};
