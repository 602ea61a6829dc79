/*
 * Showing and hiding layers is checked through a list of shown layers whose last entry is the top.
 * Two layers are registered under ids 1 and 2, and each writes its initData and clearData calls
 * into one shared journal, so the order across layers can be compared. Visibility, touch and the
 * list itself show the rest of the state.
 */
#include "shell/TD_LayerManage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SceneFixture.h"

namespace {

// A layer that records its hooks in a shared journal.
class JournalLayer : public TD_Base {
public:
    // The journal is held by reference and has to outlive the layer; the fixture owns it.
    JournalLayer(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    // Calls the engine layer's init directly, so TD_Base's own init is not run.
    bool init() override { return engine::Layer::init(); }
    void initData() override { journal.push_back(name + ".initData"); }
    void clearData() override { journal.push_back(name + ".clearData"); }

    std::string name;
    std::vector<std::string>& journal;
};

class TD_LayerManageTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        layers = TD_LayerManage::create();
        // The object comes from create() without a lasting owner, so the fixture takes a reference
        // here and gives it back in TearDown.
        layers->retain();
        for (int id : {1, 2}) {
            // The layer goes both into the scene and into the manager under its id; its name, L1
            // or L2, is what the journal shows.
            auto* layer = engine::createAutoreleased<JournalLayer>("L" + std::to_string(id), journal);
            scene->addChild(layer);
            layers->addLayer(layer, id);
        }
    }
    void TearDown() override
    {
        layers->release();
        SceneFixture::TearDown();
    }
    TD_Base* layer(int id) const { return layers->getLayer(id); }

    TD_LayerManage* layers = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TD_LayerManageTest, AddedLayersStartInvisibleAndInactive)
{
    EXPECT_FALSE(layer(1)->isVisible());
    EXPECT_FALSE(layer(2)->isVisible());
    EXPECT_TRUE(layers->getShowList().empty());
    EXPECT_EQ(layers->getLayer(7), nullptr);
}

TEST_F(TD_LayerManageTest, GameShownOverTheFrontEndLeavesItVisibleButNotInteractive)
{
    layers->showLayer(1, false);
    layers->showLayer(2, false);
    EXPECT_TRUE(layer(1)->isVisible());
    EXPECT_FALSE(layer(1)->isTouchEnabled());
    EXPECT_TRUE(layer(2)->isVisible());
    EXPECT_TRUE(layer(2)->isTouchEnabled());
    EXPECT_EQ(layers->getShowList(), (std::vector<TD_Base*>{layer(1), layer(2)}));

    journal.clear();
    layers->hideLayer(2);
    // The hidden layer is cleared before the one beneath it is initialised again.
    EXPECT_EQ(journal, (std::vector<std::string>{"L2.clearData", "L1.initData"}));
    EXPECT_TRUE(layer(1)->isTouchEnabled());
    EXPECT_FALSE(layer(2)->isVisible());
    // The top is activated again, so it now stands in the list twice.
    EXPECT_EQ(layers->getShowList(), (std::vector<TD_Base*>{layer(1), layer(1)}));
}

TEST_F(TD_LayerManageTest, ShowWithDeactivationClearsTheTop)
{
    layers->showLayer(1, false);
    layers->showLayer(2, true);
    // Here the old top is cleared and leaves the list before the new layer is initialised, whereas
    // showing without deactivation leaves it in the list and only takes its touch away.
    EXPECT_EQ(journal, (std::vector<std::string>{"L1.initData", "L1.clearData", "L2.initData"}));
    EXPECT_FALSE(layer(1)->isVisible());
    EXPECT_EQ(layers->getShowList(), (std::vector<TD_Base*>{layer(2)}));
}

TEST_F(TD_LayerManageTest, UnknownIdsTouchOnlyTheTop)
{
    layers->showLayer(1, false);
    layers->showLayer(9, false);
    EXPECT_FALSE(layer(1)->isTouchEnabled()) << "step 2 still applies to the current top";
    EXPECT_EQ(layers->getShowList().size(), 1u);

    journal.clear();
    layers->hideLayer(9);
    // Nothing is registered under 9, so no layer is cleared, yet the current top is still
    // activated again and gets back the touch it lost above.
    EXPECT_EQ(journal, (std::vector<std::string>{"L1.initData"}));
    EXPECT_TRUE(layer(1)->isTouchEnabled());
}

TEST_F(TD_LayerManageTest, HidingTheLastLayerActivatesNothing)
{
    layers->showLayer(2, false);
    journal.clear();
    layers->hideLayer(2);
    // With the list empty there is no top left to initialise, so the journal ends with the clear.
    EXPECT_EQ(journal, (std::vector<std::string>{"L2.clearData"}));
    EXPECT_TRUE(layers->getShowList().empty());
}

TEST_F(TD_LayerManageTest, RemovalTakesTheFirstOccurrenceAndKeepsTheOrder)
{
    // From 1, 2, 1 the removal leaves 2, 1; taking the last occurrence instead would leave 1, 2.
    layers->addLayerToShowList(layer(1));
    layers->addLayerToShowList(layer(2));
    layers->addLayerToShowList(layer(1));
    layers->removeLayerFromShowList(layer(1));
    EXPECT_EQ(layers->getShowList(), (std::vector<TD_Base*>{layer(2), layer(1)}));
}

}  // namespace
