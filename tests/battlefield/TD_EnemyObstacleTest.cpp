/*
 * Plays the fixture stage and destroys, clears or aims at the obstacles standing on its map. An
 * obstacle is an enemy flagged as a map object, so the tests find one by its cell in the game's
 * enemy list, hit it through doState and let doEnemyLogic sweep it out. What it leaves behind is
 * then read from the game: gold, turrets, tile attributes and the obstacle menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "battlefield/EnemyStageFixture.h"
#include "battlefield/ObjButton.h"
#include "hud/TD_GameMenu.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_Turret.h"

namespace glacis::test {
namespace {

// A turret kind that only remembers where it was built.
template <int Kind>
class PlacedTurret : public TD_Turret {
public:
    PlacedTurret() : TD_Turret(Kind) {}
    // Stores the cell and nothing else, which is all that turrets() reads back later.
    void setTilePos(int row, int col) override
    {
        tileRow = row;
        tileCol = col;
    }
};

// The fixture stage's obstacles: a large gift box on (4, 2), (4, 1), (3, 2), (3, 1) that leaves
// two turrets of kind 104, a gold pot on (5, 8) worth 30, and a small gift box on (3, 8) that
// asks for three turrets of kind 103 on its one tile.
class EnemyObstacleTest : public EnemyStageFixture {
protected:
    void SetUp() override
    {
        EnemyStageFixture::SetUp();
        // A kind without a turret class cannot be built as a turret, so both gift kinds get one
        // before play begins.
        ASSERT_TRUE(getResManage()->registerTurretClass(103, &TD_ResManage::makeFigure<PlacedTurret<103>>));
        ASSERT_TRUE(getResManage()->registerTurretClass(104, &TD_ResManage::makeFigure<PlacedTurret<104>>));
        play();
    }

    // Compares the single cell an obstacle carries, not the area it covers: the large box answers
    // to (4, 2) alone. The isMapObj test keeps a walking enemy on the same cell from being taken
    // for the obstacle. Null when none matches.
    TD_Enemy* obstacleAt(int row, int col) const
    {
        for (const engine::RefPtr<TD_Enemy>& enemy : game()->getEnemyList()) {
            if (enemy->isMapObj() && enemy->getTileRow() == row && enemy->getTileCol() == col) return enemy.get();
        }
        return nullptr;
    }

    // (row, column, kind) of every turret on the field, in build order.
    std::vector<std::tuple<int, int, int>> turrets() const
    {
        std::vector<std::tuple<int, int, int>> placed;
        for (const engine::RefPtr<TD_Turret>& turret : game()->getTurretList()) {
            placed.emplace_back(turret->getTileRow(), turret->getTileCol(), turret->getKindId());
        }
        return placed;
    }
};

TEST_F(EnemyObstacleTest, ADestroyedObstacleLeavesWhatItsTableSays)
{
    struct Case {
        const char* name;
        int row, col;
        int gold;
        std::vector<std::tuple<int, int, int>> turrets;
        // The cells the obstacle covered; each must end up either built on by a gift or free.
        std::vector<std::pair<int, int>> freed;
    };
    const Case cases[] = {
        {"a gift box leaves its count on its first tiles",
         4,
         2,
         0,
         {{4, 2, 104}, {4, 1, 104}},
         {{4, 2}, {4, 1}, {3, 2}, {3, 1}}},
        {"a gold pot pays", 5, 8, 30, {}, {{5, 8}}},
        {"no more gifts than tiles", 3, 8, 0, {{3, 8, 103}}, {{3, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TD_Enemy* obstacle = obstacleAt(c.row, c.col);
        ASSERT_NE(obstacle, nullptr);
        // Holds the button beyond the obstacle's removal, because its parent is read again at the
        // end of the case.
        engine::RefPtr<ObjButton> button(obstacle->getObstacleButton());
        ASSERT_TRUE(button);
        ASSERT_EQ(button->getParent(), game()->getGameMap()->getObjMenu());
        // The cases run one after another on the same stage, so results are compared with the
        // counts just before the hit.
        const int gold = game()->getGold();
        const std::size_t built = game()->getTurretList().size();
        const int enemiesLeft = game()->getEnemiesLeft();

        // The hit far exceeds the obstacle's life and only marks it for removal; the enemy step
        // that follows takes it off the list.
        obstacle->doState(HitNormal, 1e6f, 0, 0);
        ASSERT_TRUE(obstacle->isRemove());
        game()->doEnemyLogic(kFrame);

        EXPECT_EQ(obstacleAt(c.row, c.col), nullptr);
        EXPECT_EQ(game()->getEnemiesLeft(), enemiesLeft) << "an obstacle is none of the enemies to come";
        EXPECT_EQ(game()->getGold(), gold + c.gold);
        const auto all = turrets();
        // New turrets are appended, so the entries from the old size onward are the ones this
        // obstacle left. The small box asks for three but has one tile, so one entry is expected.
        EXPECT_EQ(std::vector(all.begin() + static_cast<std::ptrdiff_t>(built), all.end()), c.turrets);
        for (const auto& tile : c.freed) {
            // Plain names: clang 14 cannot capture structured bindings.
            const int row = tile.first;
            const int col = tile.second;
            // A cell named in the expected turrets must be built, the others free: for the large
            // box (4, 2) and (4, 1) are built while (3, 2) and (3, 1) open up.
            const bool gift = std::find_if(c.turrets.begin(), c.turrets.end(), [&](const auto& t) {
                                  return std::get<0>(t) == row && std::get<1>(t) == col;
                              }) != c.turrets.end();
            EXPECT_EQ(game()->getGameMap()->getTileAttribute(row, col),
                      gift ? TD_GameMap::kBuiltTile : TD_GameMap::kFreeTile)
                << row << "," << col;
        }
        EXPECT_EQ(button->getParent(), nullptr) << "the button leaves the obstacle menu";
        EXPECT_EQ(game()->getGameMap()->getUserData(c.row, c.col), nullptr);
        EXPECT_FALSE(game()->getBuildMenu()->isSelectArrowShown());
    }
}

TEST_F(EnemyObstacleTest, ClearingTheStageLeavesNoGiftsOfObstaclesStillStanding)
{
    TD_Enemy* box = obstacleAt(4, 2);
    ASSERT_NE(box, nullptr);
    box->doState(HitNormal, 50, 0, 0);
    // Read after the hit, so the comparison below measures the clearing alone.
    const int gold = game()->getGold();
    game()->clearEnemyList(true);
    EXPECT_TRUE(game()->getTurretList().empty());
    EXPECT_EQ(game()->getGold(), gold);
    // Clearing does not take the route of a destroyed obstacle: (4, 1), which would have received
    // a gift, still counts as covered.
    EXPECT_EQ(game()->getGameMap()->getTileAttribute(4, 1), TD_GameMap::kCoveredTile);
}

TEST_F(EnemyObstacleTest, TurretsAimAtTheMiddleOfALargeObstacle)
{
    TD_Enemy* box = obstacleAt(4, 2);
    TD_Enemy* pot = obstacleAt(5, 8);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(pot, nullptr);
    TD_GameMap* map = game()->getGameMap();
    // The box covers two columns and two rows; its picture's middle is their shared corner.
    EXPECT_TRUE(box->isBlockCollid());
    EXPECT_EQ(box->getReferencePos(),
              engine::Vec2(static_cast<float>(map->getObjX(2)), static_cast<float>(map->getObjY(4))));
    EXPECT_FALSE(pot->isBlockCollid());
    EXPECT_EQ(pot->getReferencePos(), centre(5, 8));

    // Obstacles stand still; their life board hangs where turrets aim.
    for (TD_Enemy* obstacle : {box, pot}) {
        const engine::Vec2 before = positionOf(obstacle);
        obstacle->doLogic(kFrame);
        EXPECT_EQ(positionOf(obstacle), before);
        EXPECT_EQ(obstacle->getLifeBoard()->getPosition(), obstacle->getReferencePos());
    }
}

}  // namespace
}  // namespace glacis::test
