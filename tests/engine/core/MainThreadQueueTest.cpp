// Work posted from other threads runs on the engine's thread at the start of the next frame.
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "support/SceneFixture.h"

namespace {

using engine::MainThreadQueue;

class MainThreadQueueTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        queue.clear();
        // Makes the test's own thread the engine thread, so advance and drain run the tasks here
        // and a full queue has someone to wait for.
        queue.bindCurrentThread();
    }
    void TearDown() override
    {
        // The queue is one shared instance and some tests shrink it to 2 or 4 places, so the
        // default size is put back for whoever uses it next.
        queue.setCapacity(MainThreadQueue::kDefaultCapacity);
        // Tasks left over hold references to the finished test's locals; they are dropped here
        // without being run.
        queue.clear();
        queue.unbind();
        SceneFixture::TearDown();
    }
    // Runs `body` on a thread of its own and waits for it, so the test stays deterministic.
    static void onOtherThread(const std::function<void()>& body) { std::thread(body).join(); }

    MainThreadQueue& queue = MainThreadQueue::instance();
};

TEST_F(MainThreadQueueTest, PostedWorkRunsOnTheEngineThreadBeforeTheFramesTimers)
{
    auto* ticker = engine::Node::create();
    scene->addChild(ticker);
    std::vector<std::string> order;
    engine::Director::instance().getScheduler().scheduleUpdate(ticker, 0, [&](float) { order.push_back("update"); });
    const std::thread::id engineThread = std::this_thread::get_id();
    std::thread::id ranOn;
    onOtherThread([&] {
        queue.post([&] {
            ranOn = std::this_thread::get_id();
            order.push_back("first");
        });
        queue.post([&] { order.push_back("second"); });
    });
    EXPECT_TRUE(order.empty()) << "nothing runs on the posting thread";
    EXPECT_EQ(queue.pendingCount(), 2u);
    advance(1);
    EXPECT_EQ(ranOn, engineThread);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "update"}));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, PostedWorkLandsWhileTheLoopIsStopped)
{
    int ran = 0;
    engine::Director::instance().stopAnimation();
    onOtherThread([&] { queue.post([&] { ++ran; }); });
    // The frame is still driven while the animation is stopped, and the posted task must run in it
    // all the same.
    advance(1);
    engine::Director::instance().startAnimation();
    EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadQueueTest, OnlyTheBoundThreadIsTheEngineThread)
{
    const struct {
        const char* name;
        bool bound;
        bool fromOtherThread;
        bool engineThread;
    } cases[] = {
        {"bound thread", true, false, true},
        {"other thread", true, true, false},
        {"nothing bound yet", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bound) {
            queue.bindCurrentThread();
        } else {
            queue.unbind();
        }
        // Starts out as the wrong answer, so a question that was never asked fails the check too.
        bool answer = !c.engineThread;
        auto ask = [&] { answer = queue.isEngineThread(); };
        if (c.fromOtherThread) {
            onOtherThread(ask);
        } else {
            ask();
        }
        EXPECT_EQ(answer, c.engineThread);
    }
}

TEST_F(MainThreadQueueTest, WorkPostedByATaskWaitsForTheNextFrame)
{
    int reposts = 0;
    // Posts a copy of itself on each run. If a drain also took the tasks posted during it, the
    // first frame would never end. After three frames the count is 3 and a fourth copy is still
    // pending, which TearDown clears.
    std::function<void()> again = [&] {
        ++reposts;
        queue.post(again);
    };
    queue.post(again);
    advance(1);
    EXPECT_EQ(reposts, 1);
    advance(2);
    EXPECT_EQ(reposts, 3);
}

TEST_F(MainThreadQueueTest, ClearDropsPendingWork)
{
    int ran = 0;
    onOtherThread([&] { queue.post([&] { ++ran; }); });
    queue.clear();
    advance(1);
    EXPECT_EQ(ran, 0);
}

TEST_F(MainThreadQueueTest, ConcurrentPostersLoseNothingAndKeepTheirOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPosts = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            // Captures t and i by value, since the task runs after the loop has moved on. The
            // tasks run only on the draining thread, so the seen lists need no lock although four
            // threads post.
            for (int i = 0; i < kPosts; ++i) queue.post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // The engine thread drains while the posters are still at work; a full queue holds them up
    // until it does.
    auto total = [&] {
        std::size_t n = 0;
        for (const auto& s : seen) n += s.size();
        return n;
    };
    while (total() < kThreads * kPosts) queue.drain();
    // Joined only after all 8000 tasks have run: joining first could wait forever on a poster that
    // is itself waiting for room in the queue.
    for (std::thread& poster : posters) poster.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

struct Touches {
    std::vector<std::string> seen;
    MainThreadQueue::Task event(std::string name)
    {
        // The task carries its own copy of the name but only a pointer to this object, so the
        // Touches must outlive the tasks that are run.
        return [this, name = std::move(name)] { seen.push_back(name); };
    }
};

TEST_F(MainThreadQueueTest, AFullQueueMergesOrDropsMovesButKeepsEveryDownAndUp)
{
    queue.setCapacity(4);
    Touches touches;
    onOtherThread([&] {
        queue.post(touches.event("down"));
        // With four places the queue first fills as down, move 0, move 1, move 2. From then on
        // each move replaces the newest one, which ends as move 99999. The up then pushes out move
        // 0 and the second down pushes out move 1, leaving down, move 99999, up, down again.
        for (int i = 0; i < 100000; ++i) {
            queue.post(touches.event("move " + std::to_string(i)), MainThreadQueue::WhenFull::Merge);
        }
        EXPECT_EQ(queue.pendingCount(), 4u) << "a flood of moves stays within the bound";
        // Each pushes out the oldest pending move.
        queue.post(touches.event("up"));
        queue.post(touches.event("down again"));
        // After a down the queue's newest task is no move to merge into: this one is dropped.
        queue.post(touches.event("move dropped"), MainThreadQueue::WhenFull::Merge);
    });
    queue.drain();
    EXPECT_EQ(touches.seen, (std::vector<std::string>{"down", "move 99999", "up", "down again"}))
        << "the newest move is kept in place of the ones before it";
}

TEST_F(MainThreadQueueTest, APosterWaitsForTheDrainWhenOnlyDownsAndUpsFillTheQueue)
{
    queue.setCapacity(2);
    Touches touches;
    constexpr int kEvents = 50;
    std::thread poster([&] {
        // Posted without a WhenFull argument, so a full queue makes the poster wait and loses
        // nothing.
        for (int i = 0; i < kEvents; ++i) queue.post(touches.event(i % 2 ? "up" : "down"));
    });
    // Only drain, called on this thread, appends to seen, so its size can be read here while the
    // poster is still running.
    while (touches.seen.size() < static_cast<std::size_t>(kEvents)) {
        EXPECT_LE(queue.pendingCount(), 2u);
        queue.drain();
    }
    poster.join();
    for (int i = 0; i < kEvents; ++i) EXPECT_EQ(touches.seen[i], i % 2 ? "up" : "down");

    // With no engine thread to drain it, a full queue drops instead of holding the poster forever.
    queue.unbind();
    onOtherThread([&] {
        for (int i = 0; i < 5; ++i) queue.post(touches.event("unrun"));
    });
    // The capacity is still 2 from above, so two of the five posts are held and three are dropped.
    EXPECT_EQ(queue.pendingCount(), 2u);
}

}  // namespace
