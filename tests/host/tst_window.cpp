#include "Framework/KvResourceMgr.h"
#include "host/HostWindow.h"
#include "host/Skin.h"
#include "support/TestMain.h"

class WindowTest : public QObject
{
    Q_OBJECT

    // The screen of the README's example, larger than the offscreen platform's own.
    const QSize m_screen{1600, 1000};

    bool fits(const QWidget& window) const
    {
        return window.width() <= m_screen.width() && window.height() <= m_screen.height();
    }

private slots:
    void takesTheLargestZoomThatFits_data()
    {
        QTest::addColumn<double>("wanted");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("3") << 3.0;
    }

    void takesTheLargestZoomThatFits()
    {
        QFETCH(double, wanted);
        const double zoom = HostWindow::applyZoomThatFits(wanted, m_screen);
        QVERIFY(zoom >= 1 && zoom <= wanted);
        QCOMPARE(KvResourceMgr::getZoomDPI(), zoom);
        {
            HostWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY2(fits(window), qPrintable(QString("%1 x %2").arg(window.width()).arg(window.height())));
        }
        if (zoom < wanted) {
            KvResourceMgr::setZoomDPI(zoom + 0.05);
            Skin::apply();
            HostWindow larger;
            larger.show();
            QVERIFY(QTest::qWaitForWindowExposed(&larger));
            QVERIFY2(!fits(larger),
                     qPrintable(QString("%1 x %2 at %3").arg(larger.width()).arg(larger.height()).arg(zoom)));
        }
    }
};

MX_TEST_MAIN(WindowTest)
#include "tst_window.moc"
