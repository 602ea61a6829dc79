/*
 * Runs the real application headless inside a test. SetUp() cleans the process and connects a
 * view, a renderer, silent audio and a recording host; launch() then starts the delegate, and
 * quit() must come before another launch. Game time passes only in advance(), so the input helpers
 * run their own frames after feeding the director's dispatchers. The director, the audio engine
 * and the stores are shared by the whole process, which is why it is reset at both ends of a test.
 */
#include "support/GameFixture.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProcessState.h"

namespace glacis::test {

namespace {
// The desktop's mouse is finger 0.
constexpr int kFinger = 0;
}  // namespace

void GameFixture::SetUp()
{
    // Must come first, since a reset removes the host bridge and save folder installed below.
    resetProcessState();
    resources = GLACIS_RESOURCES;
    view.setFrameSize({800, 480});
    auto& director = engine::Director::instance();
    // The view, the renderer and the host are members handed over by address, so they are valid
    // only as long as this fixture.
    director.setOpenGLView(&view);
    director.setRenderer(&renderer);
    engine::AudioEngine::instance().useSilentBackend();
    engine::SettingsStore::instance().setDirectory(saveFolder.path().string());
    TD_HostBridge::install(&host);
}

void GameFixture::TearDown()
{
    // Before the reset, so that the exit event still finds the host installed. Harmless after a
    // test's own quit(), as no application is held then.
    quit();
    resetProcessState();
}

void GameFixture::launch(std::unique_ptr<TD_AppDelegate> delegate)
{
    ASSERT_TRUE(std::filesystem::is_directory(resources)) << resources << ": build glacis_content first";
    ASSERT_EQ(application, nullptr) << "quit() before launching again";
    engine::FileUtils::instance().setResourceRoot(resources);
    engine::MainThreadQueue::instance().bindCurrentThread();
    // A null delegate means the plain TD_AppDelegate.
    application = delegate ? std::move(delegate) : std::make_unique<TD_AppDelegate>();
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    advance();
}

void GameFixture::quit()
{
    // The application goes first, so its exit event is sent before the director is emptied.
    application.reset();
    engine::Director::instance().purge();
}

void GameFixture::advance(int frames)
{
    auto& director = engine::Director::instance();
    for (int i = 0; i < frames; ++i) {
        director.mainLoop(kFrame);
        engine::AudioEngine::instance().update(kFrame);
        director.drawScene();
    }
}

void GameFixture::advanceSeconds(float seconds)
{
    // Rounded, because the float quotient can fall just short of a whole number: 0.5 s must give
    // 30 frames, not 29.
    advance(static_cast<int>(std::lround(seconds / kFrame)));
}

void GameFixture::tap(engine::Vec2 point, int settle)
{
    auto& touches = engine::Director::instance().getTouchDispatcher();
    touches.touchBegan(kFinger, point);
    // A frame between down and up, so the press is seen before its release. A default tap thus
    // takes 1 + 30 frames.
    advance();
    touches.touchEnded(kFinger, point);
    advance(settle);
}

void GameFixture::tap(const engine::Node* node, int settle)
{
    ASSERT_NE(node, nullptr) << "nothing to tap";
    tap(onScreen(node), settle);
}

void GameFixture::drag(engine::Vec2 from, engine::Vec2 to, int steps)
{
    auto& touches = engine::Director::instance().getTouchDispatcher();
    touches.touchBegan(kFinger, from);
    for (int step = 1; step <= steps; ++step) {
        advance();
        // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last move already lies on the end point.
        // With 0 steps the loop, and with it the division, is skipped.
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        touches.touchMoved(kFinger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    touches.touchEnded(kFinger, to);
    advance();
}

void GameFixture::back(int settle)
{
    engine::Director::instance().getKeypadDispatcher().dispatchBack();
    advance(settle);
}

engine::Node* GameFixture::runningScene()
{
    return engine::Director::instance().getRunningScene();
}

engine::Vec2 GameFixture::onScreen(const engine::Node* node)
{
    if (!node) {
        // ASSERT works only in functions returning void, so the failure is recorded here and the
        // origin returned.
        ADD_FAILURE() << "no node to find on screen";
        return {};
    }
    const engine::Node* parent = node->getParent();
    // A node's position is given in its parent's space, so the parent converts it; without a
    // parent it is used as it stands.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace glacis::test
