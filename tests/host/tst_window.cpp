#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxDiscModes.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/MxWindowSizes.h"
#include "host/HostWindow.h"
#include "host/MediaList.h"
#include "host/Skin.h"
#include "support/DialogAnswerer.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>

using namespace TestSupport;

class WindowTest : public QObject
{
    Q_OBJECT

    static bool fits(const QSize& size, const QSize& screen)
    {
        return size.width() <= screen.width() && size.height() <= screen.height();
    }
    static bool fits(const QWidget& window, const QSize& screen) { return fits(window.size(), screen); }

    // The library's windows whose least size is larger than the screen at the zoom in force.
    static QStringList tooLargeDialogs(const QSize& screen)
    {
        QStringList names;
        const QMap<QString, QSize> sizes = MxWindowSizes::leastSizes();
        for (auto size = sizes.begin(); size != sizes.end(); ++size) {
            if (!fits(size.value(), screen))
                names << QString("%1 at least %2 x %3").arg(size.key()).arg(size->width()).arg(size->height());
        }
        return names;
    }

    static QString sizeOf(const QWidget& window)
    {
        return QString("%1 x %2 at %3").arg(window.width()).arg(window.height()).arg(KvResourceMgr::getZoomDPI());
    }

    static QString describe(const QWidget& window, const QWidget* widget)
    {
        const QPoint at = widget->mapTo(&window, QPoint());
        return QString("%1 %2 at %3,%4, %5 x %6")
            .arg(widget->metaObject()->className(), widget->objectName())
            .arg(at.x())
            .arg(at.y())
            .arg(widget->width())
            .arg(widget->height());
    }

    // The width below which a layout squeezes a widget, as the layout reckons it.
    static int leastWidth(const QWidget* widget)
    {
        if (widget->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            return 0;
        return widget->minimumWidth() > 0 ? widget->minimumWidth() : widget->minimumSizeHint().width();
    }

    // The shown controls that are cut: not wholly inside the window or their parent, squeezed below their least width,
    // or lying over another that their layout places. What scrolls is cut only across its width: the list's rows go
    // on below its bottom.
    static QStringList cutControls(const QWidget& window)
    {
        QStringList cut;
        const QList<QWidget*> widgets = window.findChildren<QWidget*>();
        for (const QWidget* widget : widgets) {
            const QWidget* parent = widget->parentWidget();
            if (!widget->isVisible() || widget->isWindow() || !parent)
                continue;
            QRect room = parent->rect();
            for (const QWidget* above = parent; above != &window; above = above->parentWidget()) {
                if (qobject_cast<const QAbstractScrollArea*>(above->parentWidget())) {
                    room.setTop(std::numeric_limits<int>::min() / 2);
                    room.setBottom(std::numeric_limits<int>::max() / 2);
                    break;
                }
            }
            const QRect inWindow(widget->mapTo(&window, QPoint()), widget->size());
            if (!room.contains(widget->geometry()) || (room == parent->rect() && !window.rect().contains(inWindow)))
                cut << describe(window, widget) + " sticks out of " + parent->objectName();

            const QLayout* layout = parent->layout();
            if (!layout || layout->indexOf(widget) < 0)
                continue;
            if (widget->width() < leastWidth(widget))
                cut << describe(window, widget) + QString(" is squeezed below %1").arg(leastWidth(widget));
            for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != widget && other->isVisible() && layout->indexOf(other) > layout->indexOf(widget)
                    && other->geometry().intersects(widget->geometry()))
                    cut << describe(window, widget) + " lies under " + describe(window, other);
            }
        }
        return cut;
    }

    // What is wrong with a dialog on its screen, on each page of each of its stacks.
    static QStringList faultsOf(QDialog* dialog, const QRect& area)
    {
        const QString name = dialog->metaObject()->className();
        QStringList faults;
        // The offscreen platform shifts a window that is placed frame and all by its frame once more, so the frame's
        // size is compared, and the place of what lies inside it.
        const QRect frame = dialog->frameGeometry();
        if (!area.contains(dialog->geometry()) || frame.width() > area.width() || frame.height() > area.height()) {
            faults << QString("%1 lies at %2,%3, %4 x %5 with its frame, least %6 x %7")
                          .arg(name)
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(dialog->minimumWidth())
                          .arg(dialog->minimumHeight());
        }
        const auto look = [&](const QString& page) {
            QCoreApplication::processEvents();
            for (const QString& cut : cutControls(*dialog))
                faults << name + page + ": " + cut;
        };
        look({});
        for (QStackedWidget* stack : dialog->findChildren<QStackedWidget*>()) {
            if (!stack->isVisible())
                continue;
            const int shown = stack->currentIndex();
            for (int page = 0; page < stack->count(); ++page) {
                if (page != shown) {
                    stack->setCurrentIndex(page);
                    look(" on " + stack->widget(page)->objectName());
                }
            }
            stack->setCurrentIndex(shown);
        }
        return faults;
    }

