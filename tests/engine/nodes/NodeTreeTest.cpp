// The node tree: child order, ownership, life in a running scene, and cleanup on removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/core/Director.h"
#include "support/SceneFixture.h"

namespace {

using engine::Node;

class Ticking : public Node {
public:
    // Counts calls and ignores the elapsed time, so the tests measure frames run, not seconds.
    void tick(float) { ++ticks; }
    int ticks = 0;
};

class NodeTreeTest : public glacis::test::SceneFixture {
protected:
    static std::vector<int> tagsOf(const Node* parent)
    {
        std::vector<int> tags;
        for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
        return tags;
    }
};

TEST_F(NodeTreeTest, ChildrenSortByZThenByInsertion)
{
    struct Insert {
        int tag;
        int z;
    };
    // In the second case z -1 takes tags 2 and 4, z 0 takes 5 and z 5 takes 1 and 3, each group in
    // insertion order. Reordering counts as a fresh insertion, so tag 1 goes behind its equals
    // even when its z stays the same.
    const struct {
        const char* name;
        std::vector<Insert> inserts;
        std::vector<int> reorder;  // tag, new z
        std::vector<int> expected;
    } cases[] = {
        {"equal z keeps insertion order", {{1, 0}, {2, 0}, {3, 0}}, {}, {1, 2, 3}},
        {"lower z first, stable within z", {{1, 5}, {2, -1}, {3, 5}, {4, -1}, {5, 0}}, {}, {2, 4, 5, 1, 3}},
        {"reordering moves behind its new equals", {{1, 0}, {2, 0}, {3, 1}}, {1, 1}, {2, 3, 1}},
        {"reordering to the same z goes last of it", {{1, 0}, {2, 0}, {3, 0}}, {1, 0}, {2, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing but the pool holds the parent, which is enough because no frame is advanced in
        // this loop.
        Node* parent = Node::create();
        for (const Insert& insert : c.inserts) parent->addChild(Node::create(), insert.z, insert.tag);
        if (!c.reorder.empty()) parent->reorderChild(parent->getChildByTag(c.reorder[0]), c.reorder[1]);
        EXPECT_EQ(tagsOf(parent), c.expected);
    }
}

TEST_F(NodeTreeTest, ParentHoldsItsChildrenAndLetsThemGo)
{
    engine::RefPtr<Node> holder(Node::create());
    Node* parent = holder.get();
    Node* child = Node::create();
    parent->addChild(child, 0, 7);
    advance(1);  // the frame's drain leaves only the parent's reference
    EXPECT_EQ(child->referenceCount(), 1u);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(7), child);

    // The parent's reference is the last one; without this retain the removal would destroy the
    // child and the checks below would read freed memory.
    child->retain();
    parent->removeChildByTag(7);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->referenceCount(), 1u);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);

    // A node already in a tree is not added twice.
    engine::RefPtr<Node> other(Node::create());
    other->addChild(child);
    parent->addChild(child);
    EXPECT_EQ(child->getParent(), other);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    child->release();
}

// A node that, when it goes, takes a sibling it holds off their common parent and tells whether
// the sibling still had that parent then.
class SiblingRemover : public Node {
public:
    SiblingRemover(Node* held, bool& hadParent) : sibling(held), siblingHadParent(hadParent) {}
    ~SiblingRemover() override
    {
        // Read before the removal, which would clear the parent and hide the answer.
        siblingHadParent = sibling->getParent() != nullptr;
        sibling->removeFromParent();
    }

private:
    // Members go after the destructor body, so this reference keeps the sibling alive for the
    // whole of it, even when the parent has already released it.
    engine::RefPtr<Node> sibling;
    bool& siblingHadParent;
};

TEST_F(NodeTreeTest, AChildGoingWithItsParentMayRemoveASiblingHeldElsewhere)
{
    // Starts as true, so only a destructor that ran and found no parent can make the check pass.
    bool siblingHadParent = true;
    Node* parent = Node::create();
    parent->retain();
    Node* sibling = Node::create();
    auto* remover = new SiblingRemover(sibling, siblingHadParent);
    parent->addChild(remover);
    remover->release();
    parent->addChild(sibling);
    // The drain takes the pool's references, so the release below drops the parent's last one and
    // destroys it on the spot.
    advance(1);
    parent->release();
    // The sibling comes later in the list, yet it was already let go of.
    EXPECT_FALSE(siblingHadParent);
}

TEST_F(NodeTreeTest, RemovalWithCleanupEndsActionsAndTimers)
{
    const struct {
        const char* name;
        bool cleanup;
        bool expectAlive;
    } cases[] = {
        {"with cleanup", true, false},
        {"without cleanup", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = Node::create();
        auto* child = new Ticking;
        parent->addChild(child);
        child->release();
        scene->addChild(parent);
        child->schedule(&Ticking::tick, 0);
        // 60 units in one second is one unit a frame, so the x position counts the frames the
        // action has run.
        child->runAction(engine::MoveBy::create(1, {60, 0}));
        advance(1);
        ASSERT_EQ(child->ticks, 1);

        // The scene's reference goes with the removal and the frames that follow drain the pool;
        // this one keeps the parent for its second entry.
        engine::RefPtr<Node> keep(parent);
        parent->removeFromParent(c.cleanup);
        EXPECT_FALSE(child->isRunning());
        advance(3);
        EXPECT_EQ(child->ticks, 1);  // off the scene nothing runs
        scene->addChild(parent);
        advance(1);
        // Without cleanup the child was only paused: its second frame in the scene makes 2 ticks
        // and x 2, and the three frames outside are not made up for. With cleanup both stay at 1.
        EXPECT_EQ(child->ticks, c.expectAlive ? 2 : 1);
        EXPECT_NEAR(child->getPositionX(), c.expectAlive ? 2 : 1, 1e-4f);
        EXPECT_EQ(child->numberOfRunningActions(), c.expectAlive ? 1u : 0u);
        parent->removeFromParent();
    }
}

TEST_F(NodeTreeTest, RunningStateFollowsTheSubtree)
{
    engine::RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    EXPECT_FALSE(grandchild->isRunning());
    scene->addChild(parent.get());
    EXPECT_TRUE(grandchild->isRunning());
    // An action run before the node entered the scene waits for it.
    engine::RefPtr<Node> late(Node::create());
    late->runAction(engine::MoveBy::create(1, {60, 0}));
    advance(2);
    EXPECT_EQ(late->getPositionX(), 0);
    grandchild->addChild(late.get());
    EXPECT_TRUE(late->isRunning());
    advance(1);
    // The two frames spent waiting do not count: the position is 1, not 3.
    EXPECT_NEAR(late->getPositionX(), 1, 1e-4f);
    parent->removeFromParent();
    EXPECT_FALSE(late->isRunning());
    EXPECT_FALSE(child->isRunning());
}

}  // namespace
