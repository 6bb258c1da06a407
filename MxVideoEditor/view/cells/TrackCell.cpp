/*
 * Has the derived class refill the combo box through fill() when the item is set and when the
 * language changes. Entries store their stream's position as data, so a stream is found by that
 * and not by index or text.
 */
#include "MxVideoEditor/view/cells/TrackCell.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/view/CComboBox.h"

TrackCell::TrackCell(const QString& boxName, const QIcon* icon)
    : m_box(new CComboBox)
{
    // The box owns the cell, so deleting the box deletes the cell too.
    setParent(m_box);
    m_box->setObjectName(boxName);
    m_box->setOverrideIcon(icon);
    connect(KvResourceMgr::instance(), &KvResourceMgr::languageChanged, this, &TrackCell::updateLanguage);
}

void TrackCell::setVideoItem(MxVideoModelItem* item)
{
    ItemWidgetCell::setVideoItem(item);
    suffixByLevel({m_box});
    fill();
    connect(item, &MxVideoModelItem::videoItemDataChanged, this, &TrackCell::onVideoItemDataChanged);
    letViewFilter(m_box);
}

QWidget* TrackCell::widget()
{
    return m_box;
}

void TrackCell::updateLanguage(const QString&)
{
    if (item())
        fill();
}

void TrackCell::setEntries(const QStringList& streams, const QString& noStreamText)
{
    m_box->clear();
    for (int stream = 0; stream < streams.size(); ++stream)
        m_box->addItem(streams[stream], stream);
    if (!noStreamText.isEmpty())
        m_box->addItem(noStreamText, NoStream);
    // Disabled when the entry for no stream stands alone.
    m_box->setEnabled(!streams.isEmpty() || noStreamText.isEmpty());
}

void TrackCell::showStream(int stream)
{
    m_box->setCurrentIndex(m_box->findData(stream));
}

int TrackCell::streamAt(int entry) const
{
    // The entry must exist: for -1 the empty value would read as 0, the first stream.
    return m_box->itemData(entry).toInt();
}
