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

// Lets the test's own thread play the engine's thread: it is bound in SetUp, and advance() then
// runs frames on it. The queue is one shared instance, so it is emptied before and after each
// test, and no task reaches the next one.
class MainThreadQueueTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        queue.clear();
        queue.bindCurrentThread();
    }
    void TearDown() override
    {
        // Pending tasks may refer to locals of the test that just ended, so they are dropped here
        // and never run.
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
    // A per-frame update to measure against: posted work has to land ahead of it in the same
    // frame.
    engine::Director::instance().getScheduler().scheduleUpdate(ticker, 0, [&](float) { order.push_back("update"); });
    const std::thread::id engineThread = std::this_thread::get_id();
    std::thread::id ranOn;
    onOtherThread([&] {
        // The tasks hold references to this test's locals; the advance(1) below runs them while
        // those still exist.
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
    // A stopped loop halts the scene, yet the frame must still drain the queue, or work posted
    // meanwhile would wait until the restart.
    engine::Director::instance().stopAnimation();
    onOtherThread([&] { queue.post([&] { ++ran; }); });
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
        // Starts as the wrong answer, so a question that was never asked fails the check.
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
    // Each run posts itself again. A drain that went on until the queue was empty would never
    // return; one that takes only what was there at its start runs it once per frame, giving 1
    // after one frame and 3 after two more.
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
    // One list per poster. Only the drained tasks write to them, and those run on this thread, so
    // the lists need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            // t and i are captured by value because both have moved on by the time the task runs.
            for (int i = 0; i < kPosts; ++i) queue.post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // The engine thread drains while the posters are still at work.
    for (int frame = 0; frame < 50; ++frame) queue.drain();
    for (std::thread& poster : posters) poster.join();
    // With the posters joined nothing more can arrive, so this last drain takes the rest of the
    // 8000 tasks.
    queue.drain();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

}  // namespace
