/*
 * Builds video lists for tests from hand-written stream descriptions and keeps Qt's model tester
 * attached while a test edits them. The free functions describe a source and read or write a row's
 * cells through its item data. The fixture creates rows against its own model, gives them a
 * profile and hands them to the root with a notified insertion. Discs and titles collect their
 * children first and enter the list as a whole, whereas a cue sheet is placed empty and then
 * receives its tracks one by one, so the tester sees both ways of growing the tree.
 */
#pragma once

#include "MxVideoEditor/model/MxBDItem.h"
#include "MxVideoEditor/model/MxBDMediaItem.h"
#include "MxVideoEditor/model/MxCUEItem.h"
#include "MxVideoEditor/model/MxCUEMediaItem.h"
#include "MxVideoEditor/model/MxDVDChapterItem.h"
#include "MxVideoEditor/model/MxDVDChapterItemContainer.h"
#include "MxVideoEditor/model/MxDVDItem.h"
#include "MxVideoEditor/model/MxDVDTitleItem.h"
#include "MxVideoEditor/model/TreeWalk.h"
#include "support/ListFixture.h"

#include <QAbstractItemModelTester>

#include <array>

using Item = MxVideoModelItem;

// The defaults give a source with picture and sound; mediaInfo(100, false) is sound only and
// mediaInfo(100, true, false) is silent.
inline AVFileMediaInfo mediaInfo(double seconds = 100, bool video = true, bool audio = true)
{
    AVFileMediaInfo info;
    info.duration = seconds;
    if (video) {
        AVVideoInfo& stream = info.videoStreams.emplace_back();
        stream.width = 640;
        stream.height = 480;
        stream.frameRateNum = 30000;
        stream.frameRateDen = 1001;
    }
    if (audio)
        info.audioStreams.emplace_back().channels = 2;
    return info;
}

inline QString shown(const Item* row, const char* key)
{
    return row->data(key, Qt::DisplayRole).toString();
}

inline QString outputName(const Item* row)
{
    return shown(row, Item::mxvideo_column_output);
}

inline void rename(Item* row, const QString& name)
{
    row->setData(Item::mxvideo_column_output, name, Qt::EditRole);
}

// Of the child rows, joined by commas.
inline QString childTexts(const Item* parent, const char* key = Item::mxvideo_column_name)
{
    QStringList texts;
    for (const Item* row : childRows(parent))
        texts.append(shown(row, key));
    return texts.join(',');
}

// A list under Qt's model tester, with rows of every kind made from a description of their streams, as loaders do.
struct WatchedList : TestSupport::ListFixture
{
    WatchedList()
    {
        // The null pointer ends the column list. The array is a temporary that lives only until
        // the end of this statement.
        model.setShownColumns(
            std::array<const char*, 3>{Item::mxvideo_column_name, Item::mxvideo_column_output, nullptr}.data());
    }

    Item* root() const { return model.rootItem(); }

    MxVideoItem* add(const QString& path, const AVFileMediaInfo& info = mediaInfo(), const QString& profileName = {})
    {
        auto* row = new MxVideoItem(&model);
        row->loadFromMediaInfo(path, profile(profileName), info, {}, false);
        return place(row);
    }

    // The title is not placed, so the caller has to append it somewhere. makeTitle(2, 1) uses the
    // address udvd:/dvd/2 for the title and udvd:/dvd/2:1 for its chapter; a chapter lasts 10
    // seconds whatever the title's length.
    MxDVDTitleItem* makeTitle(int number, int chapters, double seconds = 100, const QString& disc = "/dvd")
    {
        const QString address = QString("udvd:%1/%2").arg(disc).arg(number);
        auto* title = new MxDVDTitleItem(&model);
        title->initChapter("MOVIE", address, profile(), mediaInfo(seconds), {}, false);
        for (int i = 1; i <= chapters; ++i) {
            auto* chapter = new MxDVDChapterItem(&model);
            chapter->initChapter("MOVIE", address + ':' + QString::number(i), profile(), mediaInfo(10), {}, false);
            title->chapterContainer()->appendItem(chapter);
        }
        return title;
    }

    MxDVDItem* addDvd(const QList<int>& chaptersPerTitle)
    {
        auto* dvd = new MxDVDItem(&model);
        dvd->setName("MOVIE");
        // The count is read before the append, so titles are numbered from 1: {2, 0} gives title 1
        // with two chapters and title 2 with none.
        for (const int chapters : chaptersPerTitle)
            dvd->appendItem(makeTitle(dvd->itemCount() + 1, chapters));
        return place(dvd);
    }

    MxBDItem* addBluray(const QStringList& addresses, const QString& prefix = "DISC")
    {
        auto* disc = new MxBDItem(&model);
        disc->setName(prefix);
        for (const QString& address : addresses) {
            auto* row = new MxBDMediaItem(&model);
            row->initPlaylist(prefix, address, profile(), mediaInfo(), {}, false);
            disc->appendItem(row);
        }
        return place(disc);
    }

    // All tracks share one sound-only path, so only their titles tell them apart.
    MxCUEItem* addCue(const QString& path, const QStringList& titles)
    {
        auto* sheet = place(new MxCUEItem(&model));
        for (const QString& title : titles) {
            auto* track = new MxCUEMediaItem(&model);
            track->initTrack(title, path, profile(), mediaInfo(100, false), {}, false);
            sheet->insertItemNotify(track, -1);
        }
        return sheet;
    }

    // Returns the row with its concrete type, so that a caller can create and place it in one
    // expression. The position -1 puts it last.
    template <typename Row>
    Row* place(Row* row)
    {
        model.rootItem()->insertItemNotify(row, -1);
        return row;
    }

    // A user profile: the default one with changes.
    QModelIndex addProfile(const std::function<void(MxProfileItem&)>& change)
    {
        // The change works on a copy and leaves the default profile alone. The name is set first,
        // so the change may still replace it; otherwise the profile is found as "Mine".
        MxProfileItem copy = *profiles.profileByModelIndex(profile());
        copy.setName("Mine");
        change(copy);
        return profiles.addUserProfile(copy);
    }

    bool setProfile(Item* row, const QModelIndex& index)
    {
        return row->setProfileIndex(index, nullptr, false, true, error);
    }

    // Answers the row to focus.
    Item* remove(const QList<Item*>& rows)
    {
        // Stays null when the removal names no row to focus.
        Item* focus = nullptr;
        model.removeIndexes(indexesOf(rows), focus);
        return focus;
    }

    QString error;
    // Being a member of the derived struct, the tester is created after the base's model and
    // destroyed before it, and it already watches when the constructor body runs.
    QAbstractItemModelTester tester{&model};
};
