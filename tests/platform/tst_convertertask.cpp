#include "FfmpegWrapper/QFFConverterWrapper.h"
#include "FfmpegWrapper/convert/StagingFolder.h"
#include "support/Conversions.h"
#include "support/MediaChecks.h"
#include "support/Processes.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QDirIterator>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>

#include <algorithm>
#include <csignal>
#include <tuple>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;
using namespace Engine;

namespace {

const QByteArray Precious = "the only copy";
// With this option of a profile the sound is encoded in the run that writes the result.
const QString OneRun = "-ac 1";

// As ps shows it: 'T' for stopped, 'Z' for ended; 0 when there is no such process.
char processState(qint64 id)
{
    QFile file(QString("/proc/%1/stat").arg(id));
    return file.open(QIODevice::ReadOnly) ? *file.readAll().split(' ').value(2).constData() : '\0';
}

// Of the user and the system together, in the system's clock ticks.
qint64 processorTicks(qint64 id)
{
    QFile file(QString("/proc/%1/stat").arg(id));
    const QByteArray stat = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QByteArrayList fields = stat.sliced(std::max<qsizetype>(stat.lastIndexOf(')'), 0)).split(' ');
    return fields.value(12).toLongLong() + fields.value(13).toLongLong();
}

// Noise, over which the encoder at its slowest setting holds its first packet for seconds, and a source whose pictures
// all follow one key frame, so that a start near its end is decoded from the beginning.
const QString SlowEncoder = "-cpu-used 0";
const Clip HardToEncode{.size = {320, 240}, .frameRate = 5, .options = {"-vf", "noise=alls=6:allf=t"}};
const Clip FewKeyFrames{.seconds = 100,
                        .size = {1280, 720},
                        .frameRate = 50,
                        .options = {"-c:v", "libx264", "-preset", "ultrafast", "-g", "100000", "-threads", "0"}};

COOutput slowlyEncoded(const QString& target)
{
    COOutput output = outputTo(target);
    output.videoCodec.assignCut("libaom-av1");
    output.options.assignCut(SlowEncoder);
    return output;
}

QByteArray commandOf(qint64 id)
{
    QFile file(QString("/proc/%1/cmdline").arg(id));
    return file.open(QIODevice::ReadOnly) ? file.readAll().replace('\0', ' ') : QByteArray();
}

QByteArray fileOf(qint64 id, int descriptor)
{
    char target[256] = {};
    const ssize_t size =
        ::readlink(qPrintable(QString("/proc/%1/fd/%2").arg(id).arg(descriptor)), target, sizeof target);
    return size > 0 ? QByteArray(target, size) : QByteArray();
}

// The child that encodes the sound writes it to the standard input of the other.
bool feedsAnother(qint64 id, const QList<qint64>& children)
{
    return std::any_of(children.begin(), children.end(),
                       [&](qint64 other) { return other != id && fileOf(other, 0) == fileOf(id, 1); });
}

bool allStopped(const QList<qint64>& children)
{
    return std::all_of(children.begin(), children.end(), [](qint64 child) { return processState(child) == 'T'; });
}

// Empties seven of every ten JPEG pictures, so that they cannot be decoded.
QByteArray withDamagedPictures(QByteArray file)
{
    const QByteArray start("\xff\xd8\xff", 3);
    const QByteArray end("\xff\xd9", 2);
    qsizetype from = 0;
    for (int picture = 0; (from = file.indexOf(start, from)) >= 0; ++picture) {
        const qsizetype to = file.indexOf(end, from) + end.size();
        if (to < end.size())
            break;
        if (picture % 10 >= 1 && picture % 10 <= 7)
            file.replace(from, to - from, QByteArray(to - from, '\0'));
        from = to;
    }
    return file;
}

struct Descriptor
{
    explicit Descriptor(int value)
        : value(value)
    {}
    ~Descriptor()
    {
        if (value >= 0)
            ::close(value);
    }
    Q_DISABLE_COPY_MOVE(Descriptor)
    const int value;
};

// A file system of its own at the path, with those options, or the folder bound there, for as long as this object
// lives; nothing for an empty path.
class Mount
{
public:
    explicit Mount(const QString& path, const QString& bound = {}, const QByteArray& options = {})
        : m_path(QFile::encodeName(path))
    {
        if (path.isEmpty() || !QDir().mkpath(path))
            return;
        const QByteArray all = "mode=0700" + (options.isEmpty() ? QByteArray() : ',' + options);
        m_mounted =
            bound.isEmpty()
                ? ::mount("none", m_path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, all.constData()) == 0
                : ::mount(QFile::encodeName(bound).constData(), m_path.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~Mount()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    Q_DISABLE_COPY_MOVE(Mount)

    bool failed() const { return !m_path.isEmpty() && !m_mounted; }

private:
    const QByteArray m_path;
    bool m_mounted = false;
};

// A program that runs the true one and then writes the result that it has made anew, from itself and from what the
// pipe that leads to the new run gives, with those options. The first commands run just before that.
QByteArray rewritingResult(const QByteArray& options, const QByteArray& pipe = {}, const QByteArray& first = {})
{
    return "#!/bin/sh\n"
           "\"$REAL\" \"$@\" || exit $?\n"
           "for argument; do case \"$argument\" in file:*/output.mp4) result=${argument#file:};; esac; done\n"
           "[ -z \"$result\" ] && exit 0\n"
           + first + pipe + "\"$REAL\" -v error -i \"$result\" " + (pipe.isEmpty() ? "" : "-i - ") + options
           + " \"$result.new\" && exec mv \"$result.new\" \"$result\"\n";
}

// An engine object with a task, and what it has reported.
struct Task
{
    Task(const COOutput& output, const CIInput& input, int threadCount = 0)
    {
        if (!engine.Init({}, true, {64, 48}, threadCount) || !engine.AddTask(&output, &input))
            qFatal("The engine takes no task");
    }

    // Error and cancelled; an empty list unless there is exactly one report.
    QVariantList end()
    {
        if (stopped.isEmpty())
            stopped.wait(Patience);
        QCoreApplication::processEvents();
        return stopped.size() == 1 ? stopped.first() : QVariantList();
    }

    QByteArray lastLine() const { return log.isEmpty() ? QByteArray() : log.last()[0].toString().toLocal8Bit(); }

    QFFConverterWrapper engine;
    QSignalSpy started{&engine, &QFFConverterWrapper::convertStarted};
    QSignalSpy paused{&engine, &QFFConverterWrapper::convertPaused};
    QSignalSpy stopped{&engine, &QFFConverterWrapper::convertStopped};
    QSignalSpy progress{&engine, &QFFConverterWrapper::progressChanged};
    QSignalSpy pictures{&engine, &QFFConverterWrapper::gotOutputPicture};
    QSignalSpy log{&engine, &QFFConverterWrapper::gotOutputLog};
};

const QVariantList Succeeded{false, false};
const QVariantList Failed{true, false};
const QVariantList Cancelled{false, true};

} // namespace

// The course of a task, and that no end of it costs a file. Each test starts with a precious file at the target.
class ConverterTaskTest : public QObject
{
    Q_OBJECT

