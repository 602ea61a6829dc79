// The exported entries against a launched game: at once on the engine's thread, at the start of
// the next frame when they arrive on another one.
#include "JniEntries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HeadlessRun.h"
#include "battlefield/TD_GameMain.h"
#include "data/TD_HostBridge.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

namespace {

using glacis::test::RecordingHost;

// Joins before returning, so the body has finished and may capture the caller's locals by
// reference. The calling thread waits meanwhile and runs no frame, which means whatever the body
// queued is still pending when this returns.
void onOtherThread(const std::function<void()>& body)
{
    std::thread(body).join();
}

// A stage in play on an empty resource folder, so that the pause toggle has something to act on.
class JniEntriesTest : public glacis::test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The resource folder is chosen before the launch that uses it. The save folder serves as
        // both, and a failed launch ends SetUp here, before the getters below are used.
        useResources(saveFolder.path().string());
        ASSERT_NO_FATAL_FAILURE(launch());
        getLayerManage()->showLayer(2, false);
        getGameMain()->startUpdate();
    }
    static bool paused() { return getGameMain()->getGameMenu()->isPaused(); }
    static bool soundOn() { return getMain()->isSoundOn(); }
};

// A call paired with a probe of the game state. The probe is read both before and after the call,
// so it must be false until the entry has acted.
struct EntryCase {
    const char* name;
    std::function<void()> entry;
    std::function<bool()> tookEffect;
};

TEST_F(JniEntriesTest, EntriesActAtOnceOnTheEngineThreadAndAtTheNextFrameFromAnother)
{
    // The order matters: each pair undoes itself, so a case finds its probe false only because the
    // one before left the opposite state. The last case leaves the game running with sound on,
    // which is where the first began, so the list can be walked a second time.
    const EntryCase cases[] = {
        {"pause", [] { Java_com_android_Glacis_Glacis_nativePauseGame(nullptr, nullptr); }, paused},
        {"resume after pause", [] { Java_com_android_Glacis_Glacis_nativeResumeGame(nullptr, nullptr); },
         [] { return !paused(); }},
        {"sound off", [] { Java_com_android_Glacis_Glacis_nativeIsOpenSound(nullptr, nullptr, JNI_FALSE); },
         [] { return !soundOn(); }},
        {"sound on again", [] { Java_com_android_Glacis_Glacis_nativeIsOpenSound(nullptr, nullptr, JNI_TRUE); },
         soundOn},
    };
    for (bool fromOtherThread : {false, true}) {
        for (const EntryCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fromOtherThread ? " from another thread" : " on the engine thread"));
            ASSERT_FALSE(c.tookEffect()) << "each case starts from the state the previous one left";
            if (fromOtherThread) {
                // The thread has been joined by now, so a probe that is still false shows the call
                // was queued and not merely slow. The single frame that follows must then be
                // enough to run it.
                onOtherThread(c.entry);
                EXPECT_FALSE(c.tookEffect()) << "game state is not touched off the engine thread";
                advance();
            } else {
                c.entry();
            }
            EXPECT_TRUE(c.tookEffect());
        }
    }
}

TEST_F(JniEntriesTest, PauseFromAnotherThreadWhilePausedChangesNothing)
{
    Java_com_android_Glacis_Glacis_nativePauseGame(nullptr, nullptr);
    ASSERT_TRUE(paused());
    // If this entry toggled the pause, the queued second call would resume the game on the next
    // frame. Both the menu's flag and the stage's own must still say paused.
    onOtherThread([] { Java_com_android_Glacis_Glacis_nativePauseGame(nullptr, nullptr); });
    advance();
    EXPECT_TRUE(paused());
    EXPECT_TRUE(getGameMain()->isPaused());
}

