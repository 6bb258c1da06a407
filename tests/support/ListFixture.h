#pragma once

#include "MxProfile/MxFileInputFilter.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "MxVideoEditor/model/MxTrimItem.h"
#include "MxVideoEditor/model/MxTrimMediaItem.h"
#include "MxVideoEditor/model/MxVideoItem.h"

namespace TestSupport {

// A list as a host sets it up, with ways to fill it that need neither a dialog nor a thread. A step that fails ends the
// test program. Link MxVideoEditorObjects.
struct ListFixture
{
    using Range = std::pair<double, double>; // Start and end in seconds.

    ListFixture()
    {
        model.setProfileModel(&profiles);
        model.setFileInputFilter(&filter);
    }

    // The default profile for an empty name.
    QModelIndex profile(const QString& name = {}) const
    {
        const QModelIndex index = name.isEmpty() ? profiles.defaultIndex() : profiles.indexByName(name);
        if (!index.isValid())
            qFatal("No profile named %s", qPrintable(name));
        return index;
    }

    // Probes the file and appends its row.
    MxVideoItem* addFile(const QString& path, const QString& profileName = {})
    {
        auto* row = new MxVideoItem(&model);
        if (QString error; !row->loadFile(path, error, false, profile(profileName)))
            qFatal("Cannot add %s: %s", qPrintable(path), qPrintable(error));
        model.rootItem()->insertItemNotify(row, -1);
        return row;
    }

    MxTrimItem* addTrim(MxVideoModelItem* source, const QList<Range>& ranges, bool merge,
                        const QString& profileName = {})
    {
        auto* trim = new MxTrimItem(&model);
        if (!trim->initFromSource(source, merge, profile(profileName)))
            qFatal("Cannot trim %s", qPrintable(source->name()));
        for (const auto& [start, end] : ranges) {
            auto* segment = new MxTrimMediaItem(&model, trim);
            segment->initFromSource(source, start, end, profile(profileName));
            trim->appendItem(segment);
        }
        model.appendTrimItem(trim);
        return trim;
    }

    // Answers the merged row.
    MxVideoModelItem* addMerged(const QList<MxVideoModelItem*>& rows)
    {
        if (!model.appendMergedItem(indexesOf(rows)))
            qFatal("Cannot merge the rows");
        return model.rootItem()->childItems().last();
    }

    // Gives the row one more output, and answers the row of that output.
    MxVideoModelItem* addOutput(MxVideoModelItem* row, const QString& profileName = {})
    {
        if (!model.addItemOutput(indexOf(row)))
            qFatal("Cannot add an output to %s", qPrintable(row->name()));
        MxVideoModelItem* output = row->activeOutputs()->childItems().last();
        if (QString error; !output->setProfileIndex(profile(profileName), nullptr, false, true, error))
            qFatal("%s", qPrintable(error));
        return output;
    }

    QModelIndex indexOf(const MxVideoModelItem* row) const { return model.itemIndex(row); }

    QList<QModelIndex> indexesOf(const QList<MxVideoModelItem*>& rows) const
    {
        QList<QModelIndex> indexes;
        for (const MxVideoModelItem* row : rows)
            indexes.append(indexOf(row));
        return indexes;
    }

    // The entries to hand to the conversion manager.
    QList<QModelIndex> prepare(const QString& outDir)
    {
        QList<QModelIndex> entries;
        double seconds = 0;
        if (!model.createConvertItemList(entries, seconds, nullptr, outDir))
            qFatal("The conversion list was refused");
        return entries;
    }

    MxProfileModel profiles;
    MxFileInputFilter filter;
    MxVideoModel model;
};

} // namespace TestSupport
