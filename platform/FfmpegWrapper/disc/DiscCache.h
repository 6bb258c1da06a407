#pragma once

#include "FfmpegWrapper/disc/DiscStamp.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

namespace Engine {

// The tables of the discs read last, so that the loader, its probes, the previews and the conversions of a disc share
// one reading. A disc is read again when one of its table files has changed since, in its stamp or in its bytes, or has
// come or gone, and when it is forgotten, as a new load of it does. A reading that lost steps is kept as well, with its
// losses: reading the disc again would most likely wait for the same silent steps, and a load tries them again.
template <typename Tables>
class DiscCache
{
public:
    // Answers the tables read from files of those stamps; null for none, which is not kept.
    using Reader = std::function<std::shared_ptr<const Tables>(const DiscStamp& stamps)>;
    using Stamper = std::function<DiscStamp()>;

    std::shared_ptr<const Tables> find(const QString& root, const Stamper& stamps, const Reader& read)
    {
        const DiscStamp current = stamps();
        {
            const QMutexLocker locker(&m_mutex);
            for (qsizetype i = 0; i < m_entries.size(); ++i) {
                if (m_entries[i].root == root && m_entries[i].stamps == current) {
                    m_entries.move(i, 0);
                    return m_entries.first().tables;
                }
            }
        }

        // Read outside the lock: a slow drive must not hold up the probes of another disc.
        std::shared_ptr<const Tables> tables = read(current);
        if (!tables)
            return tables;
        const QMutexLocker locker(&m_mutex);
        m_entries.removeIf([&](const Entry& entry) { return entry.root == root; });
        m_entries.prepend({root, current, tables});
        constexpr qsizetype MostDiscs = 4;
        if (m_entries.size() > MostDiscs)
            m_entries.resize(MostDiscs);
        return tables;
    }

    void forget(const QString& root)
    {
        const QMutexLocker locker(&m_mutex);
        m_entries.removeIf([&](const Entry& entry) { return entry.root == root; });
    }

    void clear()
    {
        const QMutexLocker locker(&m_mutex);
        m_entries.clear();
    }

private:
    struct Entry
    {
        QString root;
        DiscStamp stamps;
        std::shared_ptr<const Tables> tables;
    };

    QMutex m_mutex;
    QList<Entry> m_entries; // The one used last first.
};

} // namespace Engine
