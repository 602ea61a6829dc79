/*
 * Checks the manager that loads the game's turret and enemy figures with their atlases and builds
 * figures into sprite batches. A test picks a resource root first, then makes a manager: init()
 * fills the process-wide armature registry and frame cache, createRes() puts the two batches into
 * the stage layer, and createPT() and createEnemy() build a figure in such a batch. expectFigure()
 * holds the rules that the figures share, so the tests mostly vary the kind, the batch and the
 * files present. The last test repeats this on the game's generated resources and is skipped
 * without them.
 */
#include "data/TD_ResManage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "armature/ConnectionData.h"
#include "armature/Tween.h"
#include "data/DataTestSupport.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "support/SceneFixture.h"
#include "turrets/TD_TurretKinds.h"

namespace {

using engine::SpriteBatchNode;

// The fixture's figures: every turret kind at level 1 with the bone "base" and the idle movement
// "daiji"; "jslv2" with the bones "base" and "bow", whose "daiji" blends in over 7 frames and
// passes in 24; the enemies "tuzi1" and "tuzi3" (bones "body" and "ear"), whose "r" of "tuzi3"
// blends in over 5 frames and passes in 16. The pictures are written by the test.
const std::string kFixture = std::string(GLACIS_FIXTURES) + "/resmanage";
// One texture each, given relative to "iphonehd". The first two carry the turret and enemy
// batches, and their names double as the texture names that layerBatch() compares.
const char* const kPictures[] = {"ani/pt.png",   "ani/dr.png",   "ui/font1.png",
                                 "ui/font2.png", "ui/font3.png", "map/obj.png"};

// Every turret kind and its figure name without the level.
const std::pair<int, const char*> kTurretFigures[] = {{101, "xxplv"}, {103, "bingtalv"}, {104, "jslv"},  {105, "sdtlv"},
                                                      {106, "hjlv"},  {107, "dclv"},     {108, "dztlv"}, {109, "tntlv"},
                                                      {110, "jgtlv"}, {111, "zdklv"}};

// A figure object of a kind's own class that hears its movements.
class ListeningFigure : public Armature, public AnimationEventListener {
public:
    // The figure becomes a listener just by its class: the tests never register it with its
    // animation, so events arriving here show that the manager did.
    void animationHandler(const char* type, const char* movement, const char*) override
    {
        events.push_back(std::string(type) + " " + movement);
    }
    std::vector<std::string> events;
};

// A resource root of the test's own (search folder "iphonehd", as at launch), a stage layer in
// the running scene and a resource manager; everything the manager loaded is gone afterwards.
class ResManageTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The registry belongs to the process; figures left in it would make a lookup succeed that
        // this test's files did not provide.
        ConnectionData::sharedConnectionData()->removeAll(true);
        layer = engine::Layer::create();
        scene->addChild(layer);
    }
    void TearDown() override
    {
        // The manager goes first, while the registry and textures it unloads from are still in
        // place. A test that releases it itself sets it to null, so it is not released twice.
        if (manage) manage->release();
        manage = nullptr;
        root.reset();
        ConnectionData::sharedConnectionData()->removeAll(true);
        engine::TextureCache::instance().removeAllTextures();
        SceneFixture::TearDown();
        Tween::removePoolObject();
    }

    // The fixture's files with pictures of their own, or nothing at all.
    void useResources(bool withFiles)
    {
        // Without files the root is an empty folder and the loads find nothing. With files this
        // must run after SetUp(), as the pictures are a screenshot of the running scene.
        if (withFiles) {
            std::filesystem::copy(kFixture, folder.path(), std::filesystem::copy_options::recursive);
            const std::string picture = folder.file("picture.png");
            ASSERT_TRUE(engine::captureScreenshot(picture));
            for (const char* name : kPictures) {
                // One picture serves all six names; the tests look at which texture a sprite uses,
                // not at what it shows.
                std::filesystem::copy_file(picture, folder.file(std::string("iphonehd/") + name));
            }
        }
        useRoot(folder.path());
    }
    void useRoot(const std::string& path)
    {
        root = std::make_unique<glacis::test::ResourceRoot>(path);
        // Set after the root is made, so that "ani/pt.png" resolves to "iphonehd/ani/pt.png" under
        // it.
        engine::FileUtils::instance().setSearchFolders({"iphonehd"});
    }
    // A manager with the turret kinds entered, as the context makes it.
    static TD_ResManage* newManager()
    {
        auto* made = new TD_ResManage;
        TD_TurretKinds::registerAll(*made);
        return made;
    }
    void loadManager(bool withStage = true)
    {
        manage = newManager();
        manage->init();
        if (withStage) manage->createRes(layer);
    }
    std::vector<SpriteBatchNode*> layerBatches() const
    {
        std::vector<SpriteBatchNode*> batches;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* batch = dynamic_cast<SpriteBatchNode*>(child)) batches.push_back(batch);
        }
        return batches;
    }
    // Finds by texture name, so it also works after createRes() has replaced the batch; null if
    // the layer has none for that picture.
    SpriteBatchNode* layerBatch(const std::string& picture) const
    {
        for (SpriteBatchNode* batch : layerBatches()) {
            if (batch->getTexture()->getName() == picture) return batch;
        }
        return nullptr;
    }
    static void step(Armature* figure, int frames)
    {
        for (int i = 0; i < frames; ++i) figure->update(kFrame);
    }

    glacis::test::TempFolder folder;
    std::unique_ptr<glacis::test::ResourceRoot> root;
    engine::Layer* layer = nullptr;
    TD_ResManage* manage = nullptr;
};

