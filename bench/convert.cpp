#include "Bench.h"
#include "MxVideoEditor/MxVideoConverterManger.h"
#include "host/ConversionBar.h"
#include "host/MediaList.h"
#include "support/TestMedia.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

// Converts 50 seconds of 720p to 854 x 480 H.264 and AAC: through the manager, and with a plain ffmpeg command.
namespace {

constexpr int Rounds = 3;
constexpr int BatchSize = 8;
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

double managerSeconds(const QStringList& sources)
{
    const QTemporaryDir folder(QDir::home().filePath("out"));
    MediaList list;
    list.setNewRowProfile(list.profiles()->addUserProfile(benchProfile()));
    QEventLoop loop;
    QObject::connect(list.model(), &MxVideoModel::filesAppended, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    list.add(sources);
    loop.exec();

    QList<QModelIndex> entries;
    MxVideoConverterManger manager;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (manager.isConvertFinished())
            loop.quit();
    });
    const double seconds = Bench::secondsOf([&] {
        double length = 0;
        list.model()->createConvertItemList(entries, length, nullptr, folder.path());
        manager.setVideoModel(list.model());
        manager.setMaxConverterCount(ConversionBar::defaultParallelLimit());
        manager.setConvertItemsList(entries);
        manager.show();
        manager.startConvert();
        poll.start(10);
        loop.exec();
    });

    const auto finished = [&](const QModelIndex& entry) { return manager.getConvertstate(entry) == Convert_Finished; };
    if (std::count_if(entries.begin(), entries.end(), finished) != sources.size())
        qFatal("Not every source was converted");
    return seconds;
}

// The two take turns, so that a change in the machine's load hits both.
double ratioFor(const QStringList& sources)
{
    std::vector<double> ratios(Rounds);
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
        TestSupport::runFfmpeg(
            {"-stream_loop", "-1", "-i", Bench::Recording, "-t", "50", "-c", "copy", sources.last()});
    }
    Bench::report("convert_vs_ffmpeg", ratioFor(sources.first(1)));
    Bench::report("batch_vs_serial", ratioFor(sources));
}
