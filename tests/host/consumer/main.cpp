// The least that a host does: consumer SOURCE FOLDER DVD BLURAY CUE adds a file, shows its row, converts it into the
// folder, and reads the titles of a DVD, the playlists of a Blu-ray disc and the tracks of a CUE sheet of two. Some
// of its own names are those of the library's internals (HostNames.cpp).

#include <FfmpegWrapper/QFFBDInfoWrapper.h>
#include <FfmpegWrapper/QFFCUEInfoWrapper.h>
#include <FfmpegWrapper/QFFDVDInfoWrapper.h>
#include <FfmpegWrapper/QFFPreviewWrapper.h>
#include <MxProfile/MxProfileModel.h>
#include <MxVideoEditor/MxDownloadItem.h>
#include <MxVideoEditor/MxVideoConverterManger.h>
#include <MxVideoEditor/MxVideoModel.h>
#include <MxVideoEditor/MxVideoView.h>

#include <QApplication>

bool hostResourcesAreThere();

namespace {

double durationOf(const QString& address)
{
    AVFileMediaInfo info;
    return QFFPreviewWrapper::GetFileInfo(address, info) ? info.duration : 0;
}

bool readsDiscs(const QString& dvd, const QString& bluray)
{
    QFFDVDInfoWrapper dvdReader;
    QFFBDInfoWrapper blurayReader;
    return dvdReader.loadDVD(dvd) && dvdReader.load_ifo(1) && dvdReader.get_title_num() == 1
           && durationOf("udvd:" + dvd + "/1") > 1 && blurayReader.openBDDisc(bluray)
           && blurayReader.getPlaylistCount() == 1 && durationOf("ubd:" + bluray + "/1") > 1;
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);

    MxProfileModel profiles;
    if (profiles.rowCount() == 0)
        qFatal("The library's profiles are missing");
    if (!hostResourcesAreThere())
        qFatal("The host's own resources are missing");
    if (QFFCUEInfoWrapper(QApplication::arguments().value(5)).getTrackNumber() != 2)
        qFatal("The CUE sheet's tracks were not read");

    MxVideoModel model;
    MxVideoView view;
    model.setProfileModel(&profiles);
    model.setMxVideoView(&view);
    view.setModel(&model);
    view.show();

    QEventLoop adding;
    if (!QObject::connect(&model, SIGNAL(filesAppended()), &adding, SLOT(quit()))
        || !QObject::connect(&model, SIGNAL(editDataChangedDetail(QModelIndex, int, QVariant)), &view, SLOT(update()))
        || !QObject::connect(&view, SIGNAL(selectedItemsChanged(QModelIndexList)), &view, SLOT(update())))
        qFatal("A signal is missing");
    model.appendFile(QApplication::arguments().value(1), false, profiles.defaultIndex(), &view);
    adding.exec();

    // A download is listed, but not converted before it is complete.
    model.addDownloadItem(7);
    qobject_cast<MxDownloadItem*>(model.getDownloadItem(7))->setTitle("On its way");

    QList<QModelIndex> entries;
    double seconds = 0;
    if (!model.createConvertItemList(entries, seconds, &view, QApplication::arguments().value(2))
        || entries.size() != 1)
        qFatal("The list was refused");

    MxVideoConverterManger manager;
    manager.setVideoModel(&model);
    manager.setMaxConverterCount(1);
    manager.setConvertItemsList(entries);
    manager.startConvert();
    while (!manager.isConvertFinished())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);

    // The entry's record, read through its documented fields.
    const VideoConverterManger* record = manager.getManger(entries.first());
    const bool recordShowsTheEnd = record && record->index == entries.first() && record->converter && record->page
                                   && record->outputIndex == 0 && record->progress > 0
                                   && record->logPath.endsWith(".txt") && record->convertedSeconds > 0;
    const QStringList arguments = QApplication::arguments();
    if (!readsDiscs(arguments.value(3), arguments.value(4)))
        qFatal("The discs were not read");
    return recordShowsTheEnd && record->state == Convert_Finished ? 0 : 1;
}