private slots:
    void takesTheLargestZoomThatFits_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("wanted");
        // The screen of the README's example, larger than the offscreen platform's own, and the smallest one.
        for (const QSize& screen : {QSize(1600, 1000), QSize(1024, 768)}) {
            for (const double wanted : {1.0, 1.5, 3.0}) {
                QTest::addRow("%dx%d at %g", screen.width(), screen.height(), wanted) << screen << wanted;
            }
        }
    }

    void takesTheLargestZoomThatFits()
    {
        QFETCH(QSize, screen);
        QFETCH(double, wanted);
        const double zoom = HostWindow::applyZoomThatFits(wanted, screen);
        QVERIFY(zoom >= 1 && zoom <= wanted);
        QCOMPARE(KvResourceMgr::getZoomDPI(), zoom);
        {
            HostWindow window(screen);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY2(fits(window, screen), qPrintable(sizeOf(window)));
            const QStringList tooLarge = tooLargeDialogs(screen);
            QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge.join(", ")));
        }
        // A twentieth more, and the window or one of the dialogs would not fit.
        if (zoom < wanted) {
            KvResourceMgr::setZoomDPI(zoom + 0.05);
            Skin::apply();
            HostWindow larger(screen);
            larger.show();
            QVERIFY(QTest::qWaitForWindowExposed(&larger));
            QVERIFY2(!fits(larger, screen) || !tooLargeDialogs(screen).isEmpty(), qPrintable(sizeOf(larger)));
        }
    }

    // On the smallest screen, with a file and a DVD's chapters listed, at each zoom that the window takes there.
    void showsEveryControlOnTheSmallestScreen_data()
    {
        QTest::addColumn<double>("wanted");
        QTest::newRow("1") << 1.0;
        QTest::newRow("3") << 3.0;
    }

    void showsEveryControlOnTheSmallestScreen()
    {
        QFETCH(double, wanted);
        const QSize screen(1024, 768);
        HostWindow::applyZoomThatFits(wanted, screen);
        HostWindow window(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        MxVideoModel* model = window.list()->model();
        window.list()->add({makeClip(newFolder() + "/film.mp4", {.seconds = 1})});
        MX_WAIT_FOR(model->rowCount() == 1);
        const QString dvd = makeDvd(newFolder() + "/MOVIE", {{.titles = {{}}, .languages = {"en", "de"}}});
        QVERIFY(model->appendDVD(dvd, false, window.list()->newRowProfile(), &window, false, DVDLoadingMode::Parser));
        MX_WAIT_FOR(model->rowCount() == 2 && model->rowCount(model->index(1, 0)) > 0);
        window.list()->view()->expandAll();
        QCoreApplication::processEvents();

        QVERIFY2(fits(window, screen), qPrintable(sizeOf(window)));
        const QStringList cut = cutControls(window);
        QVERIFY2(cut.isEmpty(), qPrintable(sizeOf(window) + ":\n" + cut.join('\n')));
    }

    // Each of the library's dialogs, opened as the host's user does, on the smallest screens and at the largest zoom
    // that a large one takes.
    void opensEveryDialogWhole_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<double>("wanted");
        QTest::newRow("1024x768") << 0 << 1.0;
        QTest::newRow("1280x720") << 1 << 1.0;
        QTest::newRow("1920x1080 at the largest zoom") << 2 << 3.0;
    }

    void opensEveryDialogWhole()
    {
        QFETCH(int, screen);
        QFETCH(double, wanted);
        const QRect area = QGuiApplication::screens().at(screen)->availableGeometry();
        HostWindow::applyZoomThatFits(wanted, area.size());
        HostWindow window(area.size());
        window.move(area.topLeft());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.screen(), QGuiApplication::screens().at(screen));

        QStringList faults;
        DialogAnswerer user;
        const auto lookThen = [&](const DialogAnswerer::Action& answer) {
            return [&faults, &area, answer](QDialog* dialog) {
                faults << faultsOf(dialog, area);
                answer(dialog);
            };
        };
        const auto reject = [](QDialog* dialog) { dialog->reject(); };
        const auto accept = [](QDialog* dialog) { dialog->accept(); };
        for (const char* name : {"MxVideoEditDialog", "MxTrimEditDialog", "ClassicEditorDialog",
                                 "MxAddDVDProcessingDlg", "MxConvertFileOverwriteDlg", "MxDVDOnlyTitleConvertDlg"})
            user.on(name, lookThen(reject));
        for (const char* name : {"MxDVDParserModeDlg", "MxAddFileProcessingDlg"})
            user.on(name, lookThen(accept));
        for (const char* name : {"MxVideoItemPropertyDlg", "MxAddFileResultDlg", "MxFileCannotConvertDlg"})
            user.on(name, lookThen(press("btnOK")));
        user.on("raichMessageBox", lookThen(press("btnCancel")));
        user.on("KvMessageBox", lookThen(press(QDialogButtonBox::Ok)));

        // Adding: a file that cannot be read is listed as failed.
        MediaList* list = window.list();
        MxVideoModel* model = list->model();
        const QString output = newFolder();
        const QString film = makeClip(newFolder() + "/film.mp4", {.seconds = 2});
        writeFile(output + "/film.mp4", "an earlier result");
        const QString silent = makeClip(newFolder() + "/silent.mp4", {.seconds = 1, .tones = {}});
        list->add({film, silent, writeFile(newFolder() + "/broken.mp4", "no video")});
        MX_WAIT_FOR(user.count("MxAddFileResultDlg") == 1);
        MX_WAIT_FOR(model->rowCount() == 2);

        // Discs: the loading mode, the progress of a reading that the user ends, a message with a long path, and the
        // hints for a Blu-ray disc that has nothing long enough to be a film.
        const QString dvd = makeDvd(newFolder() + "/MOVIE", {{.titles = {{.chapters = {1}}}}});
        const auto load = [&](const QString& action, const QString& path) {
            user.on("QFileDialog", chooseFile(path));
            child<QAction>(&window, action)->trigger();
        };
        {
            const ReaderFault reading("hang:0");
            load("loadDVD", dvd);
        }
        QCOMPARE(user.count("MxAddDVDProcessingDlg"), 1);
        user.on("MxAddDVDProcessingDlg", lookThen([](QDialog*) {}));
        load("loadDVD", dvd);
        QCOMPARE(model->rowCount(), 3);
        QString deep = newFolder();
        for (int level = 0; level < 4; ++level)
            deep += '/' + QString(60, QChar('a' + level));
        QVERIFY(QDir().mkpath(deep));
        load("loadDVD", deep);
        load("loadBluray", makeBluray(newFolder() + "/SHORT", {.clips = {{1, {}}}, .playlists = {{1, {1}}}}));

        // Editing the file.
        list->view()->setCurrentIndex(model->index(0, 0));
        for (const char* action : {"edit", "editClassic", "trim", "properties"})
            child<QAction>(&window, action)->trigger();

        // Converting: a file without sound for a sound format is refused, the DVD's titles or chapters are asked for,
        // and a result of the film is there already.
        MxVideoModelItem* soundless = model->itemByModelIndex(model->index(1, 0));
        QCOMPARE(soundless->name(), "silent.mp4");
        QString error;
        QVERIFY(soundless->setProfileIndex(list->profiles()->indexByName("MP3"), nullptr, true, true, error));
        child<QLineEdit>(&window, "edtOutputFolder")->setText(output);
        const auto convert = [&](const QList<int>& checked) {
            for (int row = 0; row < model->rowCount(); ++row)
                model->itemByModelIndex(model->index(row, 0))
                    ->setCheckState(checked.contains(row) ? Qt::Checked : Qt::Unchecked);
            child<QAction>(&window, "convert")->trigger();
        };
        convert({1});
        convert({2});
        convert({0});
        QVERIFY(!window.findChild<QDialog*>("JobDialog"));

        QStringList unseen;
        for (const char* name : {"MxAddFileResultDlg", "MxAddFileProcessingDlg", "MxDVDParserModeDlg",
                                 "MxAddDVDProcessingDlg", "KvMessageBox", "raichMessageBox", "MxVideoEditDialog",
                                 "ClassicEditorDialog", "MxTrimEditDialog", "MxVideoItemPropertyDlg",
                                 "MxFileCannotConvertDlg", "MxDVDOnlyTitleConvertDlg", "MxConvertFileOverwriteDlg"}) {
            if (user.count(name) == 0)
                unseen << name;
        }
        QVERIFY2(unseen.isEmpty(), qPrintable("Not opened: " + unseen.join(", ")));
        // A failure's message is cut short, and there may be many.
        for (const QString& fault : faults)
            qInfo("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 faults at %2").arg(faults.size()).arg(sizeOf(window))));
    }
};

int main(int argc, char** argv)
{
    // Side by side: the two smallest screens that users have, and a large one.
    return TestSupport::runTest(argc, argv, [] { return std::make_unique<WindowTest>(); },
                                {{1024, 768}, {1280, 720}, {1920, 1080}});
}
#include "tst_window.moc"
