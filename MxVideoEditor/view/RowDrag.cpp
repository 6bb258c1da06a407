/*
 * Passes a dragged row by number, not by address: begin() remembers the item, and item() returns
 * it for the matching number.
 */
#include "MxVideoEditor/view/RowDrag.h"

#include "MxVideoEditor/MxVideoModelItem.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

std::unique_ptr<QMimeData> RowDrag::begin(MxVideoModelItem* item)
{
    m_item = item;
    QByteArray payload;
    // Raised for each drag, so data from an earlier one no longer matches.
    QDataStream(&payload, QIODevice::WriteOnly) << ++m_handle;

    auto data = std::make_unique<QMimeData>();
    data->setData(MimeType, payload);
    return data;
}

MxVideoModelItem* RowDrag::item(const QMimeData& data) const
{
    quint32 handle = 0;
    QDataStream(data.data(MimeType)) >> handle;
    return handle == m_handle ? m_item.data() : nullptr;
}
