#pragma once

#include <QPointer>

#include <memory>

class MxVideoModelItem;
class QMimeData;

// The data of a dragged row. Any program can forge such data, so it holds a 32-bit handle that is looked up.
class RowDrag
{
public:
    static constexpr const char* MimeType = "item/i-pointer";

    // The handles of earlier drags lose their meaning.
    std::unique_ptr<QMimeData> begin(MxVideoModelItem* item);
    // Null for any other handle than the latest, and when its row is gone.
    MxVideoModelItem* item(const QMimeData& data) const;

private:
    quint32 m_handle = 0;
    QPointer<MxVideoModelItem> m_item;
};