// What a figure made by the manager must be: the figure `name` (armature and movements alike)
// with a picture of the batch's texture on every bone, its container at z 0 in `batch`, and
// `movement` blending in with the movement's own timing.
void expectFigure(Armature* figure, const std::string& name, SpriteBatchNode* batch, const std::string& movement)
{
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(figure->getName(), name);
    ArmatureAnimation* animation = figure->getAnimation();
    ASSERT_NE(animation, nullptr);
    ArmatureAniData* movements = ConnectionData::sharedConnectionData()->getAnimationData(name);
    ASSERT_NE(movements, nullptr) << name;
    // The same object as in the registry: figures of one name share their movement data.
    EXPECT_EQ(animation->getData(), movements);
    EXPECT_EQ(animation->getMovementName(), movement);
    BoneAniData* played = movements->getAnimation(movement);
    ASSERT_NE(played, nullptr) << name << " lacks " << movement;
    // While blending in, the animation counts the blend's frames and keeps the pass for later:
    // "daiji" of "jslv2" shows 7 and 24. A blend of 0 frames counts as 1.
    EXPECT_EQ(animation->getTotalFrames(), std::max(played->getDurationTo(), 1));
    EXPECT_EQ(animation->getListDuration(), std::max(played->getDurationTween(), 1));
    EXPECT_EQ(animation->getLoop(), -2) << "a looping movement";

    ASSERT_NE(figure->getDisplay(), nullptr);
    EXPECT_EQ(figure->getDisplay()->getParent(), batch);
    EXPECT_EQ(figure->getDisplay()->getZOrder(), 0);
    const ConnectionData::BoneDefinitions* bones = ConnectionData::sharedConnectionData()->getArmatureData(name);
    ASSERT_NE(bones, nullptr);
    ASSERT_FALSE(bones->empty());
    ASSERT_EQ(figure->getBones().size(), bones->size());
    for (const Bone* bone : figure->getBones()) {
        auto* picture = dynamic_cast<engine::Sprite*>(bone->getDisplay());
        ASSERT_NE(picture, nullptr) << name << " bone " << bone->getName();
        // A batch draws its children with one texture, so a bone picture from another atlas could
        // not be drawn in it.
        EXPECT_EQ(picture->getTexture(), batch->getTexture()) << name << " bone " << bone->getName();
        EXPECT_EQ(picture->getParent(), figure->getDisplay());
    }
}

