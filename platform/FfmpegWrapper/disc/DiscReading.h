#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QDataStream;

namespace Engine {

// Reads a disc's tables through the reading program (see ReaderProtocol.h), so that a table that crashes a library,
// or keeps it busy for ever, costs only its own step. A step that ends the program, or after which it says nothing
// for 30 s, is left out, and the reading goes on from the next one in a new run of the program, unless the program has
// fallen silent twice: a drive that stops answering would otherwise cost the patience once for each step, and the
// steps that are left are then not tried. A reading that makes progress is never stopped. Callable from any thread; it
// returns when the program has ended.
class DiscReading
{
public:
    struct Handlers
    {
        // The first report, after "Opened": answers the number of steps, or -1 when the report makes no sense.
        std::function<qint32(QDataStream& report)> opened;
        // Before a step, numbered from 0. Answers false to stop the reading.
        std::function<bool(qint32 step, qint32 steps)> begun = [](qint32, qint32) { return true; };
        // What a step found, kept only where the answer is true: false when the report makes no sense.
        std::function<bool(qint32 step, QDataStream& report)> read;
        // Polled while the program is silent: true stops the reading within a fraction of a second.
        std::function<bool()> canceled = [] { return false; };
    };

    enum class Result {
        Opened,   // The disc's tables were reported, perhaps without the steps that failed.
        Unopened, // The program failed before it could say what the disc holds.
        Stopped,  // Cancelled.
    };

    // Why a step was left out.
    enum class Loss {
        Silent,  // The program said nothing for the whole patience.
        Ended,   // The program ended, or crashed, while at it.
        Unsound, // Its report made no sense.
        Untried, // The program had fallen silent too often before.
    };

    struct LostStep
    {
        qint32 step = 0;
        Loss loss = Loss::Silent;
    };

    // Kind is "dvd" or "bluray".
    DiscReading(const char* kind, const QString& root);

    Result run(const Handlers& handlers);
    // The steps that were left out, in their order.
    const QList<LostStep>& lostSteps() const { return m_lost; }
    // Why the program said nothing of the disc, after a run that ended as Unopened.
    const QString& problem() const { return m_problem; }

    // Runs the reading for a disc that the handlers fill, and answers that disc; null when it was stopped, or when the
    // program could not say what the disc holds, which is no answer from the disc and is not to be kept.
    template <typename Disc>
    std::shared_ptr<Disc> fill(std::shared_ptr<Disc> disc, Handlers handlers, const std::function<bool()>& canceled)
    {
        if (canceled)
            handlers.canceled = canceled;
        return run(handlers) == Result::Opened ? disc : nullptr;
    }

    // Of a lost step, for a log: says what happened, such as "the drive did not answer within 30 s".
    static QString explain(Loss loss);

private:
    void loseFrom(qint32 first, qint32 end, Loss loss);

    const char* m_kind;
    QString m_root;
    QList<LostStep> m_lost;
    QString m_problem;
};

// The reading program: beside the engine's library in the build tree, and in its own folder under libexec when
// installed. Empty when it is in neither place.
QString discReaderProgram();

} // namespace Engine
