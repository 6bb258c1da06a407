/*
 * Drives a conversion as a chain of phases, advanced by events in the thread of the wrapper.
 * Start() prepares the task on a thread, and each command then runs in an FfmpegProcess and is
 * verified on a thread again. runNextCommand() stands between these steps and either launches
 * another command or finishes. The end is announced through the event loop, after the task has
 * been committed and discarded. The public methods only check whether a task is active or under
 * way and pass the call on to Private.
 */
#include "FfmpegWrapper/QFFConverterWrapper.h"

#include "FfmpegWrapper/convert/ConversionTask.h"
#include "FfmpegWrapper/convert/FfmpegProcess.h"

#include <QPointer>
#include <QStandardPaths>
#include <QThread>

#include <functional>

using namespace Engine;

// Takes a task through its phases. Whatever may wait for a disc or a disk runs on a thread.
class QFFConverterWrapper::Private
{
public:
    explicit Private(QFFConverterWrapper* face)
        : m_face(face)
    {}
    ~Private() { discardTask(); }
    Q_DISABLE_COPY_MOVE(Private)

    bool add(const COOutput& output, std::vector<CIInput> inputs)
    {
        // An ended task still occupies the place until announceEnd() has discarded it. The program
        // is empty until Init() has found one.
        if (task || processSettings.program.isEmpty())
            return false;
        task = std::make_unique<ConversionTask>(output, std::move(inputs));
        m_phase = Phase::Added;
        m_paused = false;
        return true;
    }

    // A cancelled task is no longer active, though it exists until its end is announced. This
    // makes a second Stop(), or a Start() after it, do nothing.
    bool isActive() const { return task && !task->isCancelled(); }
    bool isUnderWay() const { return isActive() && m_phase != Phase::Added; }

    // While a thread is at work, clearing the flag is all that is needed: runNextCommand() looks
    // at it when the thread ends.
    void run()
    {
        m_paused = false;
        if (m_phase == Phase::Added)
            prepare();
        else if (m_phase == Phase::Prepared)
            launch();
        else if (m_phase == Phase::Converting)
            m_process->resume();
    }

    // Between two processes there is nothing to suspend. The flag then makes runNextCommand() stay
    // in Prepared, from where run() launches.
    void pause()
    {
        m_paused = true;
        if (m_phase == Phase::Converting)
            m_process->pause();
    }

    void stop()
    {
        // Comes first, so that work on a thread can notice it. In Added and Prepared neither a
        // thread nor a child is running whose end would lead to finish(), hence the direct call.
        task->cancel();
        // The other phases end by themselves, now soon.
        if (m_phase == Phase::Added || m_phase == Phase::Prepared)
            finish();
        else if (m_phase == Phase::Converting)
            m_process->kill();
    }

    ProcessSettings processSettings;
    CommandSettings commandSettings;
    bool previewOn = false;
    QImage picture;
    std::unique_ptr<ConversionTask> task;

private:
    // Prepared and Converting come round again after Verifying if the task has a further command.
    enum class Phase { Added, Preparing, Prepared, Converting, Verifying, Finishing };

    void prepare()
    {
        m_phase = Phase::Preparing;
        // The settings are copied, so setters called meanwhile do not touch what the thread reads.
        runOnThread([this, settings = commandSettings] { task->prepare(settings); }, &Private::runNextCommand);
    }

    void runNextCommand()
    {
        m_phase = Phase::Prepared;
        // Tested before the pause, so a task with nothing left to run ends even while paused.
        if (!task->hasCommand())
            finish();
        else if (!m_paused)
            launch();
    }

    void launch()
    {
        m_phase = Phase::Converting;
        m_process = std::make_unique<FfmpegProcess>(processSettings);

        // Queued, so that a slot may delete this object without the process being on the stack.
        const auto follow = [this](auto signal, auto slot) {
            connect(m_process.get(), signal, m_face, slot, Qt::QueuedConnection);
        };
        follow(&FfmpegProcess::logged, &QFFConverterWrapper::gotOutputLog);
        // A queued report can arrive after a Stop() or when verifying has begun, and is dropped
        // then.
        follow(&FfmpegProcess::progressed, [this](double seconds) {
            if (!isActive() || m_phase != Phase::Converting)
                return;
            // The program would go on writing into a folder that nobody can reach any more.
            if (!task->keepsItsPlace())
                m_process->kill();
            else
                emit m_face->progressChanged(seconds);
        });
        follow(&FfmpegProcess::gotPicture, [this] { onPicture(); });
        follow(&FfmpegProcess::finished, [this] { verify(); });
        m_process->start(task->command());
    }

    void onPicture()
    {
        if (!previewOn || !isActive())
            return;
        picture = m_process->picture();
        emit m_face->gotOutputPicture();
    }