TEST_F(ResManageTest, InitLoadsTheFiguresAndEveryAtlasAndDestructionUnloadsThem)
{
    useResources(true);
    glacis::test::LogCapture log;
    loadManager(false);
    // The message after << is built only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    ConnectionData* registry = ConnectionData::sharedConnectionData();
    for (const char* figure : {"jslv2", "zdklv1", "tuzi3"}) {
        EXPECT_NE(registry->getArmatureData(figure), nullptr) << figure;
        EXPECT_NE(registry->getAnimationData(figure), nullptr) << figure;
    }
    // One frame for each of the six atlases, so a single atlas left out shows up.
    const char* const frames[] = {"jslv2_bow.png", "tuzi3_ear.png", "1_0.png", "2_0.png", "3_0.png", "1.png"};
    auto& cache = engine::SpriteFrameCache::instance();
    for (const char* frame : frames) EXPECT_NE(cache.spriteFrameByName(frame), nullptr) << frame;

    manage->release();
    manage = nullptr;
    EXPECT_TRUE(registry->getArmarureDatas().empty());
    for (const char* frame : frames) EXPECT_EQ(cache.spriteFrameByName(frame), nullptr) << frame;
}

TEST_F(ResManageTest, MissingFilesCostOneLineEachInLoadOrderAndMakeNoFigures)
{
    useResources(false);
    glacis::test::LogCapture log;
    manage = newManager();
    manage->init();
    // Each figure file is followed by its atlas, turrets before enemies, then the fonts and the
    // map objects. The check looks for the name within the line, so the text around it does not
    // matter.
    const char* const files[] = {"iphonehd/ani/pt.xml", "ani/pt.plist",   "iphonehd/ani/dr.xml", "ani/dr.plist",
                                 "ui/font1.plist",      "ui/font2.plist", "ui/font3.plist",      "map/obj.plist"};
    ASSERT_EQ(log.lines.size(), std::size(files));
    for (std::size_t i = 0; i < std::size(files); ++i) {
        EXPECT_NE(log.lines[i].find(files[i]), std::string::npos) << log.lines[i];
    }
    EXPECT_EQ(log.count("Assert error"), 0);

    manage->createRes(layer);
    // Without pictures there is no batch to add, and without a batch no figure; createRes() still
    // enters the icons.
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_EQ(manage->createPT(104, 2), nullptr);
    EXPECT_EQ(manage->createEnemy(3), nullptr);
    EXPECT_EQ(manage->getTurretRes(104), "ui/js_icon.png") << "icons need no picture";
}

TEST_F(ResManageTest, CreateResPutsOneTurretAndOneEnemyBatchInTheLayerAtZZero)
{
    useResources(true);
    loadManager();
    // An exact count, since layerBatch() would not notice a second batch of the same picture.
    ASSERT_EQ(layerBatches().size(), 2u);
    SpriteBatchNode* turrets = layerBatch("ani/pt.png");
    SpriteBatchNode* enemies = layerBatch("ani/dr.png");
    ASSERT_NE(turrets, nullptr);
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(turrets->getZOrder(), 0);
    EXPECT_EQ(enemies->getZOrder(), 0);
    expectFigure(manage->createPT(101, 1), "xxplv1", turrets, "daiji");
    expectFigure(manage->createEnemy(1), "tuzi1", enemies, "r");

    // A restarted stage asks again: the new batches replace the old ones in the layer.
    engine::RefPtr<SpriteBatchNode> oldTurrets(turrets);
    manage->createRes(layer);
    ASSERT_EQ(layerBatches().size(), 2u);
    // The reference taken above keeps the old batch alive after it leaves the layer. Otherwise its
    // parent could not be read, and the new batch might get the same address and pass for the old
    // one.
    EXPECT_EQ(oldTurrets->getParent(), nullptr);
    EXPECT_NE(layerBatch("ani/pt.png"), oldTurrets.get());
    expectFigure(manage->createPT(101, 1), "xxplv1", layerBatch("ani/pt.png"), "daiji");
}

TEST_F(ResManageTest, CreatePTBuildsTheKindsFigureAtItsLevelPlayingDaiji)
{
    useResources(true);
    loadManager();
    // Puts the plain class in place of the one the kind was entered with, so that no listener is
    // expected below.
    ASSERT_TRUE(manage->registerTurretClass(104, &TD_ResManage::makeFigure<Armature>));
    glacis::test::LogCapture log;
    Armature* figure = manage->createPT(104, 2);
    expectFigure(figure, "jslv2", layerBatch("ani/pt.png"), "daiji");
    // Only level 2 has "bow" in the fixture; with the check on level 1 below it shows that the
    // level picks the data, not just the name.
    EXPECT_NE(figure->getBone("bow"), nullptr);
    EXPECT_EQ(figure->getAnimation()->getTotalFrames(), 7) << "the movement's own blend";
    EXPECT_EQ(figure->getAnimation()->getListDuration(), 24) << "the movement's own pass";
    EXPECT_EQ(figure->getAnimation()->getAniEventListener(), nullptr) << "a plain figure is no listener";

    Armature* levelOne = manage->createPT(104, 1);
    ASSERT_NE(levelOne, nullptr);
    EXPECT_EQ(levelOne->getName(), "jslv1");
    EXPECT_EQ(levelOne->getBone("bow"), nullptr);
    EXPECT_EQ(log.count("Assert error"), 0);
}

