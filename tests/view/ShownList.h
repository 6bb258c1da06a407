/*
 * Shows a list model in a real view and drives it as a user would. The constructor joins model and
 * view and waits for the window; the add methods then fill the model with made-up rows. The mouse
 * methods build on each other: picture() settles the layout, centreOf() needs that for a valid
 * position, and hover(), click() and choose() aim with it.
 */
#pragma once

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/MxDownloadItem.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/model/MxDVDChapterItem.h"
#include "MxVideoEditor/model/MxDVDChapterItemContainer.h"
#include "MxVideoEditor/model/MxDVDItem.h"
#include "MxVideoEditor/model/MxDVDTitleItem.h"
#include "support/ListFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QWindow>

// A list in a view on the screen. Input goes in through the window, and so takes the same way as a user's.
struct ShownList : TestSupport::ListFixture
{
    // A disc with two titles, of which the last has two chapters.
    struct Dvd
    {
        MxVideoModelItem* disc;
        MxVideoModelItem* firstTitle;
        MxVideoModelItem* lastTitle;
        // The container inside the last title that holds both chapters.
        MxVideoModelItem* chapters;
        MxVideoModelItem* firstChapter;
        MxVideoModelItem* lastChapter;
    };

    ShownList()
    {
        model.setMxVideoView(&view);
        view.setModel(&model);
        view.resize(1100, 760);
        view.show();
        view.activateWindow();
        if (!QTest::qWaitForWindowActive(&view, TestSupport::Patience))
            qFatal("The view is not shown");
        // Parks the pointer in a corner, so that its position from before does not decide what is
        // hovered.
        QCursor::setPos(view.mapToGlobal(view.rect().bottomRight()));
    }

    static AVFileMediaInfo mediaInfo()
    {
        AVFileMediaInfo info;
        info.duration = 65;
        info.videoStreams.resize(1);
        info.videoStreams[0].width = 720;
        info.videoStreams[0].height = 576;
        info.audioStreams = {audioStream(1)};
        return info;
    }

    static AVAudioInfo audioStream(int id, const QString& language = {})
    {
        AVAudioInfo stream;
        stream.id = id;
        stream.language = language;
        stream.codecName = "ac3";
        stream.channels = 2;
        stream.channelText = "stereo";
        return stream;
    }

    // A file row that needs no file.
    MxVideoItem* addRow(const QString& name = "movie.avi", const AVFileMediaInfo& info = mediaInfo())
    {
        auto* row = new MxVideoItem(&model);
        row->loadFromMediaInfo("/videos/" + name, profile(), info, {}, false);
        model.rootItem()->insertItemNotify(row, -1);
        return row;
    }

    Dvd addDvd()
    {
        // Generic, so that it returns the row's own type; chapterContainer() is called on one of
        // them.
        const auto fill = [this](auto* row, const QString& address, MxVideoModelItem* parent) {
            row->initChapter("DISC", "udvd:/disc/" + address, profile(), mediaInfo(), {}, false);
            parent->appendItem(row);
            return row;
        };
        auto* disc = new MxDVDItem(&model);
        disc->setName("DISC");
        MxDVDTitleItem* first = fill(new MxDVDTitleItem(&model), "1", disc);
        MxDVDTitleItem* last = fill(new MxDVDTitleItem(&model), "2", disc);
        MxVideoModelItem* chapters = last->chapterContainer();
        // Braces evaluate from left to right, so chapter 2:1 is appended before 2:2.
        const Dvd dvd = {disc,
                         first,
                         last,
                         chapters,
                         fill(new MxDVDChapterItem(&model), "2:1", chapters),
                         fill(new MxDVDChapterItem(&model), "2:2", chapters)};
        // The tree is complete when it enters the model.
        model.rootItem()->insertItemNotify(disc, -1);
        view.expandAll();
        return dvd;
    }

    MxDownloadItem* addDownload()
    {
        // The id is fixed, so this serves one download per list.
        model.addDownloadItem(1);
        return qobject_cast<MxDownloadItem*>(model.getDownloadItem(1));
    }

    template <typename Widget = QWidget>
    Widget* part(const MxVideoModelItem* row, const QString& name) const
    {
        // The row needs a widget in the view, since the search starts there.
        return TestSupport::child<Widget>(view.indexWidget(indexOf(row)), name);
    }

    // Lets pending layouts and paints happen.
    QImage picture()
    {
        // Grabbing the view lays it out and paints it, which can post further events; these are
        // sent before the viewport is captured.
        QCoreApplication::sendPostedEvents();
        view.grab();
        QCoreApplication::sendPostedEvents();
        return view.viewport()->grab().toImage();
    }

    QPoint centreOf(const QWidget* widget)
    {
        picture();
        return widget->mapTo(&view, widget->rect().center());
    }

    void hover(const QWidget* widget)
    {
        const QPoint point = centreOf(widget);
        // The pointer moves along with the event, so that code asking for either sees the same
        // place.
        QCursor::setPos(view.mapToGlobal(point));
        QTest::mouseMove(view.windowHandle(), point);
    }

    void click(const QWidget* widget, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        hover(widget);
        // Hovering can change the layout, so the centre is worked out again.
        QTest::mouseClick(view.windowHandle(), button, modifiers, centreOf(widget));
    }

    // Opens the list with the mouse, and picks the entry with the keys.
    void choose(QComboBox* box, const QString& entry)
    {
        click(box);
        QAbstractItemView* popup = box->view();
        if (!popup->isVisible() || box->findText(entry) < 0)
            qFatal("Cannot choose %s", qPrintable(entry));
        // Home gives a known start; an entry at index 2 then takes two steps down.
        QTest::keyClick(popup, Qt::Key_Home);
        for (int row = 0; row < box->findText(entry); ++row)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    }

    // Destroyed before the base class, and so before the model that it shows.
    MxVideoView view;
};
