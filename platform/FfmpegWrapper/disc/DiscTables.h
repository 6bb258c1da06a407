#pragma once

#include <QString>

#include <memory>

namespace Engine {

class BlurayDisc;
class DvdDisc;

// The tables of the disc that a source lies on, as they were read when it was probed. Kept in the source's media
// info, so that whoever opens the source again takes them from there, and never waits for the disc to be read.
struct DiscTables
{
    QString root; // As the readers key it.
    std::shared_ptr<const DvdDisc> dvd;
    std::shared_ptr<const BlurayDisc> bluray;

    // The disc's table files are still those that the tables were read from: false when another disc is in the drive.
    bool isCurrent() const;
};

// The key of a disc's root, however it was spelt.
QString discKey(const QString& root);

} // namespace Engine