    // Takes minutes from now on, though little processor time. With sound, the picture and the sound have a child
    // each.
    CIInput slowInput(bool withSound = false)
    {
        slowDownFfmpeg();
        return withSound ? m_longWithSound : m_long;
    }

    void verifyNothingChanged()
    {
        QCOMPARE(readFile(m_target), Precious);
        QCOMPARE(entriesOf(m_folder), QStringList{"result.mp4"});
        QVERIFY(ffmpegChildren().isEmpty());
    }

    CIInput m_short;
    CIInput m_long;
    CIInput m_longWithSound;
    QString m_folder;
    QString m_target;

private slots:
    void initTestCase()
    {
        m_short = inputOf(makeClip(newFolder() + "/short.mp4", {.seconds = 3, .colours = {Qt::green}}));
        m_long = inputOf(makeClip(newFolder() + "/long.avi", {.seconds = 300, .size = {32, 32}, .tones = {}}));
        m_longWithSound = inputOf(makeClip(newFolder() + "/long.avi", {.seconds = 300, .size = {32, 32}}));
    }

    void init()
    {
        m_folder = newFolder();
        m_target = writeFile(m_folder + "/result.mp4", Precious);
    }

    void cleanup()
    {
        restoreFfmpeg();
        qunsetenv("MX_CONVERT_PATIENCE_MS");
    }

    void reportsItsWayAndReplacesTheTarget()
    {
        Task task(outputTo(m_target), m_short, 3);
        task.engine.Start();
        QCOMPARE(task.started.size(), 1);
        QCOMPARE(task.end(), Succeeded);

        QCOMPARE(entriesOf(m_folder), QStringList{"result.mp4"});
        QVERIFY(readFile(m_target).contains(" threads=3 "));
        QCOMPARE(QFile::permissions(m_target), QFile::permissions(writeFile(newFolder() + "/ordinary", {})));
        MX_COMPARE_NEAR(task.progress.last()[0].toDouble(), 3, 0.1);
        QVERIFY(!task.log.isEmpty());
        QImage picture;
        QVERIFY(!task.pictures.isEmpty() && task.engine.retrieveOutputPicture(picture));
        QCOMPARE(picture.size(), QSize(64, 48));
        MX_COMPARE_COLOUR(colourAt(picture), Qt::green);
    }

    void previewCanBeTurnedOff()
    {
        for (const auto turnOff : {&QFFConverterWrapper::TogglePreview, &QFFConverterWrapper::setOnlyConvertGet}) {
            Task task(outputTo(m_target), m_short);
            (task.engine.*turnOff)();
            task.engine.Start();
            QCOMPARE(task.end(), Succeeded);
            QVERIFY(task.pictures.isEmpty());
        }
    }

    void pausesAndContinuesItsChildren_data()
    {
        QTest::addColumn<bool>("withSound");
        QTest::addColumn<int>("childCount");
        QTest::newRow("picture alone") << false << 1;
        QTest::newRow("picture and sound") << true << 2;
    }

    void pausesAndContinuesItsChildren()
    {
        QFETCH(bool, withSound);
        QFETCH(int, childCount);
        const int processor = std::min(sched_getcpu(), 30);
        Task task(outputTo(m_target), slowInput(withSound));
        task.engine.setCPUAffinity(1 << processor);
        task.engine.Start();
        MX_WAIT_FOR(!task.progress.isEmpty());
        const QList<qint64> children = ffmpegChildren();
        QCOMPARE(children.size(), childCount);
        for (const qint64 child : children) {
            cpu_set_t processors;
            QCOMPARE(sched_getaffinity(pid_t(child), sizeof processors, &processors), 0);
            QVERIFY(processor == 30 || (CPU_COUNT(&processors) == 1 && CPU_ISSET(processor, &processors)));
        }

        task.engine.Pause();
        QCOMPARE(task.paused.size(), 1);
        MX_WAIT_FOR(allStopped(children));
        const double reached = task.progress.last()[0].toDouble();
        task.engine.Continue();
        QCOMPARE(task.started.size(), 2);
        MX_WAIT_FOR(task.progress.last()[0].toDouble() > reached + 0.5);
        for (const qint64 child : children)
            QVERIFY(processState(child) != 'T');
    }

    void pausedAtOnceItStartsNoChild()
    {
        Task task(outputTo(m_target), m_short);
        task.engine.Start();
        task.engine.Pause();
        MX_WAIT_FOR(entriesOf(m_folder).size() == 2);
        QVERIFY(!task.log.wait(300));
        task.engine.Continue();
        QCOMPARE(task.end(), Succeeded);
    }

    void stopLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("steps"); // Start, wait for progress, pause.
        QTest::addColumn<bool>("withSound");
        for (const char* steps : {"", "s", "sp", "sw", "swp"})
            QTest::addRow("after \"%s\"", steps) << steps << false;
        for (const char* steps : {"sw", "swp"})
            QTest::addRow("with sound, after \"%s\"", steps) << steps << true;
    }

    void stopLeavesNothingBehind()
    {
        QFETCH(QString, steps);
        QFETCH(bool, withSound);
        Task task(outputTo(m_target), slowInput(withSound));
        if (steps.contains('s'))
            task.engine.Start();
        if (steps.contains('w'))
            MX_WAIT_FOR(!task.progress.isEmpty());
        if (steps.contains('p'))
            task.engine.Pause();
        task.engine.Stop();
        task.engine.Continue();
        task.engine.Stop();
        QVERIFY(task.stopped.isEmpty());
        QCOMPARE(task.end(), Cancelled);
        verifyNothingChanged();
    }

