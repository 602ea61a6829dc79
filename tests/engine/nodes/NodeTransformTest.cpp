// Position, anchor, scale, rotation (clockwise) and skew composing into one transform, with world
// positions worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Node.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// The parts of one node's transform. Fields left out keep values that change nothing, such as a
// scale of 1, so a case names only what it exercises. Designated initializers must follow the
// order of declaration here.
struct Pose {
    Vec2 position;
    Vec2 anchor;
    Size content;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float skewX = 0, skewY = 0;
};

void apply(Node* node, const Pose& pose)
{
    // Every part is set, even those the pose left out, so the expected numbers depend on no
    // default of Node itself.
    node->setContentSize(pose.content);
    node->setAnchorPoint(pose.anchor);
    node->setPosition(pose.position);
    node->setScaleX(pose.scaleX);
    node->setScaleY(pose.scaleY);
    node->setRotation(pose.rotation);
    node->setSkewX(pose.skewX);
    node->setSkewY(pose.skewY);
}

// A chain of nodes, outermost first; the last one is returned.
class Chain {
public:
    explicit Chain(const std::vector<Pose>& poses)
    {
        Node* parent = nullptr;
        for (const Pose& pose : poses) {
            Node* node = Node::create();
            apply(node, pose);
            if (parent) {
                parent->addChild(node);
            } else {
                // Only the outermost node is held here; each later one is kept alive by its
                // parent.
                m_root = engine::RefPtr<Node>(node);
            }
            parent = node;
        }
        m_leaf = parent;
        // The pool is drained only once the nodes are linked. Before that, its reference may be
        // the only one a new node has, and a drain would destroy it.
        engine::AutoreleasePool::instance().drain();
    }
    Node* leaf() const { return m_leaf; }

private:
    engine::RefPtr<Node> m_root;
    Node* m_leaf = nullptr;
};

struct TransformCase {
    const char* name;
    std::vector<Pose> chain;
    Vec2 local;
    Vec2 world;
};

TEST(NodeTransformTest, PartsComposeAsDocumented)
{
    // A local point has the anchor offset taken off, is scaled, then turned, then moved by the
    // position, and the result goes through each ancestor in the same way. In the three-generation
    // case (0, 0) becomes (0, 5) in the middle node and (10, 15) in the root, after scaling by 3
    // and adding (10, 0). The root scales that to (20, 30), turns it clockwise to (30, -20) and
    // moves it to (130, 80).
    const TransformCase cases[] = {
        {"position only", {{.position = {100, 50}}}, {3, 4}, {103, 54}},
        {"anchor in the middle",
         {{.position = {100, 50}, .anchor = {0.5f, 0.5f}, .content = {40, 20}}},
         {0, 0},
         {80, 40}},
        {"anchor corner opposite",
         {{.position = {100, 50}, .anchor = {0.5f, 0.5f}, .content = {40, 20}}},
         {40, 20},
         {120, 60}},
        {"scale about the anchor",
         {{.position = {100, 50}, .anchor = {0.5f, 0.5f}, .content = {40, 20}, .scaleX = 2, .scaleY = 3}},
         {0, 0},
         {60, 20}},
        {"rotation 90 turns clockwise", {{.rotation = 90}}, {10, 0}, {0, -10}},
        {"rotation 90 then position", {{.position = {5, 5}, .rotation = 90}}, {10, 0}, {5, -5}},
        {"scale before rotation", {{.scaleX = 2, .rotation = 90}}, {10, 0}, {0, -20}},
        {"rotation 180 about the anchor",
         {{.anchor = {0.5f, 0.5f}, .content = {20, 10}, .rotation = 180}},
         {0, 0},
         {10, 5}},
        {"skew x 45 leans up points right", {{.skewX = 45}}, {0, 10}, {10, 10}},
        {"skew y 45 lifts right points", {{.skewY = 45}}, {10, 0}, {10, 10}},
        {"skew before scale", {{.scaleX = 2, .scaleY = 2, .skewX = 45}}, {0, 10}, {20, 20}},
        {"skew after the anchor", {{.anchor = {0, 1}, .content = {10, 10}, .skewX = 45}}, {0, 0}, {-10, -10}},
        {"child of a rotated parent",
         {{.position = {100, 100}, .rotation = 90}, {.position = {10, 0}}},
         {0, 0},
         {100, 90}},
        {"three generations",
         {{.position = {100, 100}, .scaleX = 2, .scaleY = 2, .rotation = 90},
          {.position = {10, 0}, .scaleX = 3, .scaleY = 3},
          {.position = {0, 5}}},
         {0, 0},
         {130, 80}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.chain);
        Vec2 world = chain.leaf()->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f);
        EXPECT_NEAR(world.y, c.world.y, 1e-3f);
    }
}

