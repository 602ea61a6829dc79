/*
 * Runs the frame loop and decides which scene is shown. Pushing, replacing and popping edit the
 * retained stack at once but only record the new top in m_nextScene; mainLoop() makes the switch
 * through setNextScene(), before and after the scheduler's update. m_runningScene holds no
 * reference of its own: the one that keeps it alive belongs to the stack or, once it has left, to
 * m_pendingRelease.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Draws nothing: it only has every texture it is handed decoded.
class PictureDecoding : public Renderer {
public:
    void beginFrame(Color4B) override {}
    void drawQuad(Texture2D* texture, BlendMode, const Vertex (&)[4]) override
    {
        if (texture && texture != m_last) texture->getSurface();
        m_last = texture;
    }
    void endFrame() override {}

private:
    Texture2D* m_last = nullptr;
};

}  // namespace

Director& Director::instance()
{
    static Director director;
    return director;
}

Director::Director()
    : m_touchDispatcher(std::make_unique<TouchDispatcher>()), m_keypadDispatcher(std::make_unique<KeypadDispatcher>())
{
    // The scheduler drives the action manager through this callback, which is why mainLoop() does
    // not update actions itself.
    m_scheduler.setActionStep([this](float dt) { m_actionManager.update(dt); });
}

Director::~Director()
{
    purge();
}

void Director::runWithScene(Scene* scene)
{
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene)
{
    if (!scene) return;
    scene->retain();
    m_sceneStack.push_back(scene);
    m_nextScene = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    // Retained before the old scene is released: if both are the same object, its count must not
    // reach zero in between.
    scene->retain();
    Scene* replaced = m_sceneStack.back();
    m_sceneStack.back() = scene;
    m_nextScene = scene;
    // The replaced scene stays alive until the switch if it is the one being shown.
    if (replaced != m_runningScene)
        replaced->release();
    else
        m_pendingRelease.push_back(replaced);
}

void Director::popScene()
{
    if (m_sceneStack.empty()) return;
    Scene* popped = m_sceneStack.back();
    m_sceneStack.pop_back();
    if (popped != m_runningScene)
        popped->release();
    else
        m_pendingRelease.push_back(popped);
    // A scene pushed in this frame and popped again is gone: it must not be shown next.
    m_nextScene = m_sceneStack.empty() ? nullptr : m_sceneStack.back();
    if (m_sceneStack.empty()) end();
}

void Director::setNextScene()
{
    Scene* next = m_nextScene;
    // Cleared before the callbacks, so a scene change asked for from onEnter() is kept for the
    // next switch instead of being wiped.
    m_nextScene = nullptr;
    // If A is running and B is pushed and popped within one frame, next is A again, so neither
    // onExit() nor onEnter() is called.
    if (next != m_runningScene) {
        if (m_runningScene) {
            m_runningScene->onExit();
            // A scene that left the stack is cleaned up: its actions and timers end with it.
            if (std::find(m_sceneStack.begin(), m_sceneStack.end(), m_runningScene) == m_sceneStack.end()) {
                m_runningScene->cleanup();
            }
        }
        m_runningScene = next;
        if (m_runningScene) {
            m_runningScene->onEnter();
            m_runningScene->onEnterTransitionDidFinish();
        }
    }
    // Scenes that left the stack may be destroyed only now, because onExit() and cleanup() above
    // still used the outgoing one.
    std::vector<Scene*> releasing;
    releasing.swap(m_pendingRelease);
    for (Scene* scene : releasing) scene->release();
}

void Director::setFrameSize(Size frameSize)
{
    m_view.frameSize = frameSize;
}

void Director::setDesignResolution(Size designSize, ResolutionPolicy policy)
{
    m_view.designSize = designSize;
    m_view.policy = policy;
}

void Director::mainLoop(float dt)
{
    // Work from other threads lands before anything of the frame, also while the loop is stopped.
    MainThreadQueue::instance().drain();
    if (m_nextScene) setNextScene();
    if (m_animating) {
        m_scheduler.update(dt);
        // A switch asked for by a timer or an action happens here, so a drawScene() after this
        // call already shows the new scene.
        if (m_nextScene) setNextScene();
        ++m_frames;
    }
    AutoreleasePool::instance().drain();
}

void Director::drawScene()
{
    if (!m_renderer) return;
    m_renderer->beginFrame(Color4B{0, 0, 0, 255});
    if (m_runningScene) m_runningScene->visit(*m_renderer, AffineTransform::identity());
    m_renderer->endFrame();
}

void Director::decodeScenePictures()
{
    Scene* scene = m_nextScene ? m_nextScene : m_runningScene;
    if (!scene) return;
    PictureDecoding decoding;
    scene->visit(decoding, AffineTransform::identity());
}

void Director::purge()
{
    // The running scene exits while the stack or m_pendingRelease still holds it; releasing those
    // first could leave m_runningScene dangling.
    if (m_runningScene) {
        m_runningScene->onExit();
        m_runningScene->cleanup();
        m_runningScene = nullptr;
    }
    m_nextScene = nullptr;
    std::vector<Scene*> stack;
    stack.swap(m_sceneStack);
    for (Scene* scene : stack) scene->release();
    std::vector<Scene*> releasing;
    releasing.swap(m_pendingRelease);
    for (Scene* scene : releasing) scene->release();
    m_actionManager.removeAllActions();
    // Drained after the scenes and actions are gone, so whatever they autoreleased while being
    // torn down is released too.
    AutoreleasePool::instance().drain();
    m_scheduler.setTimeScale(1.0f);
    m_scheduler.setStepsPerFrame(1);
    m_animating = true;
    m_ending = false;
    m_frames = 0;
}

}  // namespace engine
