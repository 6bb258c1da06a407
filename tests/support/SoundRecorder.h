#pragma once

#include "support/MediaChecks.h"

namespace TestSupport {

// While it exists, the previews that start to play send their sound into a file, in which it listens to the last one.
class SoundRecorder
{
public:
    SoundRecorder();
    ~SoundRecorder();

    // Both leave out the silence, so that a stall on a loaded machine changes nothing.
    double secondsHeard() const;
    // Of the sound from that many seconds on.
    Tone tone(double from = 0) const;

private:
    QList<qint16> leftChannel() const;

    QString m_path;
};

} // namespace TestSupport
