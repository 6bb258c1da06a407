#pragma once

#include "FfmpegWrapper/COOutput.h"
#include "MxVideoEditor/MxVideoModelItem.h"

// One conversion target: the engine's output record, filled from a profile, and the name of the file to write. While
// its source row is in the list, no other output of the list has that name.
class MxMediaOutputItem : public MxVideoModelItem
{
    Q_OBJECT

public:
    explicit MxMediaOutputItem(MxVideoModel* model, QObject* parent = nullptr);

    // The row whose input this output converts.
    void setSourceItem(MxVideoModelItem* item) { m_sourceItem = item; }
    bool copyFrom(const MxMediaOutputItem* other);

    QString baseName() const { return m_baseName; }
    QString extension() const { return m_extension; }
    QString fileName() const { return m_baseName + m_extension; }
    // Names the output and gives it the profile, without asking the source.
    void setOutputName(const QModelIndex& profileIndex, const QString& name, const MxProfileItem* profile = nullptr);
    // A name that the user has typed stays.
    bool setDefaultOutputName(const QString& name);
    bool isNameEditedByUser() const { return m_nameEditedByUser; }
    // Reserves the name in the list, numbered when another output has it.
    void claimName() { setBaseName(m_baseName); }

    // Whether there is a profile, and a target in that folder is short enough.
    bool checkTarget(const QString& outDir, QString& error) const;

    ItemType itemType() const override;
    QModelIndex profileIndex() const override { return m_profileIndex; }
    bool setProfileIndex(const QModelIndex& profileIndex, const MxProfileItem* profile, bool skipSourceCheck,
                         bool quiet, QString& error) override;
    int outputCount(bool checkedOnly) const override;
    using MxVideoModelItem::output;
    COOutput* output(int n, bool checkedOnly) override;

    bool checkOutputFileNameUsablity(MxVideoModelItem* asker, const QString& fileName) const override;
    bool prepareConvert(const QString& outDir, QWidget* parent) override;

    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

private:
    bool isInUse() const;
    void takeSettings(const MxProfileItem& profile);
    void setBaseName(const QString& name);
    QString sourceName() const;
    QString targetIn(const QString& outDir) const;
    bool settleExistingTarget(const QString& outDir, QWidget* parent);
    void renameToFreeTarget(const QString& outDir);

    COOutput m_output;
    QModelIndex m_profileIndex;
    QString m_baseName;
    QString m_extension; // With its dot.
    QString m_extraOptions;
    MxVideoModelItem* m_sourceItem = nullptr;
    int m_renameCounter = 0; // The number that the last rename around an existing file added.
    bool m_nameEditedByUser = false;
};
