#pragma once

#include "MxProfile/MxProfileExport.h"

#include <QComboBox>
#include <QPointer>

class MxProfileModel;

// Lets the user choose a profile of an MxProfileModel.
class MX_PROFILE_EXPORT MxProfileBox : public QComboBox
{
    Q_OBJECT

public:
    enum ShowMode {
        Wide = 1,    // As wide as the longest name.
        Compact = 2, // For a row of a list: of one width, whatever the names.
    };

    explicit MxProfileBox(QWidget* parent = nullptr);

    void setShowMode(int mode);
    // Answers whether the model has the profile to show first.
    bool setProfileModel(MxProfileModel* model, const QModelIndex& current);

    QModelIndex currentItemIndex() const;
    void setCurrentItemIndex(const QModelIndex& index);

signals:
    // Only after a choice of the user.
    void currentItemIndexChanged(const QModelIndex& index);

protected:
    bool event(QEvent* event) override;

private:
    void applyShowMode();
    void fill();
    void onActivated();

    QPointer<MxProfileModel> m_profiles;
    QModelIndex m_current;
    int m_showMode = Wide;
};
