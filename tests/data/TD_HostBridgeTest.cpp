/*
 * Sends events through GameClickAgent and looks at what reaches a recording host installed in
 * TD_HostBridge. Values are turned from GBK into UTF-8 on the way, names pass through byte for
 * byte, and events without a name are dropped.
 */
#include "data/TD_HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/GameClickAgent.h"
#include "support/RecordingHost.h"

namespace {

class Analytics : public ::testing::Test {
protected:
    void SetUp() override { TD_HostBridge::install(&host); }
    // The host is a member of the fixture and dies with it, so the bridge has to let go of its
    // address first.
    void TearDown() override { TD_HostBridge::install(nullptr); }

    glacis::test::RecordingHost host;
};

TEST_F(Analytics, ValuesReachTheHostAsUtf8AndNamesAsGiven)
{
    const std::string iceGbk = "\xB1\xF9";
    const std::string iceUtf8 = "\xE5\x86\xB0";
    struct Case {
        const char* what;
        const char* name;
        const char* value;
        std::pair<std::string, std::string> sent;
    };
    const Case cases[] = {
        {"a GBK value is converted", "stageWin", "\xB1\xF9", {"stageWin", iceUtf8}},
        {"an ASCII value is kept", "stageLose", "2_5", {"stageLose", "2_5"}},
        {"the name is never converted", "\xB1\xF9", "\xB1\xF9", {iceGbk, iceUtf8}},
        {"a missing value is empty", "level", nullptr, {"level", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One host serves all cases; without this the second case would find two events.
        host.events.clear();
        GameClickAgent::onEvent(c.name, c.value);
        ASSERT_EQ(host.events.size(), 1u);
        EXPECT_EQ(host.events.front(), c.sent);
        EXPECT_TRUE(host.valueless.empty()) << "a value, even a missing one, goes as a value";
    }
}

TEST_F(Analytics, EventsWithoutANameAreNotSent)
{
    GameClickAgent::onEvent(nullptr);
    GameClickAgent::onEvent(nullptr, "x");
    EXPECT_TRUE(host.events.empty());
}

}  // namespace
