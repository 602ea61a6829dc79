/*
 * Starts the game on settings files with out-of-range, non-numeric, nested, empty or padded values
 * and checks that the title page still appears and reacts to a tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Node.h"
#include "engine/storage/SettingsStore.h"
#include "support/GameFixture.h"

namespace {

// The game on its real content, started on a store file the player edited by hand.
using TamperedStoreTest = glacis::test::GameFixture;

TEST_F(TamperedStoreTest, AHandEditedStoreNeverBreaksTheTitlePage)
{
    const char* documents[] = {
        "<settings><stage_1_1>99</stage_1_1><stage_1_2>-7</stage_1_2><stage_4_19>3</stage_4_19></settings>",
        "<settings><tieQiaoNum>-5</tieQiaoNum><teachingFinshed>maybe</teachingFinshed></settings>",
        "<settings><tieQiaoNum>99999999999999999999</tieQiaoNum><stage_2_1>1e300</stage_2_1></settings>",
        "<settings><loadGame>3.5</loadGame><tieQiaoAcive><nested/></tieQiaoAcive><stage_3_1></stage_3_1></settings>",
        "<settings><stage_1_1>nan</stage_1_1><stage_1_3>  2  </stage_1_3><x>&amp;</x></settings>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        // The document has to be on disk before the store is pointed at the folder and the game
        // launches. Each round writes the same settings.xml anew.
        saveFolder.write("settings.xml", std::string("<?xml version=\"1.0\"?>\n") + document);
        engine::SettingsStore::instance().setDirectory(saveFolder.path().string());
        launch();
        advance(60);
        const engine::Node* start = find("startButton");
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->isVisible());
        // The tap shows that the page takes input as well as being visible. Its default 30
        // settling frames give the option layer time to appear.
        tap(find("optionButton"));
        EXPECT_NE(find("optionLayer"), nullptr);
        quit();
    }
}

}  // namespace