TEST_F(ResManageTest, EveryTurretKindBuildsItsOwnFigure)
{
    useResources(true);
    loadManager();
    for (const auto& [id, figure] : kTurretFigures) {
        SCOPED_TRACE(id);
        // The id alone leads to the figure name, and the level is appended: 105 at level 1 is
        // "sdtlv1".
        expectFigure(manage->createPT(id, 1), std::string(figure) + "1", layerBatch("ani/pt.png"), "daiji");
    }
}

TEST_F(ResManageTest, CreatePTIsNullForAKindOutsideTheTableOrWithoutABatch)
{
    useResources(true);
    loadManager(false);
    // Loaded figures are not enough: without a batch from createRes() nothing can be built.
    EXPECT_EQ(manage->createPT(104, 2), nullptr) << "before createRes";
    manage->createRes(layer);
    // 102 is a gap inside the range, 100 and 112 lie just outside it, and the others are far off
    // or negative.
    for (int id : {102, 100, 112, 0, -104, 1, 501}) {
        EXPECT_EQ(manage->createPT(id, 1), nullptr) << id;
    }
    // A null batch given outright is refused; it does not fall back to the stage's batch, which
    // exists here.
    EXPECT_EQ(manage->createPT(104, 2, nullptr), nullptr);
    EXPECT_EQ(manage->createEnemy(3, nullptr), nullptr);
}

TEST_F(ResManageTest, CreateEnemyBuildsTuziOfItsKindPlayingR)
{
    useResources(true);
    loadManager(false);
    EXPECT_EQ(manage->createEnemy(3), nullptr) << "before createRes";
    manage->createRes(layer);
    glacis::test::LogCapture log;
    // The kind number is the suffix of the name, so 3 gives "tuzi3"; enemies have no level.
    Armature* figure = manage->createEnemy(3);
    expectFigure(figure, "tuzi3", layerBatch("ani/dr.png"), "r");
    EXPECT_NE(figure->getBone("ear"), nullptr);
    EXPECT_EQ(figure->getAnimation()->getTotalFrames(), 5);
    expectFigure(manage->createEnemy(1), "tuzi1", layerBatch("ani/dr.png"), "r");
    EXPECT_EQ(log.count("Assert error"), 0);
}

