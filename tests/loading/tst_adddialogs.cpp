/*
 * Drives the dialogs that accompany the adding of files and discs on their own, with no list or
 * loader behind them. The tests set a dialog through its public setters or send it user input,
 * then read its signals, its title or its child widgets, which are found by object name. Where a
 * test has a table, the _data method fills it and Qt Test runs the method of the same name once
 * for each row.
 */
#include "MxVideoEditor/loading/MxAddDVDProcessingDlg.h"
#include "MxVideoEditor/loading/MxAddFileProcessingDlg.h"
#include "MxVideoEditor/loading/MxAddFileResultDlg.h"
#include "MxVideoEditor/loading/MxDVDParserModeDlg.h"
#include "loading/AddingFixture.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextDocumentFragment>

using namespace TestSupport;

class AddDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void firstFilesOfALongListMoveTheBar_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("nothing yet") << 100 << 0 << 0;
        // One file of 100 is lifted to 4, while the list of 33 below keeps its true 1, so the lift
        // depends on the length of the list.
        QTest::newRow("raised") << 100 << 1 << 4;
        QTest::newRow("far enough") << 100 << 7 << 7;
        QTest::newRow("short list") << 33 << 1 << 1;
        // QProgressBar ignores a value beyond its maximum, so without a cap at 2 the bar would
        // stay where it was.
        QTest::newRow("more rows than files") << 2 << 5 << 2;
    }

    void firstFilesOfALongListMoveTheBar()
    {
        QFETCH(int, maximum);
        QFETCH(int, value);
        MxAddFileProcessingDlg dialog;
        dialog.setProgressMaximum(maximum);
        dialog.setProgressValue(value);
        QTEST(child<QProgressBar>(&dialog, "loadProgress")->value(), "shown");
    }

    void progressDialogsOnlyAskToCancel()
    {
        MxAddFileProcessingDlg files;
        MxAddDVDProcessingDlg disc;
        QSignalSpy filesCanceled(&files, &MxAddFileProcessingDlg::userCancelProcess);
        QSignalSpy discCanceled(&disc, &MxAddDVDProcessingDlg::userCanceled);
        for (QDialog* dialog : std::initializer_list<QDialog*>{&files, &disc}) {
            dialog->show();
            // The button, Escape and closing the window are three requests to cancel. None of them
            // may hide the dialog; only accept(), which the code calls, does.
            press("btnCancel")(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
            dialog->close();
            QVERIFY(dialog->isVisible());
            dialog->accept();
            QVERIFY(!dialog->isVisible());
        }
        // The file dialog announces all three requests, the disc dialog only two of them.
        QCOMPARE(filesCanceled.size(), 3);
        QCOMPARE(discCanceled.size(), 2);
    }

    void titleGivenByTheCallerOutlivesALanguageChange()
    {
        MxAddFileProcessingDlg files;
        MxAddDVDProcessingDlg disc;
        MxAddFileProcessingDlg single;
        MxAddDVDProcessingDlg bluray;
        single.setWindowTitle("Add File");
        bluray.setWindowTitle("Loading Blu-ray...");
        // The second round shows that the first has not made a dialog forget whose title it
        // carries.
        for (int change = 0; change < 2; ++change) {
            for (QDialog* dialog : std::initializer_list<QDialog*>{&files, &disc, &single, &bluray}) {
                QEvent languageChange(QEvent::LanguageChange);
                QCoreApplication::sendEvent(dialog, &languageChange);
            }
        }
        QCOMPARE(files.windowTitle(), "Add File(s)");
        QCOMPARE(disc.windowTitle(), "Load DVD");
        QCOMPARE(single.windowTitle(), "Add File");
        QCOMPARE(bluray.windowTitle(), "Loading Blu-ray...");
    }

    void namesAreNeverMarkup()
    {
        const QString name = "<h1>film</h1><br>.mp4";
        MxAddFileProcessingDlg files;
        files.showScanningPage(false);
        MxAddDVDProcessingDlg disc;
        const QList<QLabel*> labels{child<QLabel>(&files, "lblProcessFilePath"), child<QLabel>(&disc, "labelInfo")};
        // The 300 further characters make the path too long for the label, so the check below also
        // covers the shortened text, which must keep its start and end in an ellipsis.
        files.setProcessingFilePath(name + QString(300, 'x'));
        disc.setAddDVDProcessingInfo(name);
        for (const QLabel* label : labels)
            QVERIFY(label->textFormat() == Qt::PlainText);
        QVERIFY(labels[0]->text().startsWith("Processing:" + name) && labels[0]->text().endsWith(u'…'));

        MxAddFileResultDlg failures;
        failures.setFiles({name}, {"Reason"});
        // A tooltip has no text format to set and Qt guesses whether it is markup, so the name
        // must be escaped. Read as HTML, an escaped name comes back whole, whereas an unescaped
        // one would lose its tags.
        const QString tip = child<QTableWidget>(&failures, "tblFailedFiles")->item(0, 0)->toolTip();
        QCOMPARE(QTextDocumentFragment::fromHtml(tip).toPlainText(), name);
    }

    void failuresAreExported()
    {
        const QString path = newFolder() + "/list.txt";
        MxAddFileResultDlg dialog;
        dialog.setFiles({"/films/ü.mp4", "b.avi"}, {"DRM protected.", "No audio found."});
        dialog.show();
        DialogAnswerer user;
        // The answer has to be in place before the click, because the file dialog opens within the
        // export.
        user.on("QFileDialog", chooseFile(path));
        press("btnExport")(&dialog);
        // One line for each file, with a tab before the reason. The bytes are compared, so the ü
        // fixes the encoding too.
        QCOMPARE(readFile(path), "/films/ü.mp4\tDRM protected.\nb.avi\tNo audio found.\n");
        QVERIFY(dialog.isVisible());
    }

    void productDecidesTheLoadingModes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("offered");
        QTest::newRow("unreadable") << "x" << 3 << "radNavMode" << 1 << 2;
        QTest::newRow("1, parser") << "1" << 2 << "radParserMode" << 2 << 2;
        QTest::newRow("2, fast") << "2" << 1 << "rBtnFastMode" << 1 << 2;
        // The number preset and the number answered are not the same scale: for type 2, a preset
        // of 2 checks the deep mode, which answers 3.
        QTest::newRow("2, deep") << "2" << 2 << "rBtnDeepMode" << 3 << 2;
        QTest::newRow("3, navigator") << "3" << 1 << "radNavMode" << 3 << 2;
        QTest::newRow("3, parser") << "3" << 2 << "radParserMode" << 2 << 2;
        QTest::newRow("unknown") << "9" << 2 << "radNavMode" << 1 << 4;
    }

    void productDecidesTheLoadingModes()
    {
        QFETCH(QString, type);
        QFETCH(int, preset);
        QFETCH(QString, checked);
        // Set before the dialog is built and kept until the method ends.
        const ScopedParam product("DVDLoadingModeType", type);
        MxDVDParserModeDlg dialog;
        dialog.setLoadingMode(preset);
        // A child of a hidden dialog does not count as visible, so the dialog must be shown before
        // its buttons are examined.
        dialog.show();

        const auto* button = child<QRadioButton>(&dialog, checked);
        QVERIFY(button->isChecked() && button->isVisible());
        QTEST(dialog.loadingMode(), "answer");
        const QList<QRadioButton*> buttons = dialog.findChildren<QRadioButton*>();
        // The cast is needed because QTEST wants the type of the column, and count_if returns a
        // wider integer.
        QTEST(int(std::count_if(buttons.begin(), buttons.end(), std::mem_fn(&QWidget::isVisible))), "offered");
    }
};

// The class is declared in a .cpp file, so its moc code has to be included here, after the class.
MX_TEST_MAIN(AddDialogsTest)
#include "tst_adddialogs.moc"
