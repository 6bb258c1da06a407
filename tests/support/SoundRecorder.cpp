/*
 * Has SDL write its sound to a raw file through environment variables, and measures what that file
 * holds. The recorder has to exist before SDL opens its audio device.
 */
#include "support/SoundRecorder.h"

#include "support/TestMain.h"

#include <QFile>

namespace TestSupport {

namespace {

constexpr int SampleRate = 48000;

} // namespace

SoundRecorder::SoundRecorder()
    : m_path(writeFile(newFolder() + "/sound.raw", {}))
{
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_path));
}

SoundRecorder::~SoundRecorder()
{
    qputenv("SDL_AUDIODRIVER", "dummy");
}

double SoundRecorder::secondsHeard() const
{
    return double(leftChannel().size()) / SampleRate;
}

Tone SoundRecorder::tone(double from) const
{
    return toneOf(leftChannel().mid(qsizetype(from * SampleRate)), SampleRate);
}

QList<qint16> SoundRecorder::leftChannel() const
{
    const QByteArray bytes = readFile(m_path);
    const auto* stereo = reinterpret_cast<const qint16*>(bytes.constData());
    QList<qint16> samples;
    for (qsizetype i = 2; i < bytes.size() / 2; i += 2) {
        // Even indexes hold the left channel. Runs of zeros are dropped as silence, but a single
        // zero within a wave stays: 0 0 5 0 0 -5 gives 5 0 -5.
        if (stereo[i] != 0 || stereo[i - 2] != 0)
            samples << stereo[i];
    }
    return samples;
}

} // namespace TestSupport