    void mayBeDeletedFromItsOwnSignal()
    {
        const COOutput output = outputTo(m_target);
        const CIInput input = slowInput();
        const QPointer<QFFConverterWrapper> engine = new QFFConverterWrapper(this);
        connect(engine, &QFFConverterWrapper::progressChanged, this, [engine] { delete engine; });
        QVERIFY(engine->Init({}, false, {}, 0) && engine->AddTask(&output, &input));
        engine->Start();
        MX_WAIT_FOR(!engine);
        verifyNothingChanged();
    }

    void killedChildIsAFailure_data()
    {
        QTest::addColumn<bool>("withSound");
        QTest::addColumn<bool>("soundDies");
        QTest::newRow("the only child") << false << false;
        QTest::newRow("the picture's child") << true << false;
        QTest::newRow("the sound's child") << true << true;
    }

    // The other child is stopped, and the result, which may look complete, is not kept.
    void killedChildIsAFailure()
    {
        QFETCH(bool, withSound);
        QFETCH(bool, soundDies);
        for (const int signal : {SIGKILL, SIGTERM}) {
            Task task(outputTo(m_target), slowInput(withSound));
            task.engine.Start();
            MX_WAIT_FOR(!task.progress.isEmpty());
            const QList<qint64> children = ffmpegChildren();
            QCOMPARE(children.size(), withSound ? 2 : 1);
            const auto victim = std::find_if(children.begin(), children.end(),
                                             [&](qint64 child) { return feedsAnother(child, children) == soundDies; });
            QVERIFY(victim != children.end());
            ::kill(pid_t(*victim), signal);
            QCOMPARE(task.end(), Failed);
            verifyNothingChanged();
        }
    }

    void stoppedChildIsEndedAfterThePatience_data()
    {
        QTest::addColumn<bool>("withSound");
        QTest::addColumn<bool>("soundStops");
        QTest::newRow("the only child") << false << false;
        QTest::newRow("the sound's child") << true << true;
    }

    // As a read from a dead network mount holds it. A pause lasts as long as the user wants.
    void stoppedChildIsEndedAfterThePatience()
    {
        QFETCH(bool, withSound);
        QFETCH(bool, soundStops);
        // Long enough for a busy machine to start the program.
        constexpr int PatienceMs = 4000;
        qputenv("MX_CONVERT_PATIENCE_MS", QByteArray::number(PatienceMs));
        Task task(outputTo(m_target), slowInput(withSound));
        task.engine.Start();
        MX_WAIT_FOR(!task.progress.isEmpty() || !task.stopped.isEmpty());
        QVERIFY2(task.stopped.isEmpty(), task.lastLine().constData());
        task.engine.Pause();
        QVERIFY2(!task.stopped.wait(PatienceMs * 3 / 2), task.lastLine().constData());
        task.engine.Continue();
        const qsizetype resumed = task.progress.size();
        MX_WAIT_FOR(task.progress.size() > resumed || !task.stopped.isEmpty());
        QVERIFY2(task.stopped.isEmpty(), task.lastLine().constData());

        const QList<qint64> children = ffmpegChildren();
        const auto victim = std::find_if(children.begin(), children.end(),
                                         [&](qint64 child) { return feedsAnother(child, children) == soundStops; });
        QVERIFY(victim != children.end());
        ::kill(pid_t(*victim), SIGSTOP);
        QCOMPARE(task.end(), Failed);
        QVERIFY(task.log.last()[0].toString().contains("stopped answering"));
        verifyNothingChanged();
    }

    // A job whose children work may write nothing for longer than the patience, and go on: the encoder fills its
    // look-ahead, or the program decodes from a key frame far before the start. The sound's child meanwhile waits for
    // the other to read its pipe.
    void workingJobOutlastsThePatience_data()
    {
        QTest::addColumn<bool>("deepStart");
        QTest::addColumn<int>("patienceMs");
        QTest::newRow("a slow encoder") << false << 1500;
        QTest::newRow("a deep start") << true << 300;
    }

    void workingJobOutlastsThePatience()
    {
        QFETCH(bool, deepStart);
        QFETCH(int, patienceMs);
        COOutput output = slowlyEncoded(m_target);
        CIInput input = inputOf(makeClip(newFolder() + "/noise.mkv", HardToEncode));
        double length = 2;
        if (deepStart) {
            output = outputTo(m_target);
            input = inputOf(makeClip(newFolder() + "/deep.mkv", FewKeyFrames));
            input.trimStart = FewKeyFrames.seconds - 1;
            input.trimLength = length = 0.6;
        }
        qputenv("MX_CONVERT_PATIENCE_MS", QByteArray::number(patienceMs));
        Task task(output, input);
        task.engine.Start();
        const QVariantList end = task.end();
        QVERIFY2(end == Succeeded, task.lastLine().constData());
        MX_COMPARE_NEAR(durationOf(m_target), length, 0.25);
    }

    // Ctrl-Z stops the host with its children, as any stop of its process group does, for as long as the user wants.
    // This test runs a second time, as that host, whose encoder holds its first packet meanwhile.
    void hostStoppedWithItsChildrenGoesOn()
    {
        constexpr int PatienceMs = 1500;
        if (OwnHost::isOwnHost()) {
            qputenv("MX_CONVERT_PATIENCE_MS", QByteArray::number(PatienceMs));
            const QString source = makeClip(newFolder() + "/noise.mkv", HardToEncode);
            Task task(slowlyEncoded(m_target), inputOf(source));
            task.engine.Start();
            const QVariantList end = task.end();
            QVERIFY2(end == Succeeded, task.lastLine().constData());
            return;
        }

        QProcessEnvironment further;
        further.insert("TMPDIR", newFolder());
        OwnHost host(further);
        // Half a second into its work, seconds before its first packet.
        const auto encoding = [&host] {
            const QList<qint64> children = ffmpegChildren(host.id());
            return std::any_of(children.begin(), children.end(), [](qint64 child) {
                return commandOf(child).contains("libaom-av1") && processorTicks(child) >= ::sysconf(_SC_CLK_TCK) / 2;
            });
        };
        MX_WAIT_FOR(encoding() || !host.isRunning());
        QVERIFY2(host.isRunning(), host.lastOutput().constData());
        const QList<qint64> children = ffmpegChildren(host.id());
        QVERIFY(host.stopAll());
        MX_WAIT_FOR(processState(host.id()) == 'T' && allStopped(children));
        QTest::qSleep(2 * PatienceMs);
        QVERIFY(host.continueAll());
        const QByteArray failure = host.failure();
        QVERIFY2(failure.isEmpty(), failure.constData());
    }

