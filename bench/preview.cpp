// Plays and seeks in 1080p H.264 at 30 frames a second, with a crop, an effect and a watermark.
#include "Bench.h"

#include "CommonCtrls/KvVideoViewer.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "support/Conversions.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>

namespace {

constexpr QSize FrameSize(1920, 1080);
constexpr QSize ViewerSize(960, 540);
constexpr int FrameRate = 30;
constexpr int Seconds = 20;

CIInput makeEditedInput(const QString& path)
{
    // The grain gives the recording of a screen the bit rate of a film.
    TestSupport::runFfmpeg({"-stream_loop", "-1", "-i", Bench::Recording, "-t", QString::number(Seconds), "-vf",
                            QString("scale=1920:1080,fps=%1,noise=alls=8:allf=t").arg(FrameRate), "-c:v", "libx264",
                            "-preset", "veryfast", "-b:v", "8M", path});
    const QString markPath = QDir::home().filePath("mark.png");
    QImage mark(400, 200, QImage::Format_ARGB32);
    mark.fill(Qt::yellow);
    mark.save(markPath);

    CIInput input = TestSupport::inputOf(path);
    // The middle of the frame: 160 + 1600 + 160 is 1920, and 90 + 900 + 90 is 1080.
    input.crop.setRect({160, 90, 1600, 900});
    input.effectV.contrast = 20;
    input.watermark.setRect({{40, 40}, mark.size()});
    if (!input.watermark.file.assign(markPath))
        qFatal("The watermark's path is too long");
    return input;
}

// The spy exists only after the action, so the signal has to come later, while wait() runs the
// event loop. One sent during the action itself would be missed.
template <typename Signal>
void waitFor(QFFPreviewWrapper& preview, Signal signal)
{
    if (!QSignalSpy(&preview, signal).wait(TestSupport::Patience))
        qFatal("The preview does not answer");
}

// Returns once the preview stands paused, so that opening it is not part of what is timed
// afterwards.
void open(QFFPreviewWrapper& preview, const CIInput& input)
{
    preview.Init({}, ViewerSize, FrameSize, {0, 0}, false, 0, &input);
    preview.PauseAfterPlay();
    waitFor(preview, &QFFPreviewWrapper::priviewAutoPaused);
}

// A frame counts when it has been painted by the time that the whole clip should be over.
double shareOfFramesShown(const CIInput& input)
{
    KvVideoViewer viewer;
    viewer.resize(ViewerSize);
    viewer.show();
    QFFPreviewWrapper preview;
    open(preview, input);

    // One is counted in advance, as the handler is connected only after open() has waited for the
    // preview to pause.
    int shown = 1;
    QElapsedTimer timer;
    // With the viewer as context the handler runs in the viewer's thread, which painting a widget
    // requires.
    QObject::connect(&preview, &QFFPreviewWrapper::gotOutputRender, &viewer, [&] {
        QImage frame;
        preview.retrieveOutputRender(frame);
        viewer.onUpdateVideo(frame);
        viewer.repaint();
        // repaint() paints before it returns, so the clock is read once the frame is up. A frame
        // past 20000 ms adds 0.
        shown += !timer.hasExpired(Seconds * 1000);
    });
    timer.start();
    preview.Play();
    waitFor(preview, &QFFPreviewWrapper::previewStopped);
    // 20 seconds at 30 frames make 600, so 540 shown in time give 0.9.
    return double(shown) / (Seconds * FrameRate);
}

double seekOverFfmpeg(const CIInput& input, const QString& path)
{
    QFFPreviewWrapper preview;
    open(preview, input);

    std::vector<double> ratios;
    // Nine places inside the 20 seconds, out of order so that the seeks go both ways; the fifth of
    // the sorted ratios is the median.
    for (const int position : {15, 3, 11, 7, 19, 1, 13, 5, 17}) {
        const double seek = Bench::secondsOf([&] {
            preview.SeekPos(position);
            waitFor(preview, &QFFPreviewWrapper::gotOutputRender);
        });
        // The plain command decodes one frame at the same position and throws it away. Its time
        // includes starting a process.
        const double extraction = Bench::secondsOf([&] {
            TestSupport::runFfmpeg(
                {"-ss", QString::number(position), "-i", path, "-an", "-frames:v", "1", "-f", "null", "-"});
        });
        ratios.push_back(seek / extraction);
    }
    return Bench::median(ratios);
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const QString path = QDir::home().filePath("film.mp4");
    const CIInput input = makeEditedInput(path);

    Bench::report("frames_shown", shareOfFramesShown(input));
    Bench::report("seek_vs_ffmpeg", seekOverFfmpeg(input, path));
}
