#pragma once
// Work handed to the engine's thread by other threads (a host's entry points arriving on its own
// threads). The director runs what is pending first thing in every frame, in the order posted;
// nothing else in the engine is locked, so game state is only ever touched on that thread.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    static MainThreadQueue& instance();

    // The thread that runs the frames; whoever launches the engine binds it. Until then no thread
    // counts as the engine's, so a caller that tests it before acting posts everything.
    void bindCurrentThread();
    void unbind();
    bool isEngineThread() const;

    // Safe from any thread.
    void post(Task task);
    // Runs every task posted before the call, on the calling thread; tasks they post wait for the
    // next drain, so a task that re-posts itself cannot stall a frame.
    void drain();
    // Drops what is pending (a run ended, nothing is left for the tasks to act on).
    void clear();
    std::size_t pendingCount() const;

private:
    MainThreadQueue() = default;

    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
    std::atomic<std::thread::id> m_engineThread{};
};

}  // namespace engine