    // No room for a block, or for one more file: before the start the staging folder or its first scratch file meets
    // the full device, and the run where the folder and its scratch file were the last to fit.
    void fullDeviceIsNamed_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<bool>("withFiles");
        QTest::addColumn<int>("freedFiles");
        QTest::newRow("no room") << QByteArray("size=256k") << false << 0;
        QTest::newRow("no more files") << QByteArray("nr_inodes=16") << true << 0;
        // The folder, its owner and the graph of the command.
        QTest::newRow("files for the staging alone") << QByteArray("nr_inodes=16") << true << 3;
    }

    void fullDeviceIsNamed()
    {
        QFETCH(QByteArray, options);
        QFETCH(bool, withFiles);
        QFETCH(int, freedFiles);
        const QString place = m_folder + "/device";
        const Mount mount(place, {}, options);
        if (mount.failed())
            QSKIP("Mounting a file system needs root");
        const QString target = writeFile(place + "/result.mp4", Precious);
        if (withFiles) {
            int count = 0;
            while (QFile(place + "/empty" + QString::number(count)).open(QIODevice::WriteOnly))
                ++count;
            for (int i = 0; i < freedFiles; ++i)
                QVERIFY(QFile::remove(place + "/empty" + QString::number(--count)));
        } else {
            QFile filler(place + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
        }
        const QStringList filled = entriesOf(place);

        const Outcome outcome = convert(outputTo(target), {m_short});
        QVERIFY(outcome.failed);
        QVERIFY2(outcome.log.endsWith("The device of the output folder is full.\n"),
                 qPrintable(outcome.log.right(900)));
        QCOMPARE(readFile(target), Precious);
        QCOMPARE(entriesOf(place), filled);
    }

    void childrenDieWithTheirParent_data()
    {
        QTest::addColumn<bool>("withSound");
        QTest::newRow("picture alone") << false;
        QTest::newRow("picture and sound") << true;
    }

    void childrenDieWithTheirParent()
    {
        QFETCH(bool, withSound);
        // This test runs a second time, as the parent that is killed.
        if (qEnvironmentVariableIsSet("MX_DOOMED_PARENT")) {
            Task task(outputTo(m_target), slowInput(withSound));
            task.engine.Start();
            MX_WAIT_FOR(!task.progress.isEmpty());
            // A running child would also end by writing to its closed pipes.
            task.engine.Pause();
            task.end();
            return;
        }

        QProcess parent;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MX_DOOMED_PARENT", "1");
        const QString parentsPlace = newFolder();
        environment.insert("TMPDIR", parentsPlace);
        parent.setProcessEnvironment(environment);
        parent.start(QCoreApplication::applicationFilePath(),
                     {QString("%1:%2").arg(QTest::currentTestFunction(), QTest::currentDataTag())});
        QList<qint64> children;
        MX_WAIT_FOR((children = ffmpegChildren(parent.processId())).size() == (withSound ? 2 : 1)
                    && allStopped(children));
        parent.kill();
        parent.waitForFinished();
        for (const qint64 child : std::as_const(children))
            MX_WAIT_FOR(processState(child) == '\0' || processState(child) == 'Z');

        // The next conversion into the folder clears away what the killed one left.
        QDirIterator found(parentsPlace, {".converting-*"}, QDir::Dirs | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY(found.hasNext());
        const QFileInfo leftover(found.next());
        MX_CONVERT(outputTo(leftover.absolutePath() + "/next.mp4"), m_short);
        QVERIFY(!QFileInfo::exists(leftover.absoluteFilePath()));
    }

    // A conversion killed with its host leaves its folder behind. The next one into the same place removes it when it
    // is certainly such a leftover; anything that only looks like one stays whole.
    void onlyDeadFoldersOfConversionsGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("goes");
        // A name that the staging folder's template makes.
        const QString staged = ".converting-Ab3dE9";
        const QList<std::tuple<const char*, QString, const char*, bool>> rows{
            {"left by a killed conversion", staged, "leftover", true},
            {"half removed", staged, "owner alone", true},
            {"of a running conversion", staged, "held", false},
            // Another machine that converts into this disk through a file server.
            {"held through a file server", staged, "held by a POSIX lock", false},
            // An earlier version of this library converts beside this one, or a user's tool holds the file.
            {"held with flock", staged, "held with flock", false},
            {"with a name that is no text in any encoding", staged, "name of bytes", true},
            {"a mount point", staged, "mount point", false},
            // A folder of the same file system, which keeps the device of its parent.
            {"a bind mount", staged, "bind mount", false},
            {"a name of the user's own", ".converting-mine", "leftover", false},
            {"an owner with text in it", staged, "owner with text", false},
            {"an owner that is a link", staged, "owner link", false},
            {"an owner that is a folder", staged, "owner folder", false},
            {"a file of the user's among them", staged, "foreign file", false},
            {"a folder among them", staged, "inner folder", false},
            {"a link to a leftover", staged, "link", false},
            {"another user's", staged, "foreign owner", false},
        };
        for (const auto& [row, name, kind, goes] : rows)
            QTest::newRow(row) << name << QString(kind) << goes;
    }

    void onlyDeadFoldersOfConversionsGo()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, goes);
        const QString folder = m_folder + '/' + name;
        // What a killed conversion leaves, elsewhere for a link to point at.
        const QString leftover = kind == "link" ? newFolder() + "/.converting-Zz9yY8" : folder;
        const Mount mount(kind.contains("mount") ? folder : QString(), kind == "bind mount" ? newFolder() : QString());
        if (mount.failed())
            QSKIP("Mounting a file system needs root");
        writeFile(leftover + "/owner", kind == "owner with text" ? "my notes" : "");
        if (kind != "owner alone") {
            for (const char* scratch : {"output.mp4", "graph", "progress", "script0", "sound1"})
                writeFile(leftover + '/' + scratch, "partial");
        }
        if (kind == "link")
            QVERIFY(QFile::link(leftover, folder));
        if (kind == "owner link" || kind == "owner folder") {
            QVERIFY(QFile::remove(folder + "/owner"));
            if (kind == "owner link")
                QVERIFY(QFile::link(writeFile(newFolder() + "/notes", ""), folder + "/owner"));
            else
                QVERIFY(QDir().mkpath(folder + "/owner"));
        }
        if (kind == "name of bytes") {
            // Neither UTF-8 nor anything that a decoder would give back as it was.
            const Descriptor file(::open(QFile::encodeName(folder) + "/output.\xff\xfe", O_CREAT | O_WRONLY, 0600));
            QVERIFY(file.value >= 0);
        }
        if (kind == "foreign file")
            writeFile(folder + "/holiday.mp4", Precious);
        if (kind == "inner folder")
            writeFile(folder + "/mine/holiday.mp4", Precious);
        if (kind == "foreign owner") {
            if (::geteuid() != 0)
                QSKIP("Giving a file to another user needs root");
            QCOMPARE(::chown(QFile::encodeName(folder + "/owner").constData(), 65534, 65534), 0);
        }
        QProcess owner;
        if (kind.startsWith("held")) {
            const QString lock = kind == "held" ? "ofd" : kind.contains("POSIX") ? "posix" : "flock";
            owner.start(LOCK_HOLDER, {lock, folder + "/owner"});
            QVERIFY(owner.waitForReadyRead(Patience));
            QCOMPARE(owner.readAll(), "locked\n");
        }
        const QStringList before = entriesOf(leftover);

