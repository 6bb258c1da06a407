// What the list adds to the cost of probing, and whether that or scrolling grows with its length.

#include "FfmpegWrapper/AVFileMediaInfo.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "MxVideoEditor/MxVideoView.h"
#include "bench/Bench.h"
#include "host/HostWindow.h"
#include "host/MediaList.h"
#include "host/Skin.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QScrollBar>

#include <filesystem>

namespace {

constexpr int Many = 10000;
constexpr int Few = 1000;
constexpr int ScrolledFew = 100;
constexpr int ScrollSteps = 7;
constexpr int WarmUp = 20;
constexpr QSize ThumbnailSize(160, 120);

// The pattern is a path below the home folder, with "%1" for the number of the link.
QStringList makeLinks(const QString& file, const QString& pattern)
{
    QStringList links;
    for (int number = 0; number < Many; ++number) {
        links << QDir::home().filePath(pattern.arg(number));
        QDir().mkpath(QFileInfo(links.last()).path());
        std::filesystem::create_hard_link(file.toStdString(), links.last().toStdString());
    }
    return links;
}

double probeSecondsPerFile(const QStringList& files)
{
    const double seconds = Bench::secondsOf([&files] {
        for (const QString& file : files) {
            AVFileMediaInfo info;
            QImage thumbnail;
            bool taken = false;
            if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(file, info, ThumbnailSize, thumbnail, taken) || !taken)
                qFatal("Cannot probe %s", qPrintable(file));
        }
    });
    return seconds / double(files.size());
}

struct RowCost
{
    double seconds;
    double megabytes;
    double scrollSeconds;
};

// Does something to a widget, and waits until the widget has painted.
class PaintWait : public QObject
{
public:
    explicit PaintWait(QWidget* widget) { widget->installEventFilter(this); }

    template <typename Work>
    void after(Work work)
    {
        m_painted = false;
        work();
        while (!m_painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_painted = m_painted || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool m_painted = false;
};

// The median time of scrolling the shown list down by one page, until the view has painted what came into sight.
double scrollStepSeconds(MxVideoView& view)
{
    QScrollBar& bar = *view.verticalScrollBar();
    if (bar.maximum() < ScrollSteps * bar.pageStep())
        qFatal("The list is too short to scroll %d pages", ScrollSteps);

    PaintWait viewport(view.viewport());
    std::vector<double> steps(ScrollSteps);
    for (double& step : steps)
        step = Bench::secondsOf([&] { viewport.after([&bar] { bar.setValue(bar.value() + bar.pageStep()); }); });
    return Bench::median(steps);
}

// Adds the files to the empty list of a new window, and then scrolls it when asked.
RowCost costPerRow(const QStringList& files, bool scroll = false)
{
    HostWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("The window is not shown");
    MxVideoModel* model = window.list()->model();

    const double memoryBefore = Bench::residentMegabytes();
    const double seconds = Bench::secondsOf([&] {
        QEventLoop adding;
        QObject::connect(model, &MxVideoModel::filesAppended, &adding, &QEventLoop::quit);
        window.list()->add(files);
        adding.exec();
        window.repaint(); // Also carries out any layout that was put off.
    });
    if (model->rowCount() != files.size())
        qFatal("Only %d files were added", model->rowCount());
    const double megabytes = (Bench::residentMegabytes() - memoryBefore) / model->rowCount();
    return {seconds / model->rowCount(), megabytes, scroll ? scrollStepSeconds(*window.list()->view()) : 0};
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    Skin::apply();

    // A hard link cannot cross file systems.
    const QString recording =
        TestSupport::writeFile(QDir::home().filePath("recording.mp4"), TestSupport::readFile(Bench::Recording));
    const QStringList uniqueNames = makeLinks(recording, "unique/movie-%1.mp4");
    const QStringList sameName = makeLinks(recording, "same/%1/movie.mp4");

    costPerRow(uniqueNames.first(WarmUp));
    const double probe = probeSecondsPerFile(uniqueNames);
    const RowCost many = costPerRow(uniqueNames, true);
    // Right after, so that the two are scrolled under the same load of the machine.
    const RowCost scrolledFew = costPerRow(uniqueNames.first(ScrolledFew), true);
    const RowCost few = costPerRow(uniqueNames.first(Few));
    const RowCost alike = costPerRow(sameName);

    Bench::report("probe_ms_per_file", probe * 1000);
    Bench::report("add_ms_per_row", many.seconds * 1000);
    Bench::report("add_vs_probe", many.seconds / probe);
    Bench::report("add_growth", many.seconds / few.seconds);
    Bench::report("same_name_vs_unique", alike.seconds / many.seconds);
    Bench::report("add_mb_per_row", many.megabytes);
    Bench::report("scroll_growth", many.scrollSeconds / scrolledFew.scrollSeconds);
    return 0;
}
