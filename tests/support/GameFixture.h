#pragma once
// The game launched for real, headless, on a save folder of its own: the app delegate's launch,
// frames of exactly 1/60 s, and input through the director's touch and key dispatchers, the
// ones the desktop loop and injected input scripts feed. Every test starts from a clean process
// (resetProcessState) and leaves one behind.
//
//   class StageTest : public glacis::test::GameFixture {
//       void SetUp() override { GameFixture::SetUp(); launch(); }
//   };
//   TEST_F(StageTest, StartLeavesTheTitle) {
//       tap(find("startButton"));
//       EXPECT_EQ(host.count("gameStep", "startGame"), 1);
//   }
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/GLView.h"
#include "engine/render/HeadlessRenderer.h"
#include "shell/TD_AppDelegate.h"
#include "support/FindNode.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

namespace glacis::test {

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // What a press animation and the page it leads to need before the next touch.
    static constexpr int kSettleFrames = 30;

    // A clean process with the host installed; nothing is launched yet.
    void SetUp() override;
    // Ends a running game (its exit event reaches the host) and cleans the process.
    void TearDown() override;

    // The resource folder of the next launch; the generated resources unless a test names one.
    void useResources(const std::string& folder) { resources = folder; }
    // The view's frame before launch (the window's size on the desktop); 800 x 480 unless set.
    void useFrameSize(engine::Size size) { view.setFrameSize(size); }
    // Launches through the app delegate (or `delegate`, a platform of the test's choosing) on
    // this thread, then runs one frame.
    void launch(std::unique_ptr<TD_AppDelegate> delegate = nullptr);
    // Application end: the context goes (and sends its exit event), the director empties.
    void quit();

    // Whole frames as the desktop loop runs them: the frame, the audio, the drawing.
    void advance(int frames = 1);
    void advanceSeconds(float seconds);

    // Touches at design coordinates with the desktop's one finger: down, one frame, up, then
    // `settle` frames.
    void tap(engine::Vec2 point, int settle = kSettleFrames);
    // Taps where the node's anchor lies on screen; a missing node fails the test.
    void tap(const engine::Node* node, int settle = kSettleFrames);
    // Down at `from`, `steps` moves evenly to `to` with a frame before each, up at `to`, one frame.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 1);
    // The device back key, then `settle` frames.
    void back(int settle = kSettleFrames);

    // The first node of that name in the running scene.
    template <class T = engine::Node>
    T* find(const std::string& name) const
    {
        return findNode<T>(runningScene(), name);
    }
    static engine::Node* runningScene();
    // Where a node's anchor lies on screen; a missing node fails the test.
    static engine::Vec2 onScreen(const engine::Node* node);

    TempFolder saveFolder;
    RecordingHost host;
    std::unique_ptr<TD_AppDelegate> application;

private:
    std::string resources;
    engine::GLView view{{800, 480}};
    engine::HeadlessRenderer renderer;
};

}  // namespace glacis::test
