// The session record: what it writes reads back through the input script as the same events,
// fingers, frames and exact coordinates.
#include "InputRecorder.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TempFolder.h"

namespace {

using engine::InputScript;
using engine::ScriptedInput;

void expectSameEvents(const std::vector<ScriptedInput>& actual, const std::vector<ScriptedInput>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].frame, expected[i].frame);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        ASSERT_EQ(actual[i].touches.size(), expected[i].touches.size());
        for (std::size_t t = 0; t < expected[i].touches.size(); ++t) {
            EXPECT_EQ(actual[i].touches[t].id, expected[i].touches[t].id);
            // Bit for bit: a replay must reach the same spot, not a rounded one.
            EXPECT_EQ(actual[i].touches[t].location.x, expected[i].touches[t].location.x);
            EXPECT_EQ(actual[i].touches[t].location.y, expected[i].touches[t].location.y);
        }
    }
}

TEST(InputRecorderTest, FormattedEventsParseBackUnchanged)
{
    const char* const scripts[] = {
        "0:tap:400,240",
        "7:down:0.333333343,479.999969; 8:move:-3.5e-05,123456.789; 9:up:401.25,1",
        // Named fingers and several at once; a finger's id is kept even when it is not its place.
        "10:down:100,100&300,100; 11:move:1@310,100&0@110,100; 12:up:1@310,100; 13:up:0@110,100",
        "90:back; 90:down:3@5,5; 91:back",
    };
    for (const char* text : scripts) {
        SCOPED_TRACE(text);
        std::string error;
        auto original = InputScript::parse(text, error);
        ASSERT_TRUE(original) << error;
        std::string formatted;
        for (const ScriptedInput& event : original->events()) formatted += InputRecorder::format(event) + ";";
        auto reread = InputScript::parse(formatted, error);
        ASSERT_TRUE(reread) << formatted << ": " << error;
        expectSameEvents(reread->events(), original->events());
    }
}

TEST(InputRecorderTest, TheFileHoldsEveryRecordedEventInOrder)
{
    glacis::test::TempFolder folder;
    std::string error;
    auto session = InputScript::parse("3:down:10,20; 4:move:11,21&1@50,60; 5:up:11,21; 6:back", error);
    ASSERT_TRUE(session) << error;
    {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(folder.file("session.txt"), error)) << error;
        for (const ScriptedInput& event : session->events()) recorder.record(event);
        // Written as it happens: the file is complete before the recorder closes it.
        auto sofar = InputScript::parse(folder.read("session.txt"), error);
        ASSERT_TRUE(sofar) << error;
        expectSameEvents(sofar->events(), session->events());
    }
    auto reread = InputScript::parse(folder.read("session.txt"), error);
    ASSERT_TRUE(reread) << error;
    expectSameEvents(reread->events(), session->events());
}

TEST(InputRecorderTest, AFileThatCannotBeWrittenIsNamed)
{
    glacis::test::TempFolder folder;
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.open(folder.file("missing/folder/session.txt"), error));
    EXPECT_NE(error.find("missing/folder/session.txt"), std::string::npos) << error;
}

}  // namespace