TEST_F(JniEntriesTest, AThreadFloodingTheTouchEntryIsBoundedLoggedOnceAndLosesNoDownOrUp)
{
    // Keeps only downs and ups, in order. The up carries its x so that the test can tell whose
    // coordinates arrived.
    struct Finger : engine::TouchDelegate {
        std::vector<std::string> seen;
        bool touchBegan(engine::Touch*) override
        {
            seen.push_back("down");
            return true;
        }
        void touchEnded(engine::Touch* touch) override
        {
            seen.push_back("up at " + std::to_string(static_cast<int>(touch->getLocation().x)));
        }
    } finger;
    auto& touches = engine::Director::instance().getTouchDispatcher();
    touches.addDelegate(&finger, -1000, true);
    glacis::test::LogCapture log;
    // The engine thread waits in the join during the whole flood, so nothing drains the queue
    // between the 200002 calls. The up comes at x 710 while the moves stay at 700, so "up at 710"
    // can only come from the last call.
    onOtherThread([] {
        Java_com_android_Glacis_Glacis_nativeTouch(nullptr, nullptr, 0, 700, 400);
        for (int i = 0; i < 200000; ++i) Java_com_android_Glacis_Glacis_nativeTouch(nullptr, nullptr, 1, 700, 400);
        Java_com_android_Glacis_Glacis_nativeTouch(nullptr, nullptr, 2, 710, 400);
    });
    // Has to be read before advance(), since the frame empties the queue and would hide an
    // overgrown one.
    EXPECT_LE(engine::MainThreadQueue::instance().pendingCount(), engine::MainThreadQueue::kDefaultCapacity);
    advance();
    // The delegate lives on this test's stack while the dispatcher belongs to the director's
    // single instance, so it must be taken out before the test returns.
    touches.removeDelegate(&finger);
    EXPECT_EQ(finger.seen, (std::vector<std::string>{"down", "up at 710"}));
    EXPECT_LE(log.count("from another thread"), 1) << "not a line per call";
}

TEST(HeadlessRunTest, RunsTheGameAndRefusesBadOrOverlappingRequests)
{
    glacis::test::TempFolder resources;
    glacis::test::TempFolder save;
    RecordingHost host;
    // Neither of the results used here, so the check further down also fails if onQuery was never
    // called and no nested run was tried.
    int nested = -1;
    host.onQuery = [&] {
        // The same values as the outer request that succeeds, so only the overlap can be the
        // reason for refusing it.
        HeadlessRequest again{5, resources.path().string(), save.path().string()};
        nested = HeadlessRun::run(again, host);
    };
    // A zero count, a negative count and an empty resource folder. All three give 2, the code for
    // a refused request, as opposed to 1 for a launch that fails and 0 for a completed run.
    const HeadlessRequest refused[] = {
        {0, resources.path().string(), ""},
        {-3, resources.path().string(), ""},
        {5, "", save.path().string()},
    };
    for (const HeadlessRequest& request : refused) EXPECT_EQ(HeadlessRun::run(request, host), 2);
    EXPECT_TRUE(host.events.empty()) << "a refused request launches nothing";

    EXPECT_EQ(HeadlessRun::run({5, resources.path().string(), save.path().string()}, host), 0);
    EXPECT_EQ(nested, 2) << "a run inside a run is refused";
    // The whole list is compared, so the nested attempt must not have added a second loadGame or
    // level event.
    EXPECT_EQ(host.events, (std::vector<std::pair<std::string, std::string>>{{"loadGame", ""}, {"level", "1_1"}}));
    EXPECT_EQ(TD_HostBridge::get(), nullptr) << "the bridge goes with the run";
    EXPECT_FALSE(engine::MainThreadQueue::instance().isEngineThread());
}

TEST(HeadlessRunTest, AMissingResourceFolderOrAnUnknownStageFailsTheLaunchWithOneLine)
{
    glacis::test::TempFolder save;
    RecordingHost host;
    struct Case {
        std::string resources;
        int chapter, stage;
        const char* named;
    };
    const std::string missing = save.file("no-such-folder");
    const std::string notAFolder = save.file("settings.txt");
    save.write("settings.txt", "not a folder");
    const Case cases[] = {
        {missing, 0, 0, "no-such-folder"},
        {notAFolder, 1, 1, "settings.txt"},
        // Past the chapter's last stage: no stage, not the next chapter's first.
        {GLACIS_RESOURCES, 1, 13, "1_13"},
        {GLACIS_RESOURCES, 3, 50, "3_50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // A fresh capture for each case, so that the count of exactly one line covers this run
        // alone.
        glacis::test::LogCapture log;
        HeadlessRequest request{30, c.resources, save.path().string()};
        request.chapter = c.chapter;
        request.stage = c.stage;
        EXPECT_EQ(HeadlessRun::run(request, host), 1);
        EXPECT_EQ(log.count(c.named), 1) << "one line names what is wrong";
    }
}

}  // namespace
