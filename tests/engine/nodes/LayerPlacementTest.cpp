// Layers and scenes put their lower-left corner at their position and scale and turn about their
// anchor (the centre by default); a menu keeps its origin as the pivot.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Node;
using engine::Vec2;

using LayerPlacementTest = glacis::test::SceneFixture;

// Scaling and turning go through float arithmetic, so positions are compared with a small
// tolerance instead of exactly.
void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A child's origin is converted to world space to show where the posed layer puts it. For an
// unrotated layer the result is position + pivot + scale * (child - pivot), with the pivot at
// (400, 240) for a centred anchor on 800 x 480. Scaling by 2 therefore sends (0, 0) to (-400,
// -240).
TEST_F(LayerPlacementTest, PositionIsTheLowerLeftCornerAndTheAnchorIsThePivot)
{
    struct PlacementCase {
        const char* name;
        std::function<Node*()> make;
        std::function<void(Node*)> pose;
        Vec2 child;
        Vec2 expectedWorld;
    };
    const std::function<Node*()> layer = [] { return engine::Layer::create(); };
    const PlacementCase cases[] = {
        {"centre anchor does not move a layer", layer, [](Node*) {}, {100, 100}, {100, 100}},
        {"position moves the corner", layer, [](Node* n) { n->setPosition(20, 10); }, {100, 100}, {120, 110}},
        {"scaling pops from the centre", layer, [](Node* n) { n->setScale(2); }, {0, 0}, {-400, -240}},
        {"the centre stays put when scaled", layer, [](Node* n) { n->setScale(0.3f); }, {400, 240}, {400, 240}},
        {"half turn about the centre", layer, [](Node* n) { n->setRotation(180); }, {0, 0}, {800, 480}},
        {"a corner anchor is the pivot",
         layer,
         [](Node* n) {
             // With the pivot in the corner, (100, 100) simply doubles to (200, 200). Changing the
             // anchor must not shift the layer itself.
             n->setAnchorPoint({0, 0});
             n->setScale(2);
         },
         {100, 100},
         {200, 200}},
        {"moved and scaled",
         layer,
         [](Node* n) {
             // For x this gives 10 + 400 + 0.5 * (0 - 400) = 210, and for y 0 + 240 + 0.5 * (0 -
             // 240) = 120.
             n->setPosition(10, 0);
             n->setScale(0.5f);
         },
         {0, 0},
         {210, 120}},
        {"a coloured layer too",
         [] {
             return engine::LayerColor::create({0, 0, 0, 255});
         },
         [](Node* n) { n->setScale(2); },
         {400, 240},
         {400, 240}},
        {"a scene too", [] { return engine::Scene::create(); }, [](Node* n) { n->setScale(2); }, {0, 0}, {-400, -240}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = c.make();
        ASSERT_NE(node, nullptr);
        // The default anchor is checked before the pose runs, because one of the poses changes it.
        EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
        c.pose(node);
        auto* child = Node::create();
        child->setPosition(c.child);
        node->addChild(child);
        expectNear(child->convertToWorldSpace({0, 0}), c.expectedWorld);
    }
}

TEST_F(LayerPlacementTest, BoundingBoxOfAnUnscaledLayerStartsAtItsPosition)
{
    auto* layer = engine::Layer::create();
    layer->setPosition(30, 40);
    // The box starts at the position itself, not at the position less half the size as a centred
    // anchor would give on an ordinary node.
    engine::Rect box = layer->boundingBox();
    expectNear(box.origin, {30, 40});
    EXPECT_FLOAT_EQ(box.size.width, 800);
    EXPECT_FLOAT_EQ(box.size.height, 480);
}

TEST_F(LayerPlacementTest, MenuScalesAboutItsOrigin)
{
    auto* item = engine::MenuItem::create();
    item->setPosition(100, 0);
    auto* menu = engine::Menu::create({item});
    scene->addChild(menu);
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0));
    // The item's x becomes 400 + 2 * 100 = 600 and its y stays 240. A pivot in the middle of the
    // menu would have put the item at (200, 0).
    menu->setScale(2);
    // The menu starts at the centre of the screen and its items sit around that point.
    expectNear(item->convertToWorldSpace({0, 0}), {600, 240});
}

}  // namespace
