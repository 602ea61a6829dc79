// Scripted input: the text form of touches with one or several fingers and the back key, and
// its delivery through the director's dispatchers on the frames it names.
#include "engine/platform/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "support/SceneFixture.h"

namespace {

using engine::InputScript;
using engine::ScriptedInput;

// "frame kind id@x,y id@x,y" per event, for comparing parses at a glance.
std::string describe(const InputScript& script)
{
    std::string text;
    for (const ScriptedInput& event : script.events()) {
        // Indexed by the numeric value of the event's kind, so these words must stand in the same
        // order as the enumerators; a kind beyond the fourth would read past the array.
        static const char* const kinds[] = {"down", "move", "up", "back"};
        text += (text.empty() ? "" : "; ") + std::to_string(event.frame) + " " + kinds[static_cast<int>(event.kind)];
        for (const engine::TouchPoint& touch : event.touches) {
            // The casts drop any fraction, so 1.5 would print as 1. Cases compared through this
            // text need whole coordinates.
            text += " " + std::to_string(touch.id) + "@" + std::to_string(static_cast<int>(touch.location.x)) + "," +
                    std::to_string(static_cast<int>(touch.location.y));
        }
    }
    return text;
}

TEST(InputScriptTest, ParsesOneOrSeveralFingersPerEvent)
{
    struct ParseCase {
        const char* text;
        const char* expected;
    };
    // A tap becomes two events, down on its frame and up on the next: "5:tap:1,2" gives frames 5
    // and 6. Events come out ordered by frame even when written otherwise, as with 12 before 11. A
    // finger without an id takes its place in the list, counted from 0, so in "2@5,5&7,-7" the
    // second finger is 1, not 3.
    const ParseCase cases[] = {
        {"30:down:400,240; 31:move:410,240; 32:up:410,240; 90:back",
         "30 down 0@400,240; 31 move 0@410,240; 32 up 0@410,240; 90 back"},
        {"5:tap:1,2", "5 down 0@1,2; 6 up 0@1,2"},
        {"10:down:100,100&300,100", "10 down 0@100,100 1@300,100"},
        {"12:up:1@310,100; 11:move: 0@110,100 & 1@310,100", "11 move 0@110,100 1@310,100; 12 up 1@310,100"},
        {"3:tap:2@5,5&7,-7", "3 down 2@5,5 1@7,-7; 4 up 2@5,5 1@7,-7"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto script = InputScript::parse(c.text, error);
        // The script is dereferenced below, so a failed parse has to end the test here, with the
        // parser's reason in the output.
        ASSERT_TRUE(script.has_value()) << error;
        EXPECT_EQ(describe(*script), c.expected);
    }
}

TEST(InputScriptTest, RefusesMalformedEventsWithAReason)
{
    // Ids must differ within one event, whether written or implied: in "1:down:1@1,1&2,2" the
    // second finger gets 1 from its place and clashes with the first. The last frame number, ten
    // thousand million, does not fit in 32 bits.
    for (const char* text : {"down:1,1", "1:down", "1:down:1", "1:down:1,1&", "1:down:1,1&&2,2", "1:down:0@1,1&0@2,2",
                             "1:down:1@1,1&2,2", "1:down:-1@1,1", "1:down:x@1,1", "1:down:1.5@1,1", "1:swipe:1,1",
                             // Not numbers: they would pass every range check.
                             "nan:down:1,1", "inf:back", "1:down:nan,1", "1:tap:1,-inf", "1:down:nan@1,1",
                             // Frames and finger ids are whole decimal numbers.
                             "0x10:back", "1.7:back", "1e3:back", "+5:back", "-0:back", "1:down:0x1@1,1",
                             "1:down:1e0@1,1", "10000000000:back"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(InputScript::parse(text, error).has_value());
        // These events are short and printable, so the reason has to quote each one whole and
        // unchanged.
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

TEST(InputScriptTest, ABadEventIsEchoedCutAndWithItsControlBytesEscaped)
{
    std::string text = "1:swipe:";
    text += '\x1b';
    text += "[2J";
    // Over a million characters, so an error that echoed the event whole would far exceed the 300
    // allowed below.
    text.append(1 << 20, 'x');
    text += '\0';
    text += '\x07';
    std::string error;
    ASSERT_FALSE(InputScript::parse(text, error).has_value());
    EXPECT_LT(error.size(), 300u) << "a long event is cut";
    // The doubled backslash makes this look for four visible characters, \x1b, in place of the
    // single escape byte.
    EXPECT_NE(error.find("1:swipe:\\x1b[2J"), std::string::npos) << error;
    // Taking each byte as unsigned matters: where char is signed, bytes from 0x80 up would be
    // negative and count as control bytes.
    EXPECT_EQ(std::count_if(error.begin(), error.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }), 0)
        << "no control byte reaches the terminal";
}

// Listens in both ways at once and writes to one log, which therefore shows how single-touch and
// grouped calls interleave.
class Fingers : public engine::TouchDelegate, public engine::MultiTouchDelegate {
public:
    bool touchBegan(engine::Touch* touch) override
    {
        log.push_back("one began #" + std::to_string(touch->getId()));
        return true;
    }
    void touchMoved(engine::Touch* touch) override { log.push_back("one moved #" + std::to_string(touch->getId())); }
    void touchEnded(engine::Touch* touch) override { log.push_back("one ended #" + std::to_string(touch->getId())); }
    void touchesBegan(const std::vector<engine::Touch*>& touches) override { record("began", touches); }
    void touchesMoved(const std::vector<engine::Touch*>& touches) override { record("moved", touches); }
    void touchesEnded(const std::vector<engine::Touch*>& touches) override { record("ended", touches); }
    std::vector<std::string> log;

private:
    // Keeps only the number of touches; which fingers they were shows in the single-touch lines
    // logged before.
    void record(const char* what, const std::vector<engine::Touch*>& touches)
    {
        log.push_back(std::string("all ") + what + " x" + std::to_string(touches.size()));
    }
};

class Back : public engine::KeypadDelegate {
public:
    void keyBackClicked() override { ++presses; }
    int presses = 0;
};

using InputScriptDispatchTest = glacis::test::SceneFixture;

TEST_F(InputScriptDispatchTest, ScriptedEventsGoThroughTheDirectorsDispatchers)
{
    auto& director = engine::Director::instance();
    Fingers fingers;
    Back back;
    director.getTouchDispatcher().addDelegate(&fingers, 0, false);
    director.getTouchDispatcher().addMultiTouchDelegate(&fingers, 0);
    director.getKeypadDispatcher().addDelegate(&back);
    std::string error;
    auto script = InputScript::parse("1:tap:5,5; 3:down:1,1&2,2; 4:move:1,2&2,3; 5:up:1@2,3; 6:up:1,2; 7:back", error);
    ASSERT_TRUE(script.has_value()) << error;
    // Sends the events one after another without waiting for their frames, so only their order
    // counts here. The six written events make seven, as the tap is two.
    for (const engine::ScriptedInput& input : script->events()) InputScript::dispatch(input);
    // For each event the single calls come first, one per finger, then one grouped call. Finger 1
    // lifts alone on frame 5, hence "x1", and finger 0 follows on frame 6.
    EXPECT_EQ(fingers.log, (std::vector<std::string>{
                               "one began #0",
                               "all began x1",
                               "one ended #0",
                               "all ended x1",  // the tap
                               "one began #0",
                               "one began #1",
                               "all began x2",  // two fingers
                               "one moved #0",
                               "one moved #1",
                               "all moved x2",  //
                               "one ended #1",
                               "all ended x1",
                               "one ended #0",
                               "all ended x1",
                           }));
    EXPECT_EQ(back.presses, 1);
    // The delegates are locals registered by address with the shared director, so they are taken
    // off before they go out of scope. The two touch registrations of the same object are removed
    // separately.
    director.getTouchDispatcher().removeDelegate(&fingers);
    director.getTouchDispatcher().removeMultiTouchDelegate(&fingers);
    director.getKeypadDispatcher().removeDelegate(&back);
}

}  // namespace
