#pragma once
// The director owns the scene stack, the scheduler, the action manager and the input dispatch,
// and runs one frame at a time. Scene changes asked for during a frame take effect at the start
// of the next one.
#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/core/ResolutionPolicy.h"
#include "engine/core/Scheduler.h"

namespace engine {

class GLView;
class Renderer;
class Scene;
class TouchDispatcher;
class KeypadDispatcher;

class Director {
public:
    static Director& instance();
    ~Director();

    // Scene stack.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Popping the last scene ends the director; the scene on screen stays there until purge().
    void popScene();
    // The scene being shown (the top of the stack once the frame started).
    Scene* getRunningScene() const { return m_runningScene; }
    std::size_t getSceneCount() const { return m_sceneStack.size(); }

    // Screen geometry. The view is the platform's; the director does not own it.
    void setOpenGLView(GLView* view) { m_glView = view; }
    GLView* getOpenGLView() const { return m_glView; }
    void setFrameSize(Size frameSize);
    void setDesignResolution(Size designSize, ResolutionPolicy policy);
    const ViewGeometry& getViewGeometry() const { return m_view; }
    Size getWinSize() const { return m_view.designSize; }
    Size getVisibleSize() const { return m_view.visibleSize(); }
    Vec2 getVisibleOrigin() const { return m_view.visibleOrigin(); }

    // Frame loop.
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Asks the main loop to finish; the scene stack is torn down by purge().
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }

    // One frame: pending scene change, the scheduler's update with dt (its steps of actions, updates,
    // timers), autorelease drain.
    void mainLoop(float dt);
    // Draws the running scene into the renderer (also used for screenshots).
    void drawScene();
    // Decodes the pictures that the scene about to run (else the running one) draws, so that its
    // first frame need not wait for them; for a launch on another thread while the window opens.
    void decodeScenePictures();
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    unsigned long long getFrameCount() const { return m_frames; }

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return *m_touchDispatcher; }
    KeypadDispatcher& getKeypadDispatcher() { return *m_keypadDispatcher; }

    // Removes every scene, timer and action; the director can then run a new scene stack (tests).
    void purge();

private:
    Director();
    void setNextScene();

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeypadDispatcher> m_keypadDispatcher;
    std::vector<Scene*> m_sceneStack;  // retained
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    std::vector<Scene*> m_pendingRelease;  // left the stack while still shown
    ViewGeometry m_view;
    GLView* m_glView = nullptr;
    Renderer* m_renderer = nullptr;
    double m_animationInterval = 1.0 / 60.0;
    unsigned long long m_frames = 0;
    bool m_animating = true;
    bool m_ending = false;
};

}  // namespace engine
