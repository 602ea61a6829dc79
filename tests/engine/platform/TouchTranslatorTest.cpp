// The window system's mouse and finger events as the game's touches, as both main loops see them.
#include "engine/platform/TouchTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "support/SceneFixture.h"

namespace {

using engine::ScriptedInput;
using engine::TouchTranslator;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e{};
    // The state says SDL_PRESSED for releases too, so in these events the type alone tells an up
    // from a down.
    e.button = {type, 0, 0, which, button, SDL_PRESSED, 1, 0, x, y};
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    // The mask says the left button is held even in the case for moves without a button. To answer
    // "-" there, the translator must go by the down it has seen, not by this mask.
    e.motion = {SDL_MOUSEMOTION, 0, 0, which, SDL_BUTTON_LMASK, x, y, 0, 0};
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    // The fingers share touch device 1 and differ by id alone. As SDL reports them, x and y are
    // fractions of the screen from 0 to 1.
    e.tfinger = {type, 0, 1, id, x, y, 0, 0, 1, 0};
    return e;
}

// Window points halve; finger points span a 100 x 50 screen.
TouchTranslator translator()
{
    // The two conversions scale differently, so a point sent through the wrong one shows in the
    // text: mouse (20, 10) becomes (10, 5), finger (0.5, 0.5) becomes (50, 25).
    return TouchTranslator([](float x, float y) { return engine::Vec2{x / 2, y / 2}; },
                           [](float x, float y) { return engine::Vec2{x * 100, y * 50}; });
}

// "down 0@10,5" per touch made, "-" for an event that makes none.
std::string run(TouchTranslator& t, const std::vector<SDL_Event>& events)
{
    // Indexed by the number of the touch's kind, so the order here must match the order of that
    // enum.
    static const char* const kinds[] = {"down", "move", "up", "back"};
    std::string out;
    for (const SDL_Event& e : events) {
        const auto touch = t.translate(e);
        out += out.empty() ? "" : "; ";
        if (!touch) {
            out += "-";
            continue;
        }
        const engine::TouchPoint& p = touch->touches.at(0);
        out += std::string(kinds[static_cast<int>(touch->kind)]) + " " + std::to_string(p.id) + "@" +
               std::to_string(static_cast<int>(p.location.x)) + "," + std::to_string(static_cast<int>(p.location.y));
    }
    return out;
}

// The numbering case runs like this: id 900 gets 1, id 31 gets 2, lifting 900 frees 1, and id 5
// then takes 1 while 31 still moves as 2. A repeated down keeps its number, so in the last case id
// 8 stays 1 and does not become 3.
TEST(TouchTranslator, MouseAndFingersBecomeNumberedTouches)
{
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        const char* touches;
    } cases[] = {
        {"a left click and drag is finger 0",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 20, 10), mouseMotion(40, 10), mouseButton(SDL_MOUSEBUTTONUP, 40, 20)},
         "down 0@10,5; move 0@20,5; up 0@20,10"},
        {"moves without a button and other buttons make nothing",
         {mouseMotion(4, 4), mouseButton(SDL_MOUSEBUTTONDOWN, 4, 4, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 4, 4)},
         "-; -; -"},
        {"the mouse twins of a touch screen's finger are left out",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 8, 8, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseMotion(9, 9, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
         "down 1@50,25; -; -; up 1@50,25"},
        {"fingers take the lowest free number from 1, and a lifted one's number is free again",
         {finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 31, 0.2f, 0.2f),
          finger(SDL_FINGERUP, 900, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 5, 0.3f, 0.4f),
          finger(SDL_FINGERMOTION, 31, 0.5f, 0.6f)},
         "down 1@10,5; down 2@20,10; up 1@10,5; down 1@30,20; move 2@50,30"},
        {"moves and ups of a finger that is not down make nothing",
         {finger(SDL_FINGERMOTION, 3, 0.1f, 0.1f), finger(SDL_FINGERUP, 3, 0.1f, 0.1f)},
         "-; -"},
        {"a finger down again while down begins again under its number",
         {finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f),
          finger(SDL_FINGERDOWN, 8, 0.6f, 0.2f), finger(SDL_FINGERUP, 8, 0.6f, 0.2f),
          finger(SDL_FINGERDOWN, 4, 0.3f, 0.3f)},
         "down 1@10,5; down 2@90,45; down 1@60,10; up 1@60,10; down 1@30,15"},
    };
    for (const auto& c : cases) {
        // A new translator for each case, because it remembers which fingers are down. The
        // numbering case ends with ids 5 and 31 still held, which would shift the numbers expected
        // next.
        TouchTranslator t = translator();
        EXPECT_EQ(run(t, c.events), c.touches) << c.what;
    }
}

// What reaches the game when an up was lost: the stale touch is cancelled (where the finger now
// is), never ended, so it taps nothing; the new press then begins and ends as any other.
class RecordingDelegate : public engine::TouchDelegate {
public:
    bool touchBegan(engine::Touch* touch) override
    {
        log.push_back("began@" + std::to_string(static_cast<int>(touch->getLocation().x)));
        return true;
    }
    void touchEnded(engine::Touch* touch) override
    {
        log.push_back("ended@" + std::to_string(static_cast<int>(touch->getLocation().x)));
    }
    void touchCancelled(engine::Touch* touch) override
    {
        log.push_back("cancelled@" + std::to_string(static_cast<int>(touch->getLocation().x)));
    }
    std::vector<std::string> log;
};

using TouchTranslatorDispatch = glacis::test::SceneFixture;

// Three events make four calls. For the repeated press translate() returns a single down, as the
// last case above shows; the cancel of the old touch is added between dispatch() and the delegate.
// With x scaled by 100, that second down at 0.6 gives both cancelled@60 and began@60.
TEST_F(TouchTranslatorDispatch, AFingerDownAgainCancelsItsStaleTouchInsteadOfEndingIt)
{
    RecordingDelegate delegate;
    auto& touches = engine::Director::instance().getTouchDispatcher();
    touches.addDelegate(&delegate, 0, true);
    TouchTranslator t = translator();
    for (const SDL_Event& e : {finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 8, 0.6f, 0.2f),
                               finger(SDL_FINGERUP, 8, 0.6f, 0.2f)}) {
        if (auto touch = t.translate(e)) engine::InputScript::dispatch(*touch);
    }
    // The dispatcher is reached through the shared Director and was given the address of a local,
    // so the delegate has to come out before the test returns.
    touches.removeDelegate(&delegate);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"began@10", "cancelled@60", "began@60", "ended@60"}));
}

}  // namespace