// A round trip alone would also pass if both directions shared the same mistake, so it adds to the
// worked numbers above. The transforms must be invertible, hence no scale of 0 in the chains.
TEST(NodeTransformTest, PointsSurviveTheRoundTripThroughNodeSpace)
{
    const std::vector<Pose> chains[] = {
        {{.position = {12, -7},
          .anchor = {0.3f, 0.8f},
          .content = {50, 30},
          .scaleX = 0.5f,
          .scaleY = 2,
          .rotation = 33}},
        {{.position = {400, 240}, .rotation = -120, .skewX = 20, .skewY = -10},
         {.position = {-30, 18},
          .anchor = {1, 0},
          .content = {64, 32},
          .scaleX = 1.5f,
          .scaleY = 0.75f,
          .rotation = 271}},
    };
    const Vec2 points[] = {{0, 0}, {10, -20}, {333, 17}, {-250, 90}};
    for (const auto& poses : chains) {
        Chain chain(poses);
        Node* node = chain.leaf();
        for (Vec2 p : points) {
            Vec2 back = node->convertToNodeSpace(node->convertToWorldSpace(p));
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
            // The AR pair has to be used together: mixing it with the plain pair would shift the
            // result by the anchor offset, (15, 24) for the first pose before scaling.
            Vec2 backAR = node->convertToNodeSpaceAR(node->convertToWorldSpaceAR(p));
            EXPECT_NEAR(backAR.x, p.x, 1e-2f);
            EXPECT_NEAR(backAR.y, p.y, 1e-2f);
        }
    }
}

TEST(NodeTransformTest, AnchorRelativeConversionMeasuresFromTheAnchor)
{
    Chain chain({{.position = {100, 50}, .anchor = {0.5f, 0.5f}, .content = {40, 20}}});
    Vec2 local = chain.leaf()->convertToNodeSpaceAR({100, 50});
    EXPECT_NEAR(local.x, 0, 1e-4f);
    EXPECT_NEAR(local.y, 0, 1e-4f);
    Vec2 world = chain.leaf()->convertToWorldSpaceAR({5, -5});
    EXPECT_NEAR(world.x, 105, 1e-4f);
    EXPECT_NEAR(world.y, 45, 1e-4f);
}

TEST(NodeTransformTest, BoundingBoxIsTheTurnedContentInTheParent)
{
    // A quarter turn about the middle swaps the half sizes 20 and 10, so the box spans 90 to 110
    // in x and 30 to 70 in y.
    Chain chain({{.position = {100, 50}, .anchor = {0.5f, 0.5f}, .content = {40, 20}, .rotation = 90}});
    engine::Rect box = chain.leaf()->boundingBox();
    EXPECT_NEAR(box.minX(), 90, 1e-3f);
    EXPECT_NEAR(box.minY(), 30, 1e-3f);
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);
}

TEST(NodeTransformTest, ChangingAPartRebuildsTheTransform)
{
    Chain chain({{.position = {10, 0}}});
    Node* node = chain.leaf();
    // The transform is read between the changes, so a stale one kept from an earlier read would
    // show up as a wrong number.
    EXPECT_NEAR(node->convertToWorldSpace({1, 0}).x, 11, 1e-4f);
    node->setRotation(90);
    EXPECT_NEAR(node->convertToWorldSpace({1, 0}).y, -1, 1e-4f);
    node->setScale(3);
    EXPECT_NEAR(node->convertToWorldSpace({1, 0}).y, -3, 1e-4f);
    // With the anchor offset still at zero, (2, 2) would be scaled to (6, 6), turned to (6, -6)
    // and land on (16, -6).
    node->setContentSize({4, 4});
    node->setAnchorPoint({0.5f, 0.5f});
    // The anchor (2, 2) now sits on the position.
    EXPECT_NEAR(node->convertToWorldSpace({2, 2}).x, 10, 1e-4f);
    EXPECT_NEAR(node->convertToWorldSpace({2, 2}).y, 0, 1e-4f);
}

}  // namespace
