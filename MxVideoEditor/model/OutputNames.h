#pragma once

#include <QHash>
#include <QString>

class MxVideoModel;
class MxVideoModelItem;

// The file names that the outputs of one list have reserved, so that finding a free one needs no walk over the list.
class OutputNames
{
public:
    static OutputNames& of(MxVideoModel& model);

    // For a row that has just entered the list, or is about to leave it: every output of it and below it.
    static void claimAll(MxVideoModelItem* row);
    void releaseAll(MxVideoModelItem* row);

    // Reserves the first free one of "base", "base(1)", "base(2)" and so on, in place of the output's present name.
    QString claim(const MxVideoModelItem* output, const QString& base, const QString& suffix);
    void release(const MxVideoModelItem* output);

    // Reserves nothing, and counts the names of the asker and of the rows below it as free.
    QString firstFree(const MxVideoModelItem* asker, const QString& base, const QString& suffix) const;

private:
    QHash<QString, const MxVideoModelItem*> m_holders;
    QHash<const MxVideoModelItem*, QString> m_fileNames;
    // For a base and a suffix, a number below which all are taken. Keeps adding many files of one name linear.
    QHash<std::pair<QString, QString>, int> m_takenBelow;
};
