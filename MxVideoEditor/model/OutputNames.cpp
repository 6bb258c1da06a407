/*
 * Hands out file names that no other output of the list holds. Two hashes mirror each other, from
 * name to output and back, and a third remembers where the search for a free number can start.
 * claim() and release() must change them together.
 */
#include "MxVideoEditor/model/OutputNames.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "MxVideoEditor/model/Naming.h"
#include "MxVideoEditor/model/TreeWalk.h"

namespace {

QList<MxMediaOutputItem*> outputsWithin(MxVideoModelItem* row)
{
    if (auto* output = qobject_cast<MxMediaOutputItem*>(row))
        return {output};

    // The active outputs are taken from their container directly, which the loop then skips so
    // that none is listed twice.
    const MxMediaOutputItemContainer* own = row->activeOutputs();
    QList<MxMediaOutputItem*> outputs = own ? own->outputs() : QList<MxMediaOutputItem*>();
    for (MxVideoModelItem* child : childRows(row)) {
        if (child != own)
            outputs += outputsWithin(child);
    }
    return outputs;
}

} // namespace

OutputNames& OutputNames::of(MxVideoModel& model)
{
    return *model.m_outputNames;
}

void OutputNames::claimAll(MxVideoModelItem* row)
{
    for (MxMediaOutputItem* output : outputsWithin(row))
        output->claimName();
}

void OutputNames::releaseAll(MxVideoModelItem* row)
{
    for (const MxMediaOutputItem* output : outputsWithin(row))
        release(output);
}

QString OutputNames::claim(const MxVideoModelItem* output, const QString& base, const QString& suffix)
{
    // The output's present name must be free before the search, or a second claim of "clip" would
    // turn it into "clip(1)".
    release(output);

    // After "clip", "clip(1)" and "clip(2)", the next search starts at 2 and ends at 3.
    int number = m_takenBelow.value({base, suffix});
    while (m_holders.contains(numberedName(base, number) + suffix))
        ++number;
    if (number > 0)
        m_takenBelow.insert({base, suffix}, number);

    const QString name = numberedName(base, number);
    m_holders.insert(name + suffix, output);
    m_fileNames.insert(output, name + suffix);
    return name;
}

void OutputNames::release(const MxVideoModelItem* output)
{
    // Returning here keeps the search hints for an output that held no name.
    if (!m_fileNames.contains(output))
        return;
    m_holders.remove(m_fileNames.take(output));
    // The freed name may lie below a remembered number.
    m_takenBelow.clear();
}

QString OutputNames::firstFree(const MxVideoModelItem* asker, const QString& base, const QString& suffix) const
{
    // Starts at 0 rather than at the hint, since names held within the asker count as free.
    for (int number = 0;; ++number) {
        const QString name = numberedName(base, number);
        const MxVideoModelItem* holder = m_holders.value(name + suffix);
        if (!holder || liesWithin(holder, asker))
            return name;
    }
}
