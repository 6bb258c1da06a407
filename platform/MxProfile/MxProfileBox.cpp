#include "MxProfile/MxProfileBox.h"

#include "MxProfile/MxProfileModel.h"

#include <QEvent>

MxProfileBox::MxProfileBox(QWidget* parent)
    : QComboBox(parent)
{
    setMaxVisibleItems(20);
    connect(this, &QComboBox::activated, this, &MxProfileBox::onActivated);
}

void MxProfileBox::setShowMode(int mode)
{
    m_showMode = mode;
    if (testAttribute(Qt::WA_WState_Polished))
        applyShowMode();
}

void MxProfileBox::applyShowMode()
{
    setSizeAdjustPolicy(m_showMode == Compact ? AdjustToMinimumContentsLengthWithIcon : AdjustToContents);
    setMinimumContentsLength(m_showMode == Compact ? 12 : 0);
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

// A size policy or a change of style would build the popup too, so both wait until the box is to be seen.
bool MxProfileBox::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange && !testAttribute(Qt::WA_WState_Polished))
        return true;
    if (event->type() == QEvent::Polish)
        applyShowMode();
    return QComboBox::event(event);
}

void MxProfileBox::onActivated()
{
    m_current = currentItemIndex();
    emit currentItemIndexChanged(currentItemIndex());
}
