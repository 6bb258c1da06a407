#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"
#include "FfmpegWrapper/EngineExport.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace DVDAudioFormat {
enum : int { None = 0, AC3 = 1, MPEG1 = 2, MPEG2 = 3, LPCM = 4, DTS = 5 };
}

struct DVDAudioInfo
{
    int id = 0; // As probing reports it.
    int format = DVDAudioFormat::None;
    QString language;
};

// Reads the tables of a DVD: loadDVD(), then load_ifo() for each title set and the queries on that set's titles.
//
// One thread at a time may use it; only setUserCanceled() may be called meanwhile. Titles, parts and streams are given
// by their position from 0, and one that does not exist answers 0 or false. Times are seconds.
class MX_ENGINE_EXPORT QFFDVDInfoWrapper : public QObject
{
    Q_OBJECT

public:
    explicit QFFDVDInfoWrapper(QObject* parent = nullptr);
    ~QFFDVDInfoWrapper() override;

    // The path is the folder that holds VIDEO_TS, with or without a final separator.
    // Answers whether that can be read as it is: no key is exchanged with the drive, and nothing is ever decrypted.
    bool authorizeDVD(const QString& path);
    // False when the disc's table of titles is unreadable, and after a cancel. Reads the disc afresh, and once for
    // all the probes, previews and conversions of its titles while its table files stay as they are.
    bool loadDVD(const QString& path);
    // After loadDVD(): the tables read, for the probes of the disc's titles (see QFFPreviewWrapper::GetFileInfo).
    std::shared_ptr<const Engine::DiscTables> discTables() const;
    // After loadDVD(): a line for each title set whose tables could not be read, saying why. Its titles are missing.
    QStringList unreadTitleSets() const;
    // After a loadDVD() that failed: what kept the reading program from saying what the disc holds; empty when the
    // disc itself was unreadable, or the load cancelled.
    QString readingProblem() const;
    void releaseSrc();
    void setUserCanceled(bool canceled);
    // Every mode finds the same titles, since this reader takes them from the tables and never runs the disc's menus.
    void set_parse_mode(int mode);

    // Chooses the title set, numbered as in "VTS_01_0.IFO". Titles whose tables are damaged are left out of it.
    bool load_ifo(int titleSet);

    int get_title_num() const;
    // The title's number on the whole disc, from 1, as used in source addresses.
    int get_title_id(int title) const;
    double get_title_time(int title) const;
    int get_title_parts_num(int title) const;
    double get_title_part_time(int title, int part) const;

    // The size is that of the television frame, NTSC or PAL; the video itself may be smaller.
    bool get_video_info(int title, QSize& frameSize) const;
    int get_audio_stream_cnt(int title) const;
    bool get_audio_stream_info(int title, int stream, DVDAudioInfo& info) const;
    int get_subp_stream_cnt(int title) const;
    bool get_subp_stream_info(int title, int stream, CI_Subtitle& info) const;

    bool isEncrypted(int titleId) const;

signals:
    // From loadDVD(), for each title set that it reads; current counts from 1.
    void displayDVDMenu(int current, int total);

private:
    struct Q_DECL_HIDDEN Private;
    std::unique_ptr<Private> m_private;
};
