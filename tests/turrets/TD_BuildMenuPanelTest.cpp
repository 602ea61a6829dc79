// Where the building panel opens, on the stages of the generated content: on every free tile its
// icons and their prices stand whole on the screen.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapXml.h"
#include "data/TD_DataManage.h"
#include "data/TD_ImgNum.h"
#include "data/TD_TurretXml.h"
#include "data/TurretData.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "support/GameFixture.h"
#include "turrets/TD_BuildMenu.h"

namespace {

using glacis::test::GameFixture;

// Opens the building panel on the free tiles of the game's stages and measures what it shows.
// play() takes the launched game into a stage and waits for it to start; the map, the menu and the
// stage's turret kinds are read only after it has succeeded. The placement test, run once for each
// chapter and stage pair, compares the boxes of the icons and prices with the visible screen. The
// price test opens one panel and compares its numbers with the turret data. Both call showMenu
// directly, so no tap is involved in opening the panel.
class BuildMenuPanelTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Set before launch() so that the game comes up with the tutorial already marked as
        // finished.
        TD_DataManage::saveTeachingFinshed(true);
        launch();
    }
    bool play(int chapter, int stage)
    {
        if (!getMain()->enterStage(chapter, stage)) return false;
        // Waits at most 720 frames, twelve seconds at 60 a second, then reports failure.
        for (int frame = 0; frame < 12 * 60; ++frame) {
            advance();
            TD_GameMsg* messages = getGameMain()->getGameMsg();
            if (messages->isNoticeShown() || messages->isShovelTipShown()) tap(engine::Vec2(400, 240), 1);
            if (getGameMain()->isStarted()) return true;
        }
        return false;
    }
    // A node's box on screen, from its own corners.
    static engine::Rect onScreenBox(const engine::Node* node)
    {
        // Converting both corners takes the scale and offset of the parent nodes into account; a
        // box whose corners land at (10, 20) and (50, 45) measures 40 by 25.
        const engine::Size size = node->getContentSize();
        const engine::Vec2 low = node->convertToWorldSpace({0, 0});
        const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

class BuildMenuPanelPlacementTest : public BuildMenuPanelTest,
                                    public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BuildMenuPanelPlacementTest, OnEveryFreeTileTheIconsAndTheirPricesStandWholeOnTheScreen)
{
    const auto [chapter, stage] = GetParam();
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    ASSERT_TRUE(play(chapter, stage));
    TD_GameMap* map = getGameMap();
    TD_BuildMenu* menu = getGameMain()->getBuildMenu();
    const std::vector<int> kinds = getGameMain()->getCurrentMapData()->turretKinds;
    int tiles = 0;
    for (int row = 0; row < map->getRows(); ++row) {
        for (int col = 0; col < map->getCols(); ++col) {
            if (map->getTileAttribute(row, col) != TD_GameMap::kFreeTile) continue;
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
            ++tiles;
            menu->showMenu(TD_GameMap::kFreeTile, row, col);
            advance(20);
            ASSERT_TRUE(menu->isBuildingPanelShown());
            for (int kind : kinds) {
                const engine::Node* icon = find("turretIcon" + std::to_string(kind));
                const engine::Node* price = find("iconPrice" + std::to_string(kind));
                ASSERT_NE(icon, nullptr) << kind;
                ASSERT_NE(price, nullptr) << kind;
                for (const engine::Rect& box : {onScreenBox(icon), onScreenBox(price)}) {
                    EXPECT_GE(box.minX(), 0) << kind;
                    EXPECT_LE(box.maxX(), screen.width) << kind;
                    EXPECT_GE(box.minY(), 0) << kind;
                    EXPECT_LE(box.maxY(), screen.height) << kind;
                }
                // With y growing upwards, a price may overlap the lower half of its icon but not
                // reach the middle: for an icon from 100 to 160 a top edge of 129 passes and 130
                // fails.
                EXPECT_LT(onScreenBox(price).maxY(), onScreenBox(icon).midY()) << kind << ": under its icon";
            }
            menu->hideBuildingMenu();
        }
    }
    // A map with hardly any free tiles would pass the loop almost unchecked, so at least six are
    // required.
    EXPECT_GT(tiles, 5);
}

// One kind (with the tutorial's tile one row above the bottom), four in a full row, six in two rows.
INSTANTIATE_TEST_SUITE_P(Stages, BuildMenuPanelPlacementTest,
                         testing::Values(std::pair{1, 1}, std::pair{1, 6}, std::pair{4, 9}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             // The pair 4, 9 is named Stage4_9, since GoogleTest accepts only
                             // letters, digits and underscores here.
                             return "Stage" + std::to_string(info.param.first) + "_" +
                                    std::to_string(info.param.second);
                         });

TEST_F(BuildMenuPanelTest, EachIconShowsTheBuildCostOfItsKind)
{
    ASSERT_TRUE(play(4, 9));
    TD_GameMap* map = getGameMap();
    for (int row = 0; row < map->getRows(); ++row) {
        for (int col = 0; col < map->getCols(); ++col) {
            if (map->getTileAttribute(row, col) != TD_GameMap::kFreeTile) continue;
            getGameMain()->getBuildMenu()->showMenu(TD_GameMap::kFreeTile, row, col);
            // The break leaves only the inner loop; moving row to the end stops the outer one, so
            // one panel is opened.
            row = map->getRows();
            break;
        }
    }
    advance(20);
    const std::vector<int> kinds = getGameMain()->getCurrentMapData()->turretKinds;
    ASSERT_EQ(kinds.size(), 6u);
    for (int kind : kinds) {
        auto* number = find<TD_ImgNum>("iconPriceNumber" + std::to_string(kind));
        ASSERT_NE(number, nullptr) << kind;
        EXPECT_EQ(number->getValue(), getGameMain()->getTurretXml()->getTurretData(kind)->cost[0]) << kind;
    }
}

}  // namespace
