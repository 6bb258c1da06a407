/*
 * Reports three figures: the manager's time over that of plain ffmpeg for one source, the same for
 * a batch, and the resident memory that an entry of a long batch adds. The sources are made first,
 * a MediaList turns them into rows, and a Job hands the rows to the manager. Adding and converting
 * are both waited for in an event loop. Outputs go to temporary folders that vanish after each
 * measurement.
 */
#include "Bench.h"
#include "MxVideoEditor/MxVideoConverterManger.h"
#include "host/ConversionBar.h"
#include "host/MediaList.h"
#include "support/TestMedia.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

// Converts 50 seconds of 720p to 854 x 480 H.264 and AAC: through the manager, and with a plain ffmpeg command. Then
// converts a long batch of one-second entries, for the memory that each of them leaves with the host.
namespace {

// Odd, so that the median is the true middle: the second of three.
constexpr int Rounds = 3;
constexpr int BatchSize = 8;
constexpr int LongBatchSize = 200;
constexpr int LongBatchLimit = 4;
// Both ways of converting take these, so that they ask the same of the encoder.
constexpr auto EncoderOptions = "-preset veryfast -crf 21";

MxProfileItem benchProfile()
{
    MxProfileItem profile;
    profile.extension = ".mp4";
    profile.formatName = "mp4";
    profile.videoCodec = "libx264";
    profile.width = 854;
    profile.height = 480;
    profile.audioCodec = "aac";
    profile.audioBitRate = 128000;
    profile.extraOptions = EncoderOptions;
    return profile;
}

double plainSeconds(const QStringList& sources)
{
    const QTemporaryDir folder(QDir::home().filePath("out"));
    const QStringList options =
        QString("-vf scale=854:480 -c:v libx264 -c:a aac -b:a 128000 %1").arg(EncoderOptions).split(' ');
    return Bench::secondsOf([&] {
        for (const QString& source : sources)
            TestSupport::runFfmpeg(QStringList{"-i", source} + options
                                   << folder.filePath(QFileInfo(source).fileName()));
    });
}

void addToList(MediaList& list, const QStringList& sources)
{
    // Set before the files are added, so that the new rows take it.
    list.setNewRowProfile(list.profiles()->addUserProfile(benchProfile()));
    QEventLoop loop;
    // Queued, so that a signal sent from within add() still ends the loop: a direct quit() before
    // exec() would be lost.
    QObject::connect(list.model(), &MxVideoModel::filesAppended, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    list.add(sources);
    loop.exec();
}

// A shown manager, as in a host, and its job.
struct Job
{
    Job(MediaList& list, const QString& folder, int limit)
    {
        double length = 0;
        list.model()->createConvertItemList(entries, length, nullptr, folder);
        manager.setVideoModel(list.model());
        manager.setMaxConverterCount(limit);
        manager.setConvertItemsList(entries);
        manager.show();
    }

    void run()
    {
        QEventLoop loop;
        QTimer poll;
        poll.callOnTimeout([&] {
            if (manager.isConvertFinished())
                loop.quit();
        });
        manager.startConvert();
        poll.start(10);
        loop.exec();

        const auto finished = [&](const QModelIndex& entry) {
            return manager.getConvertstate(entry) == Convert_Finished;
        };
        // Finished as a whole does not mean that each entry succeeded. An empty list would pass
        // the count with 0 of 0, so it is refused separately.
        if (std::count_if(entries.begin(), entries.end(), finished) != entries.size() || entries.isEmpty())
            qFatal("Not every source was converted");
    }

    QList<QModelIndex> entries;
    MxVideoConverterManger manager;
};

double managerSeconds(const QStringList& sources)
{
    const QTemporaryDir folder(QDir::home().filePath("out"));
    MediaList list;
    addToList(list, sources);
    // Lives outside the timed part: setting up the job counts, tearing it down does not. It is
    // declared last, so it goes before the list and the folder that it uses.
    std::optional<Job> job;
    return Bench::secondsOf([&] {
        job.emplace(list, folder.path(), ConversionBar::defaultParallelLimit());
        job->run();
    });
}

// What the host keeps of an entry once it has been converted: the pages are made before, with the list.
double megabytesPerConvertedEntry(const QStringList& sources)
{
    const QTemporaryDir folder(QDir::home().filePath("out"));
    MediaList list;
    addToList(list, sources);
    Job job(list, folder.path(), LongBatchLimit);
    const double before = Bench::residentMegabytes();
    job.run();
    return (Bench::residentMegabytes() - before) / double(sources.size());
}

// The two take turns, so that a change in the machine's load hits both.
double ratioFor(const QStringList& sources)
{
    std::vector<double> ratios(Rounds);
    // With 30 seconds against 60 the ratio is 0.5; below 1 the manager is faster.
    std::generate(ratios.begin(), ratios.end(), [&] { return managerSeconds(sources) / plainSeconds(sources); });
    return Bench::median(ratios);
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);

    QStringList sources;
    for (int i = 0; i < BatchSize; ++i) {
        sources << QDir::home().filePath(QString("source%1.mp4").arg(i));
        // The loop is endless and -t ends it at 50 seconds; copying the streams spares an
        // encoding.
        TestSupport::runFfmpeg(
            {"-stream_loop", "-1", "-i", Bench::Recording, "-t", "50", "-c", "copy", sources.last()});
    }
    Bench::report("convert_vs_ffmpeg", ratioFor(sources.first(1)));
    Bench::report("batch_vs_serial", ratioFor(sources));

    QStringList brief;
    for (int i = 0; i < LongBatchSize; ++i) {
        brief << QDir::home().filePath(QString("brief%1.mp4").arg(i));
        // Only the first is encoded; the others are copies of that file.
        if (i == 0)
            TestSupport::runFfmpeg({"-i", Bench::Recording, "-t", "1", "-c:a", "aac", brief.last()});
        else
            QFile::copy(brief.first(), brief.last());
    }
    Bench::report("batch_mb_per_entry", megabytesPerConvertedEntry(brief));
}