        MX_CONVERT(outputTo(m_target), m_short);
        owner.closeWriteChannel();
        QVERIFY(owner.state() == QProcess::NotRunning || owner.waitForFinished(Patience));
        QCOMPARE(QFileInfo::exists(folder), !goes);
        QCOMPARE(entriesOf(m_folder), goes ? QStringList{"result.mp4"} : QStringList({name, "result.mp4"}));
        if (!goes)
            QCOMPARE(entriesOf(leftover), before);
    }

    // Whoever looks at a running conversion's folder finds it held, whichever kind of lock it tries.
    void aRunningConversionsFolderIsHeldToEveryKindOfLock()
    {
        Task task(outputTo(m_target), m_short);
        task.engine.Start();
        task.engine.Pause();
        QString owner;
        MX_WAIT_FOR(QFileInfo::exists(owner = m_folder + '/' + entriesOf(m_folder).constFirst() + "/owner"));
        for (const char* kind : {"ofd", "posix", "flock"}) {
            QProcess holder;
            holder.start(LOCK_HOLDER, {kind, owner});
            // One that got its lock lets it go at once.
            holder.closeWriteChannel();
            QVERIFY(holder.waitForFinished(Patience));
            const QByteArray said = holder.readAllStandardOutput() + holder.readAllStandardError();
            QVERIFY2(holder.exitCode() == 1 && said.contains("Resource temporarily unavailable"),
                     qPrintable(kind + (": " + said)));
        }
        task.engine.Continue();
        QCOMPARE(task.end(), Succeeded);
    }

    // Where another machine may be converting, or where no lock can be had, a free lock proves nothing.
    void leftoversStayWhereLocksProveNothing_data()
    {
        QTest::addColumn<int>("lockError");
        QTest::addColumn<bool>("local");
        QTest::newRow("a file system shared between machines") << 0 << false;
        QTest::newRow("no lock service") << ENOLCK << true;
        QTest::newRow("no locks at all") << EOPNOTSUPP << true;
    }

    void leftoversStayWhereLocksProveNothing()
    {
        QFETCH(int, lockError);
        QFETCH(bool, local);
        const QString leftover = m_folder + "/.converting-Ab3dE9";
        writeFile(leftover + "/owner", {});
        writeFile(leftover + "/output.mp4", "partial");
        StagingFolder::FileSystem& fileSystem = StagingFolder::fileSystem();
        const StagingFolder::FileSystem real = fileSystem;
        static StagingFolder::FileSystem unchanged;
        static int refusal = 0;
        unchanged = real;
        refusal = lockError;
        // Only the conversion's own lock fails: the leftover's is free, so that nothing but the conversion's want of a
        // lock keeps it from being taken for dead.
        if (lockError != 0) {
            fileSystem.lock = [](int descriptor) {
                const bool leftovers = fileOf(::getpid(), descriptor).endsWith("/.converting-Ab3dE9/owner");
                return leftovers ? unchanged.lock(descriptor) : refusal;
            };
        }
        if (!local)
            fileSystem.isLocal = [](int) { return false; };

        const Outcome converted = convert(outputTo(m_target), {m_short});
        fileSystem = real;
        QVERIFY(!converted.failed);
        QVERIFY(readFile(m_target) != Precious);
        QCOMPARE(entriesOf(m_folder), QStringList({".converting-Ab3dE9", "result.mp4"}));
        QCOMPARE(entriesOf(leftover), QStringList({"output.mp4", "owner"}));
    }

    void troubleWithTheProgramIsAFailure_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("reason"); // That the log gives, or empty for any.
        QTest::newRow("cannot be started") << QByteArray("#!/no/such/shell\n") << QString();
        QTest::newRow("writes nothing") << QByteArray("#!/bin/sh\nexit 0\n") << QString();
        // No more may be written after a few kilobytes.
        const QByteArray fileTooLarge = "#!/bin/sh\ntrap '' XFSZ\nulimit -f 8\n\"$REAL\" \"$@\"\nexit 0\n";
        QTest::newRow("file too large") << fileTooLarge << "The result could not be written.";
        // Every write of the result fails as on a full device.
        const QByteArray fullDevice = "#!/bin/sh\n"
                                      "for argument; do shift; case \"$argument\" in\n"
                                      "-n) set -- \"$@\" -y;;\n"
                                      "file:*/output.mp4) set -- \"$@\" file:/dev/full;;\n"
                                      "*) set -- \"$@\" \"$argument\";;\n"
                                      "esac; done\n"
                                      "\"$REAL\" \"$@\"\nexit 0\n";
        QTest::newRow("full device") << fullDevice << "The device of the output folder is full.";
    }

    void troubleWithTheProgramIsAFailure()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, reason);
        replaceFfmpeg(script);
        const Outcome outcome = convert(outputTo(m_target), {m_short});
        QVERIFY(outcome.failed);
        QVERIFY2(outcome.log.endsWith(reason + '\n'), qPrintable(outcome.log.right(900)));
        verifyNothingChanged();
    }

    void outputFolderThatGoesStopsTheTask_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::newRow("removed") << false;
        QTest::newRow("moved away") << true;
    }

    void outputFolderThatGoesStopsTheTask()
    {
        QFETCH(bool, moved);
        const QString folder = newFolder() + "/out";
        QVERIFY(QDir().mkpath(folder));
        Task task(outputTo(folder + "/result.mp4"), slowInput(true));
        task.engine.Start();
        MX_WAIT_FOR(!task.progress.isEmpty());
        QVERIFY(moved ? QDir().rename(folder, folder + "-elsewhere") : QDir(folder).removeRecursively());
        QCOMPARE(task.end(), Failed);
        QCOMPARE(task.log.last()[0].toString(), "The output folder was removed or moved during the conversion.\n");
        QVERIFY(ffmpegChildren().isEmpty());
        QVERIFY(!QFileInfo::exists(folder));
        if (moved)
            QCOMPARE(entriesOf(folder + "-elsewhere"), QStringList());
    }

    void outputFolderThatCannotBeWrittenToAnyMoreIsNamed()
    {
        slowDownFfmpeg();
        Task task(outputTo(m_target), m_short);
        task.engine.Start();
        MX_WAIT_FOR(!task.progress.isEmpty());
        // The owner of a folder could still write into it.
        const Descriptor folder(::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY));
        int flags = 0;
        if (::ioctl(folder.value, FS_IOC_GETFLAGS, &flags) != 0)
            QSKIP("The file system keeps no immutable flag");
        const int writable = flags;
        flags |= FS_IMMUTABLE_FL;
        if (::ioctl(folder.value, FS_IOC_SETFLAGS, &flags) != 0)
            QSKIP("Making a folder immutable needs root");
        const QVariantList end = task.end();
        QCOMPARE(::ioctl(folder.value, FS_IOC_SETFLAGS, &writable), 0);
        QCOMPARE(end, Failed);
        QCOMPARE(task.log.last()[0].toString(), "The output folder cannot be written to.\n");
        // The staging folder could not go, and the next conversion into the folder removes it.
        QCOMPARE(readFile(m_target), Precious);
        QVERIFY(ffmpegChildren().isEmpty());
    }

    void withoutTheProgramThereIsNoTask()
    {
        qputenv("PATH", newFolder().toLocal8Bit());
        QFFConverterWrapper engine;
        const COOutput output = outputTo(m_target);
        QVERIFY(!engine.Init({}, false, {}, 0));
        QVERIFY(!engine.AddTask(&output, &m_short));
    }

    void badRecordsAreAFailure()
    {
        COOutput unknownCodec = outputTo(m_target);
        unknownCodec.videoCodec.assignCut("none_such");
        COOutput unknownFormat = outputTo(m_target);
        unknownFormat.formatName.assignCut("none_such");
        for (const COOutput& output : {unknownCodec, unknownFormat, outputTo(m_folder), COOutput()})
            QVERIFY(convert(output, {m_short}).failed);
        // The folder may go away after the job has been checked.
        const Outcome missingFolder = convert(outputTo(m_folder + "/missing/result.mp4"), {m_short});
        QVERIFY(missingFolder.failed);
        QVERIFY2(missingFolder.log.contains("The output folder does not exist."), qPrintable(missingFolder.log));

        const QString source = makeClip(newFolder() + "/gone.mp4");
        const CIInput gone = inputOf(source);
        QFile::remove(source);
        // A watermark must not lead to other files.
        CIInput disguised = m_short;
        const QString folder = QFileInfo(m_short.GetMainInput()->name.toString()).path();
        QVERIFY(disguised.watermark.file.assign(writeFile(folder + "/list", "ffconcat version 1.0\nfile short.mp4\n")));
        // Nor wait for ever on a pipe.
        CIInput piped = m_short;
        QCOMPARE(mkfifo(qPrintable(folder + "/pipe.png"), 0600), 0);
        QVERIFY(piped.watermark.file.assign(folder + "/pipe.png"));
        for (const CIInput& input : {gone, disguised, piped, CIInput()})
            QVERIFY(convert(outputTo(m_target), {input}).failed);
        // The user is told which of the sources it is.
        const Outcome withGone = convert(outputTo(m_target), {m_short, gone});
        QVERIFY2(withGone.log.endsWith(QString("The source \"%1\" cannot be opened.\n").arg(source)),
                 qPrintable(withGone.log));
        verifyNothingChanged();
    }

    // Every stream passes through the edits, and the program refuses to copy one that a graph gives.
    void streamCopyIsRefused_data()
    {
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("audioCodec");
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("refused");
        QTest::newRow("every stream") << "libx264"
                                      << "aac"
                                      << "-c copy" << true;
        QTest::newRow("the picture") << "libx264"
                                     << "aac"
                                     << "-c:v copy" << true;
        QTest::newRow("the sound") << "libx264"
                                   << "aac"
                                   << "-c:a copy" << true;
        QTest::newRow("the profile's picture") << "copy"
                                               << "aac" << QString() << true;
        QTest::newRow("the profile's sound") << "libx264"
                                             << "copy" << QString() << true;
        QTest::newRow("a stream by its place") << "libx264"
                                               << "aac"
                                               << "-c:1 copy" << true;
        QTest::newRow("the subtitles, which are drawn") << "libx264"
                                                        << "aac"
                                                        << "-c:s copy" << false;
        QTest::newRow("every stream, then each encoded") << "libx264"
                                                         << "aac"
                                                         << "-c copy -c:v libx264 -c:a aac" << false;
    }

    void streamCopyIsRefused()
    {
        QFETCH(QString, videoCodec);
        QFETCH(QString, audioCodec);
        QFETCH(QString, options);
        QFETCH(bool, refused);
        COOutput output = outputTo(m_target);
        output.videoCodec.assignCut(videoCodec);
        output.audioCodec.assignCut(audioCodec);
        output.options.assignCut("-preset ultrafast " + options);
        const Outcome outcome = convert(output, {m_short});
        if (!refused) {
            QVERIFY2(!outcome.failed, qPrintable(outcome.log.right(900)));
            return;
        }
        QVERIFY(outcome.failed);
        QVERIFY2(outcome.log.contains("A stream copy cannot be used"), qPrintable(outcome.log.right(900)));
        verifyNothingChanged();
    }

    void sourceThatEndsEarlyIsAFailure_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Clip>("clip");
        QTest::newRow("mp4") << "cut.mp4" << Clip{.seconds = 9, .options = {"-movflags", "faststart"}};
        QTest::newRow("mkv") << "cut.mkv" << Clip{.seconds = 9, .options = {"-c:a", "flac"}};
        QTest::newRow("ts") << "cut.ts" << Clip{.seconds = 9, .tones = {}};
        QTest::newRow("wav") << "cut.wav" << Clip{.seconds = 9, .size = {}};
        // The program prints the names of its files among its messages.
        QTest::newRow("name that reads like progress")
            << "cut\nout_time_us=99000000\nprogress=continue\n.mkv" << Clip{.seconds = 9, .options = {"-c:a", "flac"}};
    }

    void sourceThatEndsEarlyIsAFailure()
    {
        QFETCH(QString, name);
        QFETCH(Clip, clip);
        const QString source = makeClip(newFolder() + '/' + name, clip);
        CIInput input = inputOf(source);
        QVERIFY(QFile::resize(source, QFileInfo(source).size() / 2));

        QVERIFY(convert(outputTo(m_target), {input}).failed);
        QVERIFY(convert(outputTo(m_target), {m_short, input, m_short}).failed);
        verifyNothingChanged();

        // What is still there can be saved.
        input.trimLength = 1;
        MX_CONVERT(outputTo(m_target), input);
    }

    // A run may exit well while the result holds nothing of a stream, or nothing at all.
    void resultWithoutAStreamIsAFailure_data()
    {
        QTest::addColumn<QStringList>("cut"); // Of the source, which lasts 4 s.
        QTest::addColumn<double>("trimStart");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QByteArray>("script"); // Of the program, or empty for the true one.
        QTest::addColumn<QString>("reason");    // That the log gives, or empty for any.
        const QStringList shortPicture = {"-vf", "trim=end=1"};
        for (const QString& options : {QString(), OneRun}) {
            const char* runs = options.isEmpty() ? "in two runs" : "in one run";
            QTest::addRow("beyond the end, %s", runs) << QStringList() << 9.0 << options << QByteArray() << QString();
            QTest::addRow("after the picture, %s", runs) << shortPicture << 2.0 << options << QByteArray() << QString();
        }
        // The source holds sound where it is converted, and the program writes the picture alone all the same.
        const QByteArray soundLost = rewritingResult("-map 0:v -c copy -f mp4");
        QTest::newRow("sound lost on its way")
            << QStringList() << 2.0 << QString() << soundLost << "The result holds no sound.";
        // Nor is a source that cannot be read again taken for a silent one.
        const QByteArray sourceGone =
            rewritingResult("-map 0:v -c copy -f mp4", {},
                            "for argument; do case \"$argument\" in file:*/clip.mkv) "
                            "mv \"${argument#file:}\" \"${argument#file:}.gone\";; esac; done\n");
        QTest::newRow("sound lost, and the source gone")
            << QStringList() << 2.0 << QString() << sourceGone << "The result holds no sound.";
    }

    void resultWithoutAStreamIsAFailure()
    {
        QFETCH(QStringList, cut);
        QFETCH(double, trimStart);
        QFETCH(QString, options);
        QFETCH(QByteArray, script);
        QFETCH(QString, reason);
        CIInput input = inputOf(makeClip(newFolder() + "/clip.mkv", {.seconds = 4, .options = cut}));
        input.trimStart = trimStart;
        input.trimLength = 1;
        COOutput output = outputTo(m_target);
        output.options.assignCut("-preset ultrafast " + options);
        if (!script.isEmpty())
            replaceFfmpeg(script);
        const Outcome outcome = convert(output, {input});
        QVERIFY(outcome.failed);
        QVERIFY2(outcome.log.contains(reason), qPrintable(outcome.log.right(900)));
        verifyNothingChanged();
    }

    // A result may hold packets of each stream that no player can decode, as where its container has lost what the
    // decoder needs, or that a player takes for another codec than their own, as where their label has changed on the
    // way. Here the sound's packets travel through a container that drops their block size, or that has one tag for
    // AC-3 and E-AC-3, whose packets the decoder of AC-3 reads as well.
    void resultThatCannotBePlayedIsAFailure_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("audioCodec");
        QTest::addColumn<QString>("reason");
        const QString undecodable = "The result's sound cannot be decoded.";
        QTest::newRow("a decoder that cannot be opened") << "asf"
                                                         << "wmv2"
                                                         << "wmav2" << undecodable;
        QTest::newRow("a decoder that fails") << "avi"
                                              << "mpeg4"
                                              << "adpcm_ms" << undecodable;
        QTest::newRow("another codec's label")
            << "matroska"
            << "libx264"
            << "eac3"
            << "The result's sound is labelled as another codec than the one asked for.";
    }

    void resultThatCannotBePlayedIsAFailure()
    {
        QFETCH(QString, format);
        QFETCH(QString, videoCodec);
        QFETCH(QString, audioCodec);
        QFETCH(QString, reason);
        COOutput output = outputTo(m_target);
        output.formatName.assignCut(format);
        output.videoCodec.assignCut(videoCodec);
        output.audioCodec.assignCut(audioCodec);
        // A plain conversion plays.
        const QString plain = newFolder() + "/plain.mp4";
        COOutput plainOutput = output;
        QVERIFY(plainOutput.target.assign(plain));
        MX_CONVERT(plainOutput, m_short);
        QCOMPARE(decodingProblems(plain), QString());

        replaceFfmpeg(rewritingResult("-map 0:v -map 1:a -c copy -f " + format.toLatin1(),
                                      "\"$REAL\" -nostdin -v error -i \"$result\" -map 0:a -c copy -f nut - | "));
        const Outcome outcome = convert(output, {m_short});
        QVERIFY(outcome.failed);
        QVERIFY2(outcome.log.contains(reason), qPrintable(outcome.log.right(900)));
        verifyNothingChanged();
    }

    // Where the source has nothing to hear in what is converted, as in a screen recording whose sound was never
    // captured, the picture goes on alone.
    void emptySoundTrackLeavesThePictureAlone_data()
    {
        QTest::addColumn<QStringList>("cut"); // Of the source's sound, which would last 4 s.
        QTest::addColumn<double>("trimStart");
        QTest::addColumn<QString>("options");
        for (const QString& options : {QString(), OneRun}) {
            const char* runs = options.isEmpty() ? "in two runs" : "in one run";
            QTest::addRow("a track without a packet, %s", runs) << QStringList{"-af", "atrim=end=0"} << 0.0 << options;
            QTest::addRow("after the sound, %s", runs) << QStringList{"-af", "atrim=end=1"} << 2.0 << options;
        }
    }

    void emptySoundTrackLeavesThePictureAlone()
    {
        QFETCH(QStringList, cut);
        QFETCH(double, trimStart);
        QFETCH(QString, options);
        CIInput input =
            inputOf(makeClip(newFolder() + "/clip.mkv", {.seconds = 4, .colours = {Qt::blue}, .options = cut}));
        QVERIFY(input.GetFirstEnabledAudioInfo());
        input.trimStart = trimStart;
        input.trimLength = 1.5;
        COOutput output = outputTo(m_target);
        output.options.assignCut("-preset ultrafast " + options);
        const Outcome outcome = convert(output, {input});
        QVERIFY2(!outcome.failed, qPrintable(outcome.log.right(900)));
        QVERIFY2(outcome.log.contains("The source's sound track holds no sound"), qPrintable(outcome.log.right(900)));
        QVERIFY(streamsOf(m_target, "audio").isEmpty());
        MX_COMPARE_NEAR(durationOf(m_target), 1.5, 0.15);
        MX_COMPARE_COLOUR(colourAt(frameAt(m_target, 1)), Qt::blue);
    }

    // The program fails when most of its decodes fail, counted over all streams.
    void damagedSourceIsJudgedAsAWhole_data()
    {
        QTest::addColumn<QList<int>>("tones");
        QTest::addColumn<bool>("soundChanges");
        QTest::addColumn<bool>("converts");
        QTest::newRow("damaged picture with whole sound") << QList{440} << false << true;
        QTest::newRow("damaged picture alone") << QList<int>() << false << false;
        QTest::newRow("damaged picture with whole sound, converted from a copy of the sound")
            << QList{440} << true << true;
    }

    void damagedSourceIsJudgedAsAWhole()
    {
        QFETCH(QList<int>, tones);
        QFETCH(bool, soundChanges);
        QFETCH(bool, converts);
        const QString source =
            makeClip(newFolder() + "/damaged.avi",
                     {.seconds = 4, .tones = tones, .options = {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}});
        writeFile(source, withDamagedPictures(readFile(source)));
        // A sound that changes its channels, which the program takes in its stride unless it joins sources, makes the
        // first run fail, so that the conversion goes on from a copy of the sound.
        if (soundChanges) {
            const QByteArray failed = QFile::encodeName(newFolder() + "/failed");
            replaceFfmpeg(QByteArray("#!/bin/sh\n"
                                     "case \"$*\" in *'-f nut pipe:1') [ -e 'MARK' ] || { : >'MARK'\n"
                                     "echo '[error] Changing audio frame properties on the fly is not supported.' >&2\n"
                                     "exit 1; };; esac\n"
                                     "exec \"$REAL\" \"$@\"\n")
                              .replace("MARK", failed));
        }
        const Outcome outcome = convert(outputTo(m_target), {inputOf(source)});
        if (!converts) {
            QVERIFY(outcome.failed);
            verifyNothingChanged();
            return;
        }
        QVERIFY2(!outcome.failed, qPrintable(outcome.log.right(900)));
        MX_COMPARE_NEAR(durationOf(m_target), 4, 0.2);
        MX_COMPARE_NEAR(toneAt(m_target, 3).pitch, 440, 10);
    }

    void shortResultOfAWholeSourceIsNoFailure()
    {
        // This format does not tell that its sound ends long before its picture.
        const QString source =
            makeClip(newFolder() + "/source.flv", {.seconds = 9, .options = {"-af", "atrim=end=2", "-ar", "44100"}});
        COOutput output = outputTo(m_target);
        output.kind = COOutput::AudioOnly;
        MX_CONVERT(output, inputOf(source));
        MX_COMPARE_NEAR(durationOf(m_target), 2, 0.2);
    }

    void targetThatIsAnInputIsRefused()
    {
        const QString source = makeClip(m_folder + "/source.mp4");
        const QByteArray content = readFile(source);
        QVERIFY(QFile::link(source, m_folder + "/soft.mp4"));
        QCOMPARE(::link(qPrintable(source), qPrintable(m_folder + "/hard.mp4")), 0);
        CIInput withCompanion = m_short;
        addCompanionAudio(withCompanion, source);

        for (const char* name : {"source.mp4", "./source.mp4", "soft.mp4", "hard.mp4"}) {
            const QString target = m_folder + '/' + name;
            QVERIFY2(convert(outputTo(target), {m_short, inputOf(source)}).failed, name);
            QVERIFY2(convert(outputTo(target), {withCompanion}).failed, name);
            QCOMPARE(readFile(target), content);
        }
    }

    void filesOfTheDiscBeingReadAreRefused()
    {
        const QString disc = makeDvd(newFolder());
        const CIInput title = inputOf("udvd:" + disc + "/1");
        const QString part = disc + "/VIDEO_TS/VTS_01_1.VOB";
        const QByteArray content = readFile(part);
        QVERIFY(convert(outputTo(part), {title}).failed);
        QVERIFY(readFile(part) == content);
        MX_CONVERT(outputTo(writeFile(disc + "/beside.mp4", "old")), title);
    }

    void fileThatAppearsMeanwhileIsKept_data()
    {
        QTest::addColumn<bool>("targetExisted");
        QTest::newRow("in a free place") << false;
        QTest::newRow("over the file that was to be replaced") << true;
    }

    void fileThatAppearsMeanwhileIsKept()
    {
        QFETCH(bool, targetExisted);
        if (targetExisted)
            writeFile(m_target, "old");
        else
            QFile::remove(m_target);
        Task task(outputTo(m_target), m_short);
        connect(&task.engine, &QFFConverterWrapper::progressChanged, this, [this] { writeFile(m_target, Precious); });
        task.engine.Start();
        QCOMPARE(task.end(), Failed);
        verifyNothingChanged();
    }
};

MX_TEST_MAIN(ConverterTaskTest)
#include "tst_convertertask.moc"
