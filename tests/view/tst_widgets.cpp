/*
 * Checks three widgets on their own, without the video list: a label that shortens its text, a
 * combo box that fits its popup to its entries, and a table that reports its selection.
 */
#include "MxVideoEditor/MxConvertTableView.h"
#include "MxVideoEditor/view/CAutoScaleTextLabel.h"
#include "MxVideoEditor/view/CComboBox.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextDocumentFragment>

class WidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void labelElidesWhileItIsTooNarrow()
    {
        const QString text = "start <b>of a text that is far wider</b> than its end";
        CAutoScaleTextLabel label;
        label.setText(text);
        const QSize roomForAll = label.sizeHint();

        label.resize(100, 20);
        // Grabbing makes the label lay out and paint without being shown, and its text is read
        // after that.
        label.grab();
        QVERIFY(QRegularExpression("^sta.*….*end$").match(label.text()).hasMatch());
        // The tags are part of the text, so the tool tip must escape them; read back as HTML it
        // has to give the full original.
        QCOMPARE(QTextDocumentFragment::fromHtml(label.toolTip()).toPlainText().simplified(), text);

        // The hint must still come from the full text, or a shortened label would never ask for
        // its room back.
        QCOMPARE(label.sizeHint(), roomForAll);
        label.resize(roomForAll);
        label.grab();
        QCOMPARE(label.text(), text);
        QCOMPARE(label.toolTip(), "");
    }

    void popupFitsTheLongestEntry()
    {
        const QString longest(40, 'w');
        CComboBox box;
        box.setFixedWidth(120);
        box.addItems({"a", longest});
        box.show();
        box.showPopup();
        QVERIFY(box.view()->window()->width() >= box.view()->fontMetrics().horizontalAdvance(longest) + 25);
        box.hidePopup();

        // The popup must shrink again too, back to the width of the box.
        box.removeItem(1);
        box.showPopup();
        QCOMPARE(box.view()->minimumWidth(), 120);
    }

    void tableReportsItsFirstSelectedRow()
    {
        QStandardItemModel model(6, 2);
        MxConvertTableView table;
        QVERIFY(table.selectedItems().isEmpty());
        table.setModel(&model);
        const QSignalSpy reports(&table, &MxConvertTableView::selectedItemsChanged);

        for (const int row : {3, 5})
            table.selectionModel()->select(model.index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table.clearSelection();
        // Selecting row 5 reports 3 again, as that is still the first selected row. Clearing the
        // selection adds no report.
        QCOMPARE(QList<QVariantList>(reports), (QList<QVariantList>{{3}, {3}}));
    }
};

MX_TEST_MAIN(WidgetsTest)
#include "tst_widgets.moc"
