#include "MxVideoEditor/loading/ProbeAhead.h"

#include <QThread>

namespace {

// A core is left to the list, which places the rows and draws them meanwhile, and one to the rest of the host.
constexpr int CoresLeftOver = 2;
constexpr int MostProbesAtOnce = 6;

} // namespace

ProbeAhead::ProbeAhead()
    : m_depth(qBound(1, QThread::idealThreadCount() - CoresLeftOver, MostProbesAtOnce))
{
    m_pool.setMaxThreadCount(m_depth);
}

ProbeAhead::~ProbeAhead()
{
    abandon();
}

void ProbeAhead::start(std::function<Steps()> work, std::function<Steps()> refusal)
{
    auto pending = std::make_shared<Pending>();
    m_pending.push_back(pending);
    m_pool.start([pending, work = std::move(work), refusal = std::move(refusal)] {
        try {
            pending->steps = work();
        } catch (...) {
            pending->steps = refusal();
        }
        pending->done.release();
    });
}

ProbeAhead::Steps ProbeAhead::takeOldest()
{
    const std::shared_ptr<Pending> oldest = m_pending.front();
    m_pending.pop_front();
    oldest->done.acquire();
    return std::move(oldest->steps);
}

void ProbeAhead::abandon()
{
    m_pool.clear();
    m_pool.waitForDone();
    m_pending.clear();
}
