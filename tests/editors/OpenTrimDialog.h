/*
 * Opens the trim dialog on a row and offers the steps and readings that tests need. The
 * constructor returns once the play button and the bar are enabled, so a test can act at once.
 * Steps go in as mouse and key events, and seek() also waits for its effect; readings come from
 * the labels, the viewer and the piece list.
 */
#pragma once

#include "CommonCtrls/KvVideoViewer.h"
#include "MxVideoEditor/MxTrimEditDialog.h"
#include "MxVideoEditor/editors/MxTrimPieceListView.h"
#include "support/MediaChecks.h"
#include "support/Mouse.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimeEdit>

// A shown trim dialog, and what a user does in it and sees of it. A step that fails ends the test program.
struct OpenTrimDialog
{
    using Ranges = QList<std::pair<int, int>>;

    explicit OpenTrimDialog(const QModelIndex& index)
    {
        if (!dialog.init(index))
            qFatal("The trim dialog refused the row");
        dialog.show();
        waitUntil([this] { return isEnabled("btnPlay") && bar->isEnabled(); });
    }

    template <typename Condition>
    static void waitUntil(Condition condition)
    {
        if (!QTest::qWaitFor(condition, TestSupport::Patience))
            qFatal("The trim dialog did not get there");
    }

    // Takes the parent, so that a button inside one row of the list can be reached as well as one
    // of the dialog.
    static void click(const QWidget* parent, const QString& button)
    {
        auto* found = TestSupport::child<QAbstractButton>(parent, button);
        QTest::mouseClick(found, Qt::LeftButton, {}, QPoint(8, found->height() / 2));
    }
    void click(const QString& button) const { click(&dialog, button); }

    void seek(int seconds) const
    {
        TestSupport::clickAt(bar, seconds);
        // The label follows the seek with a delay. Seconds must stay below 60, as QTime is invalid
        // beyond that and gives an empty text.
        waitUntil([&] { return text("labelCurrentTime") == QTime(0, 0, seconds).toString(); });
    }

    void typeSeconds(int row, const QString& editorName, int seconds) const
    {
        auto* editor = TestSupport::child<QTimeEdit>(list->itemAt(row), editorName);
        editor->setSelectedSection(QDateTimeEdit::SecondSection);
        // Padded to two digits, so 5 is typed as "05" and fills the section.
        QTest::keyClicks(editor, QString("%1").arg(seconds, 2, 10, QChar('0')));
    }

    bool isEnabled(const QString& name) const { return TestSupport::child(&dialog, name)->isEnabled(); }
    QString text(const QString& label) const { return TestSupport::child<QLabel>(&dialog, label)->text(); }
    bool shows(const QColor& colour) const { return isOf(viewer->shownPicture(), colour); }
    bool rowShows(int row, const QColor& colour) const
    {
        return list->itemAt(row)->isRealFrame() && isOf(list->itemAt(row)->thumbnail(), colour);
    }
    static bool isOf(const QImage& picture, const QColor& colour)
    {
        // The null check comes first, because there is no pixel to sample before a picture has
        // arrived.
        return !picture.isNull() && TestSupport::looksLike(TestSupport::colourAt(picture), colour);
    }

    Ranges ranges() const
    {
        Ranges all;
        for (const MxTrimPieceWidget* piece : list->pieces())
            all.emplaceBack(piece->trimStart(), piece->trimEnd());
        return all;
    }

    // Must stay the first member: the three pointers below are looked up in it while the struct is
    // initialised, and they belong to it.
    MxTrimEditDialog dialog;
    KvTrimSeekingBar* const bar = dialog.findChild<KvTrimSeekingBar*>();
    KvVideoViewer* const viewer = dialog.findChild<KvVideoViewer*>();
    MxTrimPieceListView* const list = dialog.findChild<MxTrimPieceListView*>();
};
