#pragma once
// Work handed to the engine's thread by other threads (a host's entry points arriving on its own
// threads). The director runs what is pending first thing in every frame, in the order posted;
// nothing else in the engine is locked, so game state is only ever touched on that thread.
//
// The queue is bounded, since a host thread may post far faster than frames drain it. Once it is
// full, a task posted as `Merge` (an update that a later one of its kind supersedes, such as a
// finger's move) replaces the newest pending task when that is a `Merge` one too and is dropped
// otherwise; a `Keep` task (a finger going down or up, a pause) first pushes out the oldest
// pending `Merge` task and, when there is none, waits on its thread for the engine's next drain.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;
    enum class WhenFull { Keep, Merge };
    static constexpr std::size_t kDefaultCapacity = 1024;

    static MainThreadQueue& instance();

    // The thread that runs the frames; whoever launches the engine binds it. Until then no thread
    // counts as the engine's, so a caller that tests it before acting posts everything.
    void bindCurrentThread();
    void unbind();
    bool isEngineThread() const;

    // Safe from any thread. A `Keep` task waits for room only while another thread is bound to
    // drain the queue; with none (no run in progress) it is dropped when the queue is full, as
    // nothing would run it before the next run clears the queue anyway.
    void post(Task task, WhenFull whenFull = WhenFull::Keep);
    // Runs every task posted before the call, on the calling thread; tasks they post wait for the
    // next drain, so a task that re-posts itself cannot stall a frame.
    void drain();
    // Drops what is pending (a run ended, nothing is left for the tasks to act on).
    void clear();
    std::size_t pendingCount() const;
    // At least 1; kDefaultCapacity until changed.
    void setCapacity(std::size_t capacity);

private:
    struct Pending {
        Task task;
        WhenFull whenFull;
    };

    MainThreadQueue() = default;
    // Under the lock: whether `task` is to be appended, once there is room for it; what the queue
    // lets go of (a task merged over, pushed out or dropped) is moved into `released`.
    bool makeRoom(std::unique_lock<std::mutex>& lock, Task& task, WhenFull whenFull, Task& released);
    bool canWaitForDrain() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    std::vector<Pending> m_tasks;
    std::size_t m_capacity = kDefaultCapacity;
    // The first time the queue is full in a run is logged, not every post after it.
    bool m_reportedFull = false;
    std::atomic<std::thread::id> m_engineThread{};
};

}  // namespace engine
