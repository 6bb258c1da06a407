#pragma once

#include "FfmpegWrapper/COOutput.h"
#include "FfmpegWrapper/convert/Command.h"
#include "FfmpegWrapper/convert/OutputFormat.h"
#include "FfmpegWrapper/convert/Segment.h"
#include "FfmpegWrapper/convert/StagedFile.h"

#include <QCoreApplication>

#include <atomic>

namespace Engine {

struct ProcessReport;

// All of a conversion but running the program. The steps block, and each does nothing once the task has failed or been
// cancelled. One thread at a time may use it, while any thread may cancel it.
class ConversionTask
{
    Q_DECLARE_TR_FUNCTIONS(ConversionTask)

public:
    ConversionTask(const COOutput& output, std::vector<CIInput> inputs);

    void setReplaceableFile(const FileStamp& file) { m_replaceable = file; }

    // Checks the target, opens the sources and makes the first command.
    void prepare(const CommandSettings& settings);
    bool hasCommand() const { return canGoOn() && m_step != Step::Done; }
    const Command& command() const { return m_command; }
    // Judges what the program has written, or makes a further command.
    void verify(const ProcessReport& report);
    // Puts it in the target's place.
    void commit();
    // While the program runs: false, and a failure, once the target's folder has gone, so that nothing more is
    // written for nobody.
    bool keepsItsPlace();

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    const QString& error() const { return m_error; }
    // What a user should know of a conversion that has not failed.
    const QStringList& notes() const { return m_notes; }

private:
    // A merge fails where a sound changes its format, as in television recordings. It is then tried once more, from
    // copies of the sounds in one format.
    enum class Step { Converting, CopyingSounds, ConvertingCopies, Done };

    bool canGoOn() const { return m_error.isEmpty() && !isCancelled(); }

    // Each answers the reason for a failure, or nothing.
    QString checkTarget() const;
    QString openSources();
    QString stage();
    QString folderProblem(int error) const;
    QString writeProblem(int error, const QString& otherwise) const;
    QString makeCommand(const std::vector<Segment>& segments);
    std::vector<Segment> segmentsOfStep() const;
    QString takeNextStep(const ProcessReport& report);
    QString checkResult(const ProcessReport& report);
    QString checkStreams();
    bool sourcesHoldSound() const;
    QString checkSourcesAreComplete() const;

    Interrupt interrupt() const;

    COOutput m_output;
    std::vector<CIInput> m_inputs;
    QString m_target;
    FileStamp m_replaceable;

    CommandSettings m_settings;
    OutputFormat m_format;
    Step m_step = Step::Converting;
    std::vector<Segment> m_segments;
    std::unique_ptr<StagedFile> m_staged;
    Command m_command;
    QString m_error;
    QStringList m_notes;
    std::atomic<bool> m_cancelled = false;
};

} // namespace Engine
