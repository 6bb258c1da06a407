#pragma once

#include <QObject>
#include <QSet>

#include <optional>

class CIInput;
class MxVideoModel;
class MxVideoModelItem;

// The files that the rows of a list read, known by their identity on the file system rather than by their paths. They
// are looked up at the first question, and again after the list has changed.
class SourceFiles : public QObject
{
public:
    // The extra row, which may be null, is one outside the tree.
    SourceFiles(const MxVideoModel& model, const MxVideoModelItem* extraRow);

    bool contains(const QString& path);

private:
    using FileId = std::pair<quint64, quint64>; // Device and inode.

    static std::optional<FileId> idOf(const QString& path);
    void collect();
    void addInput(const CIInput& input);
    void addDisc(const QString& root);
    void addFile(const QString& path);

    const MxVideoModel& m_model;
    const MxVideoModelItem* m_extraRow;
    bool m_collected = false;
    QSet<FileId> m_files;
    QSet<QString> m_discRoots;
};
