/*
 * Fills the shared frame and armature caches, keeps one batch node for turret figures and one for
 * enemy figures, and builds autoreleased figures that draw through them. init loads the caches,
 * and createRes then makes the batches and copies the icons of the kinds registered so far; until
 * it has run, the overloads without a batch argument return null. Turrets and enemies both end in
 * createFigure and differ only in factory, name and first movement. The destructor detaches the
 * nodes and empties the caches again.
 */
#include "data/TD_ResManage.h"

#include "armature/AnimationEventListener.h"
#include "armature/ConnectionData.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace {

// Until a class is entered, enemy figures are plain figures.
constexpr TD_ResManage::FigureFactory kPlainFigure = &TD_ResManage::makeFigure<Armature>;
constexpr const char* kEnemyFigure = "tuzi";

// The files of init in load order. The armature files carry the resolution folder themselves;
// the atlases are found through the search folders.
struct SharedFile {
    bool armature;
    const char* path;
};

// The flag picks the loader in init. In the destructor it also picks which entries are unloaded by
// path, since the armature data goes in a single call.
constexpr SharedFile kSharedFiles[] = {
    {true, "iphonehd/ani/pt.xml"}, {false, "ani/pt.plist"},   {true, "iphonehd/ani/dr.xml"}, {false, "ani/dr.plist"},
    {false, "ui/font1.plist"},     {false, "ui/font2.plist"}, {false, "ui/font3.plist"},     {false, "map/obj.plist"},
};

constexpr const char* kTurretPicture = "ani/pt.png";
constexpr const char* kEnemyPicture = "ani/dr.png";

}  // namespace

TD_ResManage::TD_ResManage() : enemyClass(kPlainFigure) {}

TD_ResManage::~TD_ResManage()
{
    removeRes();
    releaseBatches();
    // The caches are shared by the whole process, so an object whose init never ran must not empty
    // them.
    if (!loaded) return;
    for (const SharedFile& file : kSharedFiles) {
        if (!file.armature) engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(file.path);
    }
    ConnectionData::sharedConnectionData()->removeAll(true);
}

bool TD_ResManage::init()
{
    const engine::FileUtils& files = engine::FileUtils::instance();
    for (const SharedFile& file : kSharedFiles) {
        if (!file.armature) {
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(file.path);
        } else if (files.isFileExist(file.path)) {
            ConnectionData::sharedConnectionData()->addData(file.path);
        } else {
            // The armature loader would add an assert box to its own line; one line is enough.
            engine::log("resources: cannot find %s", file.path);
        }
    }
    // Set even when files were missing, so that the destructor still unloads whatever did load.
    loaded = true;
    return true;
}

void TD_ResManage::createRes(engine::Node* layer)
{
    // Assigning the new pointers alone would drop this object's references but leave the old
    // batches attached to their parent, still drawn.
    releaseBatches();
    turretBatch = engine::RefPtr<engine::SpriteBatchNode>(engine::SpriteBatchNode::create(kTurretPicture));
    enemyBatch = engine::RefPtr<engine::SpriteBatchNode>(engine::SpriteBatchNode::create(kEnemyPicture));
    if (layer) {
        if (turretBatch) layer->addChild(turretBatch.get(), 0);
        if (enemyBatch) layer->addChild(enemyBatch.get(), 0);
    }
    // A copy of the registered kinds as they are now: a kind entered later has no icon until the
    // next createRes.
    for (const auto& [id, kind] : turretKinds) iconTable[id] = kind.icon;
}

Armature* TD_ResManage::createPT(int id, int level)
{
    return createPT(id, level, turretBatch.get());
}

Armature* TD_ResManage::createPT(int id, int level, engine::SpriteBatchNode* batch)
{
    const auto kind = turretKinds.find(id);
    if (!batch || kind == turretKinds.end()) return nullptr;
    // The level is simply appended to the figure name, so a figure "abc" at level 2 is built from
    // "abc2".
    return createFigure(kind->second.make, kind->second.figure + std::to_string(level), batch, "daiji");
}

Armature* TD_ResManage::createEnemy(int id)
{
    return createEnemy(id, enemyBatch.get());
}

Armature* TD_ResManage::createEnemy(int id, engine::SpriteBatchNode* batch)
{
    if (!batch) return nullptr;
    // All enemies share one class; only the name differs, id 3 giving "tuzi3".
    return createFigure(enemyClass, kEnemyFigure + std::to_string(id), batch, "r");
}

Armature* TD_ResManage::createFigure(FigureFactory factory, const std::string& name, engine::SpriteBatchNode* batch,
                                     const char* firstMovement)
{
    Armature* figure = factory();
    if (!figure) return nullptr;
    // The same name serves as the armature's name and as its animation's. Until autorelease the
    // factory's single reference belongs to this method, which is why a failed init ends in a
    // plain delete.
    if (!figure->init(name.c_str(), name.c_str(), batch, 0, false, ".png")) {
        delete figure;
        return nullptr;
    }
    // From here the autorelease pool owns that reference, so a caller that wants the figure beyond
    // the pool's next drain has to retain it.
    figure->autorelease();
    if (ArmatureAnimation* animation = figure->getAnimation()) {
        animation->playTo(firstMovement, -1, -1, true, 0);
        // The cast succeeds only for figure classes that also derive from AnimationEventListener;
        // a plain Armature gives null and plays without a listener.
        if (auto* listener = dynamic_cast<AnimationEventListener*>(figure)) animation->setAniEventListener(listener);
    }
    return figure;
}

std::string TD_ResManage::getTurretRes(int id) const
{
    auto found = iconTable.find(id);
    return found == iconTable.end() ? std::string() : found->second;
}

engine::Node* TD_ResManage::getBatachNode(int key) const
{
    return nodeTable.find(key);
}

void TD_ResManage::removeRes()
{
    for (const auto& entry : nodeTable) entry.second->removeFromParent();
    nodeTable.clear();
}

bool TD_ResManage::registerTurretKind(int id, const std::string& figure, const std::string& icon, FigureFactory factory)
{
    if (!factory || figure.empty()) return false;
    // Replaces the whole entry, so registering a kind again also discards a class set by
    // registerTurretClass.
    turretKinds[id] = {figure, icon, factory};
    return true;
}

bool TD_ResManage::registerTurretClass(int id, FigureFactory factory)
{
    const auto kind = turretKinds.find(id);
    if (!factory || kind == turretKinds.end()) return false;
    // Only later createPT calls use the new class; figures already built stay as they are.
    kind->second.make = factory;
    return true;
}

bool TD_ResManage::registerEnemyClass(FigureFactory factory)
{
    if (!factory) return false;
    enemyClass = factory;
    return true;
}

void TD_ResManage::releaseBatches()
{
    // The list holds the addresses of the members, so the reset clears the members themselves and
    // not copies.
    for (engine::RefPtr<engine::SpriteBatchNode>* batch : {&turretBatch, &enemyBatch}) {
        if (*batch) (*batch)->removeFromParent();
        batch->reset();
    }
}
