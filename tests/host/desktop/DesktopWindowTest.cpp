// The desktop window on SDL's dummy video driver: the picture keeps the design's shape with bars,
// and mouse, touch-screen and key events reach the game where the picture shows them.
#include "engine/platform/DesktopLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"

namespace {

using engine::ScriptedInput;

// The least an application needs for these tests: a design size of 800x480, against which window
// points are converted, and an empty scene to run.
class EmptyApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        auto& director = engine::Director::instance();
        director.getOpenGLView()->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
        director.runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Events are pushed into SDL's queue before the loop starts, and the single frame of runWindow
// picks them all up. What the game would receive collects in inputs and keys, in order of arrival.
class DesktopWindowTest : public ::testing::Test {
protected:
    // Held for the whole test, since the queue must exist before the first push. SDL counts the
    // inits of a subsystem, so an init and quit inside the loop does not close it.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override
    {
        // The director is a singleton, so without this the scene of one test would still be there
        // in the next.
        engine::Director::instance().purge();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Takes window pixels. SDL keeps motion and button data in different members of one union, so
    // the type decides which fields are filled. A value other than 0 in which lets a test pose as
    // the mouse SDL makes up for a touch screen.
    static void pushMouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1 with y downward, not as
    // pixels.
    static void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    static void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }

    // One windowed frame with the events pushed so far.
    void runWindow(int width, int height)
    {
        engine::RunOptions options;
        options.frames = 1;
        options.silent = true;
        options.windowWidth = width;
        options.windowHeight = height;
        // Appends to what is there, so a test that runs several windows has to clear inputs
        // between them.
        options.onInput = [this](const ScriptedInput& input) { inputs.push_back(input); };
        options.onKey = [this](char key) { keys += key; };
        EmptyApplication application;
        // A failed assertion here leaves only this helper. The calling test goes on, and its own
        // size checks stop it before it indexes an empty list.
        ASSERT_EQ(engine::DesktopLoop().run(application, options), 0);
    }

    std::vector<ScriptedInput> inputs;
    std::string keys;
};

TEST_F(DesktopWindowTest, TheMouseLandsOnTheDesignPointDrawnUnderIt)
{
    struct WindowCase {
        int width, height;
        int x, y;  // window pixel
        float designX, designY;
    };
    // Window y grows downward and design y upward, so the top edge of the picture is 480. At
    // 1000x480 the scale is 1 and the left bar 100 wide: pixel 50 gives 50 - 100 = -50, a point in
    // the bar that is passed on and not clamped. At 1600x960 the scale is 2, so 800 becomes 400.
    const WindowCase cases[] = {
        {800, 480, 400, 240, 400, 240},
        // Wider than the design: bars of 100 pixels left and right.
        {1000, 480, 500, 240, 400, 240},
        {1000, 480, 100, 0, 0, 480},
        {1000, 480, 50, 480, -50, 0},
        // Taller: bars of 60 pixels above and below.
        {800, 600, 400, 60, 400, 480},
        {800, 600, 200, 540, 200, 0},
        // Twice the design size: the design is scaled, no bars.
        {1600, 960, 800, 480, 400, 240},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        inputs.clear();
        pushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        pushMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        runWindow(c.width, c.height);
        ASSERT_EQ(inputs.size(), 2u);
        EXPECT_EQ(inputs[0].kind, ScriptedInput::Kind::Down);
        EXPECT_EQ(inputs[1].kind, ScriptedInput::Kind::Up);
        ASSERT_EQ(inputs[0].touches.size(), 1u);
        // The mouse is finger 0. Touch-screen fingers count from 1, so the two cannot be confused.
        EXPECT_EQ(inputs[0].touches[0].id, 0);
        EXPECT_NEAR(inputs[0].touches[0].location.x, c.designX, 0.01);
        EXPECT_NEAR(inputs[0].touches[0].location.y, c.designY, 0.01);
        EXPECT_EQ(inputs[0].frame, 0u);
    }
}

TEST_F(DesktopWindowTest, OnlyADraggedMouseMovesAFinger)
{
    pushMouse(SDL_MOUSEMOTION, 10, 10);
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    pushMouse(SDL_MOUSEMOTION, 120, 100);
    pushMouse(SDL_MOUSEBUTTONUP, 120, 100);
    pushMouse(SDL_MOUSEMOTION, 300, 300);
    runWindow(800, 480);
    // Five events go in and three come out: the motions before the press and after the release
    // belong to no finger and are dropped.
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[1].kind, ScriptedInput::Kind::Move);
    EXPECT_FLOAT_EQ(inputs[1].touches[0].location.x, 120);
}

