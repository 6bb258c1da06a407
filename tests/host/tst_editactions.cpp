#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/MxVideoView.h"
#include "host/EditActions.h"
#include "host/MediaList.h"
#include "support/DialogAnswerer.h"
#include "support/TestMain.h"
#include "support/TestMedia.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>

using namespace TestSupport;

class TestEditActions : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_list.emplace();
        m_actions = new EditActions(&*m_list);
        QVERIFY(!m_actions->edit->isEnabled() && !m_actions->editClassic->isEnabled());
        m_list->add({makeClip(newFolder() + "/first.mp4"), makeClip(newFolder() + "/second.mp4")});
        MX_WAIT_FOR(m_list->model()->rowCount() == 2 && !QApplication::activeModalWidget());
        m_list->view()->setCurrentIndex(m_list->model()->index(0, 0));
    }

    void cleanup() { m_list.reset(); }

    void classicEditorWritesBackOnOk_data()
    {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<bool>("toAll");
        QTest::addColumn<QList<int>>("volumes");
        QTest::newRow("cancel") << QDialogButtonBox::Cancel << true << QList{256, 256};
        QTest::newRow("ok") << QDialogButtonBox::Ok << false << QList{128, 256};
        QTest::newRow("ok, to all") << QDialogButtonBox::Ok << true << QList{128, 128};
    }

    void classicEditorWritesBackOnOk()
    {
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(bool, toAll);
        DialogAnswerer user;
        user.on("ClassicEditorDialog", [&](QDialog* dialog) {
            child<QSpinBox>(dialog, "spxOutputVolume")->setValue(50);
            child<QAbstractButton>(dialog, "chkApplyToAll")->setChecked(toAll);
            press(button)(dialog);
        });
        m_actions->editClassic->trigger();
        QTEST(QList({volumeOfRow(0), volumeOfRow(1)}), "volumes");
    }

    void rowShowsTheTrimmedLength()
    {
        DialogAnswerer user;
        user.on("ClassicEditorDialog", [](QDialog* dialog) {
            child<QTimeEdit>(dialog, "tmTrimStart")->setTime({0, 0, 1});
            dialog->accept();
        });
        m_actions->editClassic->trigger();

        QStringList texts;
        for (const QLabel* label : m_list->currentItem()->generateWidget()->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains("00:00:01"), qPrintable(texts.join('|')));
    }

    void editDialogResumesWhereItWasLeft()
    {
        QList<int> pages;
        DialogAnswerer user;
        user.on("MxVideoEditDialog", [&pages](QDialog* dialog) {
            pages << static_cast<MxVideoEditDialog*>(dialog)->showPage();
            for (const char* button : {"btnCrop", "btnNext", "btnClose"})
                press(button)(dialog);
        });
        m_actions->edit->trigger();
        QCOMPARE(m_list->currentRow().row(), 1);
        m_actions->edit->trigger();
        QCOMPARE(pages, QList<int>({EditPage::Rotate, EditPage::Crop}));
    }

private:
    int volumeOfRow(int row)
    {
        return m_list->model()->itemByModelIndex(m_list->model()->index(row, 0))->input()->effectA.volume;
    }

    std::optional<MediaList> m_list;
    EditActions* m_actions = nullptr;
};

MX_TEST_MAIN(TestEditActions)
#include "tst_editactions.moc"
