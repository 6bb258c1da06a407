#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDataStream;

namespace Engine {

// Reads a disc's tables through the reading program (see ReaderProtocol.h), so that a table that crashes a library,
// or keeps it busy for ever, costs only its own step. A step that ends the program, or after which it says nothing
// for 30 s, is left out, and the reading goes on from the next one in a new run of the program. A reading that makes
// progress is never stopped. Callable from any thread; it returns when the program has ended.
class DiscReading
{
public:
    struct Handlers
    {
        // The first report, after "Opened": answers the number of steps, or -1 when the report makes no sense.
        std::function<qint32(QDataStream& report)> opened;
        // Before a step, numbered from 0. Answers false to stop the reading.
        std::function<bool(qint32 step, qint32 steps)> begun = [](qint32, qint32) { return true; };
        // What a step found. Answers false when the report makes no sense.
        std::function<bool(qint32 step, QDataStream& report)> read;
        // Polled while the program is silent: true stops the reading within a fraction of a second.
        std::function<bool()> canceled = [] { return false; };
    };

    enum class Result {
        Opened,   // The disc's tables were reported, perhaps without the steps that failed.
        Unopened, // The program failed before it could say what the disc holds.
        Stopped,  // Cancelled.
    };

    // Kind is "dvd" or "bluray".
    DiscReading(const char* kind, const QString& root);

    Result run(const Handlers& handlers);
    // The answer would be the same from the same files: no step was lost to silence and the reading was not stopped.
    bool isLasting() const { return m_lasting; }

    // Runs the reading for a disc that the handlers fill, and answers that disc. Where the program could not open it,
    // the answer is an empty disc when that would be so next time too, else null; so it is when the reading was
    // stopped. Lasting tells whether the answer may be kept.
    template <typename Disc>
    std::shared_ptr<Disc> fill(std::shared_ptr<Disc> disc, Handlers handlers, const std::function<bool()>& canceled,
                               bool& lasting)
    {
        if (canceled)
            handlers.canceled = canceled;
        const Result result = run(handlers);
        lasting = isLasting();
        if (result == Result::Stopped)
            return nullptr;
        if (result == Result::Unopened)
            return lasting ? std::make_shared<Disc>() : nullptr;
        return disc;
    }

private:
    const char* m_kind;
    QString m_root;
    bool m_lasting = true;
};

// The reading program: beside the engine's library in the build tree, and in its own folder under libexec when
// installed. Empty when it is in neither place.
QString discReaderProgram();

} // namespace Engine
