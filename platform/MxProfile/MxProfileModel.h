#pragma once

#include "MxProfile/MxProfileExport.h"
#include "MxProfile/MxProfileItem.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

// The output profiles: the shipped ones of profiles.json, then the user's.
//
// The internal id of an index is a small number that stays with its profile and is never given to another, and every
// lookup goes by it. A plain QModelIndex can therefore be kept while other profiles come and go.
class MX_PROFILE_EXPORT MxProfileModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit MxProfileModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QModelIndex defaultIndex() const { return index(0); }
    QModelIndex indexByName(const QString& name) const;
    // Both answer null when there is no such profile.
    MxProfileItem* profileByModelIndex(const QModelIndex& index) const;
    MxProfileModelItem* modelItemByModelIndexID(int id) const;
    // The row that the profile has now, or -1.
    int rowOf(const QModelIndex& index) const;

    QModelIndex addUserProfile(const MxProfileItem& profile);
    // Refuses a shipped profile.
    bool deleteUserProfile(const QModelIndex& index);

signals:
    // Emitted while the profile still exists.
    void userprofileDelete(const QModelIndex& index);

private:
    struct Row
    {
        int id;
        std::unique_ptr<MxProfileItem> profile;
    };

    int rowOfId(int id) const;
    void append(const MxProfileItem& profile);

    std::vector<Row> m_rows;
    int m_shippedCount = 0;
    int m_nextId = 1; // An invalid index has the id 0.
};
