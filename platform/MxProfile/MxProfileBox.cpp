#include "MxProfile/MxProfileBox.h"

#include "MxProfile/MxProfileModel.h"

MxProfileBox::MxProfileBox(QWidget* parent)
    : QComboBox(parent)
{
    setMaxVisibleItems(20);
    setShowMode(Wide);
    connect(this, &QComboBox::activated, this, &MxProfileBox::onActivated);
}

void MxProfileBox::setShowMode(int mode)
{
    setSizeAdjustPolicy(mode == Compact ? AdjustToMinimumContentsLengthWithIcon : AdjustToContents);
    setMinimumContentsLength(mode == Compact ? 12 : 0);
}

bool MxProfileBox::setProfileModel(MxProfileModel* model, const QModelIndex& current)
{
    if (m_profiles)
        m_profiles->disconnect(this);
    m_profiles = model;
    m_current = current;
    if (model) {
        connect(model, &MxProfileModel::rowsInserted, this, &MxProfileBox::fill);
        connect(model, &MxProfileModel::rowsRemoved, this, &MxProfileBox::fill);
    }
    fill();
    return currentIndex() >= 0;
}

QModelIndex MxProfileBox::currentItemIndex() const
{
    return m_profiles ? m_profiles->index(currentIndex()) : QModelIndex();
}

void MxProfileBox::setCurrentItemIndex(const QModelIndex& index)
{
    m_current = index;
    setCurrentIndex(m_profiles ? m_profiles->rowOf(index) : -1);
}

// The names are copied because setModel() would build the popup at once, and a list has a box in every row.
void MxProfileBox::fill()
{
    QStringList names;
    for (int row = 0; m_profiles && row < m_profiles->rowCount(); ++row)
        names << m_profiles->index(row).data().toString();
    clear();
    addItems(names);
    setCurrentItemIndex(m_current);
}

void MxProfileBox::onActivated()
{
    m_current = currentItemIndex();
    emit currentItemIndexChanged(currentItemIndex());
}
