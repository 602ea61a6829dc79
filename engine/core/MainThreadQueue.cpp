#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

MainThreadQueue& MainThreadQueue::instance()
{
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::bindCurrentThread()
{
    m_engineThread = std::this_thread::get_id();
}

void MainThreadQueue::unbind()
{
    m_engineThread = std::thread::id{};
}

bool MainThreadQueue::isEngineThread() const
{
    return m_engineThread.load() == std::this_thread::get_id();
}

void MainThreadQueue::post(Task task)
{
    if (!task) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void MainThreadQueue::drain()
{
    std::vector<Task> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_tasks.empty()) return;
        tasks.swap(m_tasks);
    }
    // Run outside the lock: a task may post, and other threads must not wait on game code.
    for (Task& task : tasks) task();
}

void MainThreadQueue::clear()
{
    // Destroyed outside the lock: a task's captures may own anything.
    std::vector<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_tasks);
    }
}

std::size_t MainThreadQueue::pendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

}  // namespace engine