TEST_F(ResManageTest, FiguresGoIntoAGivenBatchWithoutTheStagesBatches)
{
    useResources(true);
    loadManager(false);
    SpriteBatchNode* ownTurrets = SpriteBatchNode::create("ani/pt.png");
    SpriteBatchNode* ownEnemies = SpriteBatchNode::create("ani/dr.png");
    ASSERT_NE(ownTurrets, nullptr);
    ASSERT_NE(ownEnemies, nullptr);
    scene->addChild(ownTurrets);
    scene->addChild(ownEnemies);
    // The given batch is used as it is, though createRes() was never called and the manager has no
    // stage batch of its own.
    expectFigure(manage->createPT(110, 1, ownTurrets), "jgtlv1", ownTurrets, "daiji");
    expectFigure(manage->createEnemy(3, ownEnemies), "tuzi3", ownEnemies, "r");
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(ResManageTest, AFigureOfARegisteredClassListensToItsOwnMovements)
{
    useResources(true);
    loadManager();
    EXPECT_TRUE(manage->registerTurretClass(104, &TD_ResManage::makeFigure<ListeningFigure>));
    EXPECT_TRUE(manage->registerEnemyClass(&TD_ResManage::makeFigure<ListeningFigure>));
    // An unknown kind and a null maker are refused with false. Kind 103 can still be built at the
    // end of the test.
    EXPECT_FALSE(manage->registerTurretClass(102, &TD_ResManage::makeFigure<ListeningFigure>)) << "no kind 102";
    EXPECT_FALSE(manage->registerTurretClass(103, nullptr));
    EXPECT_FALSE(manage->registerEnemyClass(nullptr));

    struct Case {
        Armature* figure;
        const char* movement;
        int blend;
    };
    const Case cases[] = {{manage->createPT(104, 2), "daiji", 7}, {manage->createEnemy(3), "r", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movement);
        auto* figure = dynamic_cast<ListeningFigure*>(c.figure);
        ASSERT_NE(figure, nullptr) << "made by the registered class";
        EXPECT_EQ(figure->getAnimation()->getAniEventListener(), figure);
        // For "daiji" six updates stay silent and the seventh ends the blend and sends "start
        // daiji"; for "r" it is four and the fifth.
        step(figure, c.blend - 1);
        EXPECT_TRUE(figure->events.empty());
        step(figure, 1);
        EXPECT_EQ(figure->events, std::vector<std::string>{std::string("start ") + c.movement});
    }
    // The other kinds keep their class.
    EXPECT_EQ(dynamic_cast<ListeningFigure*>(manage->createPT(103, 1)), nullptr);
}

TEST_F(ResManageTest, TurretIconsComeWithCreateRes)
{
    useResources(true);
    loadManager(false);
    // Icons are filled in by createRes(), so before it even a known kind gives an empty name.
    EXPECT_EQ(manage->getTurretRes(101), "") << "before createRes";
    manage->createRes(layer);
    const std::pair<int, const char*> icons[] = {
        {101, "ui/xxp_icon.png"},
        {103, "ui/bingta_icon.png"},
        {104, "ui/js_icon.png"},
        {105, "ui/dt_icon.png"},
        {106, "ui/hj_icon.png"},
        {107, "ui/dc_icon.png"},
        {108, "ui/dj_icon.png"},
        {109, "ui/tnt_icon.png"},
        {110, "ui/jg_icon.png"},
        {111, "ui/zd_icon.png"},
        {501, ""},
        {102, ""},
    };
    for (const auto& [id, icon] : icons) EXPECT_EQ(manage->getTurretRes(id), icon) << id;
}

TEST_F(ResManageTest, RemoveResKeepsTheStageBatchesForTheNextStage)
{
    useResources(true);
    loadManager();
    manage->removeRes();
    EXPECT_EQ(layerBatches().size(), 2u);
    // The lookup by key finds nothing, but the batches are still in the layer and the manager
    // still builds into them below.
    for (int key : {0, 1, 2, 101}) EXPECT_EQ(manage->getBatachNode(key), nullptr) << key;
    expectFigure(manage->createPT(104, 2), "jslv2", layerBatch("ani/pt.png"), "daiji");
}

// The game's own content: every turret kind at each level and every enemy kind builds a whole
// figure, drawn from its stage batch alone, with the movements the turrets and enemies play.
TEST_F(ResManageTest, EveryKindBuildsFromTheRealContent)
{
    // The generated content is not there in every build, so its absence skips the test instead of
    // failing it.
    if (!std::filesystem::is_directory(GLACIS_RESOURCES)) {
        GTEST_SKIP() << "no generated resources at " << GLACIS_RESOURCES << " (build glacis_content)";
    }
    useRoot(GLACIS_RESOURCES);
    glacis::test::LogCapture log;
    loadManager();
    for (const auto& [id, name] : kTurretFigures) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(std::to_string(id) + " level " + std::to_string(level));
            Armature* figure = manage->createPT(id, level);
            expectFigure(figure, name + std::to_string(level), layerBatch("ani/pt.png"), "daiji");
            // expectFigure() returns on a null figure without ending this test, hence the check
            // before the pointer is used.
            if (figure) {
                EXPECT_NE(figure->getAnimation()->getData()->getAnimation("gongji"), nullptr);
            }
        }
    }
    for (int id = 1; id <= 11; ++id) {
        SCOPED_TRACE("enemy " + std::to_string(id));
        Armature* figure = manage->createEnemy(id);
        expectFigure(figure, "tuzi" + std::to_string(id), layerBatch("ani/dr.png"), "r");
        if (figure) {
            EXPECT_NE(figure->getAnimation()->getData()->getAnimation("l"), nullptr);
        }
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