TEST_F(DesktopWindowTest, TouchScreenFingersGetTheirOwnNumbers)
{
    // The mouse events a touch screen sends for its first finger are not a second finger.
    pushMouse(SDL_MOUSEBUTTONDOWN, 500, 240, SDL_TOUCH_MOUSEID);
    // SDL's ids are arbitrary, and the game gets the lowest free number instead. 71 becomes 1 and
    // 99 becomes 2; once 71 is lifted, finger 5 takes over 1 while 99 still holds 2.
    pushFinger(SDL_FINGERDOWN, 71, 0.5f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 99, 0.1f, 0.5f);
    pushFinger(SDL_FINGERMOTION, 71, 0.6f, 0.5f);
    pushFinger(SDL_FINGERUP, 71, 0.6f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.0f);
    pushFinger(SDL_FINGERUP, 12345, 0.5f, 0.0f);  // never went down
    runWindow(1000, 480);
    struct Expected {
        ScriptedInput::Kind kind;
        int finger;
        float x, y;
    };
    // The window is 1000 wide with bars of 100, so 0.5 is pixel 500 and design x 400, and 0.1
    // falls on the picture's left edge. Of the seven events pushed, the made-up mouse press and
    // the lift of an unknown finger leave no trace.
    const Expected expected[] = {
        {ScriptedInput::Kind::Down, 1, 400, 240},
        {ScriptedInput::Kind::Down, 2, 0, 240},
        {ScriptedInput::Kind::Move, 1, 500, 240},
        {ScriptedInput::Kind::Up, 1, 500, 240},
        // The lifted finger's number is free again.
        {ScriptedInput::Kind::Down, 1, 400, 480},
    };
    ASSERT_EQ(inputs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(inputs[i].kind, expected[i].kind);
        ASSERT_EQ(inputs[i].touches.size(), 1u);
        EXPECT_EQ(inputs[i].touches[0].id, expected[i].finger);
        EXPECT_NEAR(inputs[i].touches[0].location.x, expected[i].x, 0.01);
        EXPECT_NEAR(inputs[i].touches[0].location.y, expected[i].y, 0.01);
    }
}

TEST_F(DesktopWindowTest, KeysGoToTheBackKeyOrToTheHostsShortcuts)
{
    pushKey(SDLK_SPACE);
    // Shift is let through and the key still arrives as a small f, because the key code is
    // reported and not the typed character. Ctrl and Alt combinations are held back.
    pushKey(SDLK_f, KMOD_LSHIFT);
    pushKey(SDLK_f, KMOD_LCTRL);
    pushKey(SDLK_q, KMOD_LALT);
    pushKey(SDLK_SPACE, KMOD_NONE, 1);  // held down: no second press
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_BACKSPACE);
    // SDL's codes for function keys lie far outside the range of a char, so merely cutting this
    // one down would report a key that nobody pressed.
    pushKey(SDLK_F5);
    runWindow(800, 480);
    EXPECT_EQ(keys, " f");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].kind, ScriptedInput::Kind::Back);
    EXPECT_EQ(inputs[1].kind, ScriptedInput::Kind::Back);
}

TEST_F(DesktopWindowTest, ScriptedInputIsReportedAsTheWindowsIs)
{
    std::string error;
    // Two fingers go down together in frame 0, the second one named 1 before its @, and a back
    // press follows in the same frame. No SDL event is pushed, so both reports can only come from
    // the script.
    auto script = engine::InputScript::parse("0:down:10,20&1@30,40; 0:back", error);
    ASSERT_TRUE(script) << error;
    engine::RunOptions options;
    options.headless = true;
    options.frames = 2;
    options.input = *script;
    options.onInput = [this](const ScriptedInput& input) { inputs.push_back(input); };
    EmptyApplication application;
    ASSERT_EQ(engine::DesktopLoop().run(application, options), 0);
    ASSERT_EQ(inputs.size(), 2u);
    ASSERT_EQ(inputs[0].touches.size(), 2u);
    EXPECT_EQ(inputs[0].touches[1].id, 1);
    EXPECT_EQ(inputs[1].kind, ScriptedInput::Kind::Back);
}

}  // namespace
