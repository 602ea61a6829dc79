#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance()
{
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::bindCurrentThread()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_engineThread = std::this_thread::get_id();
        m_reportedFull = false;
    }
    m_room.notify_all();
}

void MainThreadQueue::unbind()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_engineThread = std::thread::id{};
    }
    // Whoever waits for a drain that will not come any more gives up.
    m_room.notify_all();
}

bool MainThreadQueue::isEngineThread() const
{
    return m_engineThread.load() == std::this_thread::get_id();
}

bool MainThreadQueue::canWaitForDrain() const
{
    const std::thread::id engine = m_engineThread.load();
    return engine != std::thread::id{} && engine != std::this_thread::get_id();
}

bool MainThreadQueue::makeRoom(std::unique_lock<std::mutex>& lock, Task& task, WhenFull whenFull, Task& released)
{
    // The engine's own posts are not held up: it cannot wait for its own drain.
    while (m_tasks.size() >= m_capacity && !isEngineThread()) {
        if (!m_reportedFull) {
            m_reportedFull = true;
            log("engine: %zu tasks wait for the engine thread; further moves are merged, other tasks wait for room",
                m_tasks.size());
        }
        if (whenFull == WhenFull::Merge) {
            if (m_tasks.back().whenFull == WhenFull::Merge) {
                released = std::move(m_tasks.back().task);
                m_tasks.back().task = std::move(task);
            } else {
                released = std::move(task);
            }
            return false;
        }
        auto oldestMerge = std::find_if(m_tasks.begin(), m_tasks.end(),
                                        [](const Pending& p) { return p.whenFull == WhenFull::Merge; });
        if (oldestMerge != m_tasks.end()) {
            released = std::move(oldestMerge->task);
            m_tasks.erase(oldestMerge);
            return true;
        }
        if (!canWaitForDrain()) {
            released = std::move(task);
            return false;
        }
        m_room.wait(lock);
    }
    return true;
}

void MainThreadQueue::post(Task task, WhenFull whenFull)
{
    if (!task) return;
    // Declared before the lock, so what the queue lets go of is destroyed outside it: a task's
    // captures may own anything.
    Task released;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (makeRoom(lock, task, whenFull, released)) m_tasks.push_back({std::move(task), whenFull});
}

void MainThreadQueue::drain()
{
    std::vector<Pending> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_tasks.empty()) return;
        tasks.swap(m_tasks);
    }
    m_room.notify_all();
    // Run outside the lock: a task may post, and other threads must not wait on game code.
    for (Pending& pending : tasks) pending.task();
}

void MainThreadQueue::clear()
{
    // Destroyed outside the lock: a task's captures may own anything.
    std::vector<Pending> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_tasks);
    }
    m_room.notify_all();
}

std::size_t MainThreadQueue::pendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

void MainThreadQueue::setCapacity(std::size_t capacity)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_capacity = std::max<std::size_t>(capacity, 1);
    }
    m_room.notify_all();
}

}  // namespace engine