    void verify()
    {
        m_phase = Phase::Verifying;
        // The report is taken here, before the thread starts, so that the thread never touches the
        // process.
        runOnThread([this, report = m_process->report()] { task->verify(report); }, &Private::runNextCommand);
    }

    void finish()
    {
        m_phase = Phase::Finishing;
        // With m_face as context, the call is dropped if the object is deleted first.
        QMetaObject::invokeMethod(
            m_face, [this] { announceEnd(); }, Qt::QueuedConnection);
    }

    void announceEnd()
    {
        // In one step with the signal, so that no Stop() can come between the two.
        task->commit();
        // Has to be read before discardTask(), which cancels the task itself and then deletes it.
        const bool cancelled = task->isCancelled();
        const QString error = cancelled ? QString() : task->error();
        const QStringList notes = error.isEmpty() && !cancelled ? task->notes() : QStringList();
        discardTask();

        // A slot may delete the wrapper, and this object with it, so from here on only local
        // variables are used. The task is already gone, so a slot may also add the next one.
        const QPointer<QFFConverterWrapper> face = m_face;
        for (const QString& note : notes) {
            if (face)
                emit face->gotOutputLog(note + '\n');
        }
        if (!error.isEmpty() && face)
            emit face->gotOutputLog(error + '\n');
        if (face)
            emit face->convertStopped(!error.isEmpty(), cancelled);
    }

    template <typename Work>
    void runOnThread(Work work, void (Private::*next)())
    {
        // As a std::function, so that the thread's code is not made for, and exported with, this class's own types.
        m_thread.reset(QThread::create(std::function<void()>(std::move(work))));
        // finished() is emitted shortly before the thread has really ended, and destroying a
        // running QThread is fatal. The wait lets the next step replace m_thread.
        connect(m_thread.get(), &QThread::finished, m_face, [this, next] {
            m_thread->wait();
            (this->*next)();
        });
        m_thread->start();
    }

    void discardTask()
    {
        if (task)
            task->cancel();
        // The thread works on the task through a plain pointer, so it must end before the task is
        // deleted. This blocks the caller until then.
        if (m_thread)
            m_thread->wait();
        // The child has to be gone before its files are removed.
        m_process.reset();
        task.reset();
    }

    QFFConverterWrapper* m_face;
    Phase m_phase = Phase::Added;
    bool m_paused = false;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<FfmpegProcess> m_process;
};

QFFConverterWrapper::QFFConverterWrapper(QObject* parent)
    : QObject(parent)
    , m_private(std::make_unique<Private>(this))
{}

QFFConverterWrapper::~QFFConverterWrapper() = default;

bool QFFConverterWrapper::Init(const QString& presetDir, bool previewOn, const QSize& previewSize, int threadCount)
{
    m_private->processSettings.program = QStandardPaths::findExecutable("ffmpeg");
    m_private->processSettings.presetDir = presetDir;
    m_private->commandSettings.previewSize = previewSize;
    m_private->commandSettings.threadCount = threadCount;
    m_private->previewOn = previewOn;
    return !m_private->processSettings.program.isEmpty();
}

bool QFFConverterWrapper::AddTask(const COOutput* output, const CIInput* input)
{
    return AddMergeTask(output, 1, input);
}

bool QFFConverterWrapper::AddMergeTask(const COOutput* output, int count, const CIInput* inputs)
{
    return output && inputs && count > 0 && m_private->add(*output, {inputs, inputs + count});
}

// Ignored once the task has started, since a thread may then be working on it.
void QFFConverterWrapper::setReplaceableFile(const FileStamp& file)
{
    if (m_private->isActive() && !m_private->isUnderWay())
        m_private->task->setReplaceableFile(file);
}

// Taken over by the next process launched. The cast keeps the highest bit: -1 names all 32
// processors.
void QFFConverterWrapper::setCPUAffinity(int mask)
{
    m_private->processSettings.cpuAffinity = quint32(mask);
}

void QFFConverterWrapper::setOnlyConvertGet()
{
    m_private->commandSettings.withoutPreview = true;
}

void QFFConverterWrapper::Start()
{
    if (!m_private->isActive())
        return;
    m_private->run();
    emit convertStarted();
}

void QFFConverterWrapper::Pause()
{
    if (!m_private->isUnderWay())
        return;
    m_private->pause();
    emit convertPaused();
}

// Unlike Start(), does not set off a task that was merely added.
void QFFConverterWrapper::Continue()
{
    if (m_private->isUnderWay())
        Start();
}

void QFFConverterWrapper::Stop()
{
    if (m_private->isActive())
        m_private->stop();
}

void QFFConverterWrapper::TogglePreview()
{
    m_private->previewOn = !m_private->previewOn;
}

bool QFFConverterWrapper::retrieveOutputPicture(QImage& image) const
{
    image = m_private->picture;
    return !image.isNull();
}
