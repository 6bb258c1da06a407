#pragma once

#include "MxVideoEditor/MxExport.h"
#include "MxVideoEditor/model/MxMediaItem.h"

// The row made from one media file.
//
// A loader thread passes its own copy of the profile, since the profile model belongs to the GUI thread; without one
// the indexed profile is looked up. Visible outside the library only as a base of MxDownloadItem.
class MX_EXPORT MxVideoItem : public MxMediaItem
{
    Q_OBJECT

public:
    explicit MxVideoItem(MxVideoModel* model, QObject* parent = nullptr);

    ItemType itemType() const override;

    // Makes the default output name carry the name and the codecs of the profile.
    void setOutputNameWithProfileName(bool on) { m_outputNameWithProfileName = on; }
    QString defaultOutputBaseName(const QString& path, const QModelIndex& profileIndex,
                                  const MxProfileItem* profile = nullptr) const;

    bool loadFile(const QString& path, QString& error, bool requireAudio, const QModelIndex& profileIndex);
    // Only fails for a path that is too long for the engine's record.
    bool loadFromMediaInfo(const QString& path, const QModelIndex& profileIndex, const AVFileMediaInfo& info,
                           QImage thumbnail, bool useThumbnail, const MxProfileItem* profile = nullptr);

private:
    bool m_outputNameWithProfileName = false;
};
