#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxDiscModes.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoView.h"
#include "host/HostWindow.h"
#include "host/MediaList.h"
#include "host/Skin.h"
#include "support/TestDiscs.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QAbstractScrollArea>
#include <QLayout>

using namespace TestSupport;

class WindowTest : public QObject
{
    Q_OBJECT

    static bool fits(const QWidget& window, const QSize& screen)
    {
        return window.width() <= screen.width() && window.height() <= screen.height();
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
        }
        if (zoom < wanted) {
            KvResourceMgr::setZoomDPI(zoom + 0.05);
            Skin::apply();
            HostWindow larger(screen);
            larger.show();
            QVERIFY(QTest::qWaitForWindowExposed(&larger));
            QVERIFY2(!fits(larger, screen), qPrintable(sizeOf(larger)));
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
};

MX_TEST_MAIN(WindowTest)
#include "tst_window.moc"
