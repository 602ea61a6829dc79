// Set-up, walking and clean-up of an enemy. Hits, life and lasting effects are in
// TD_EnemyEffects.cpp.
#include "battlefield/TD_Enemy.h"

#include <algorithm>
#include <random>

#include "battlefield/Carrot.h"
#include "battlefield/MapNode.h"
#include "battlefield/ObjButton.h"
#include "battlefield/TD_Field.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapObj.h"
#include "data/TD_ObjInfo.h"
#include "data/TD_ParticleManage.h"
#include "data/TD_SoundManage.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr const char* kLifeBoardPicture = "ui/life_board.png";
constexpr const char* kLifeBarPicture = "ui/life_bar.png";
constexpr const char* kBeamParticle = "lizi/dj6.plist";
constexpr const char* kVanishParticle = "lizi/xiaoshi.plist";
constexpr const char* kObstacleSound = "iphonehd/sound/get_gold.ogg";
constexpr const char* kDeathSounds[] = {
    "iphonehd/sound/death.ogg",   "iphonehd/sound/death_1.ogg", "iphonehd/sound/death_2.ogg",
    "iphonehd/sound/death_3.ogg", "iphonehd/sound/death_4.ogg", "iphonehd/sound/death_5.ogg",
    "iphonehd/sound/death_6.ogg",
};
// Above a wave enemy's feet.
constexpr float kLifeBoardRise = 40;
// Where a carried carrot hangs, by the side the enemy faces.
const engine::Vec2 kCarrotOffsetFacingRight(-20, 5);
const engine::Vec2 kCarrotOffsetFacingLeft(10, 5);

// Without a field or map this gives a default point, so callers need not check for either.
engine::Vec2 cellCentre(const TD_Field* field, int row, int col)
{
    const TD_GameMap* map = field ? field->getFieldMap() : nullptr;
    return map ? map->getTileCenter(row, col) : engine::Vec2();
}

}  // namespace

TD_Enemy::~TD_Enemy()
{
    detachFromField();
}

void TD_Enemy::setEnemyData(EnemyData* record, float lifeFactor, int lifeOverride)
{
    data = record;
    // The fraction is cut off: 55 life at a factor of 1.5 becomes 82.
    data.life = static_cast<int>(static_cast<float>(data.life) * lifeFactor);
    currentSpeed = data.speed;
    // A non-zero override replaces the scaled life altogether, and has to come before fullLife is
    // taken from it.
    if (lifeOverride != 0) data.life = lifeOverride;
    fullLife = data.life;
    healTicks = 0;

    engine::Node* layer = field ? field->getFieldLayer() : nullptr;
    // A second set-up must not leave the first board and particle behind on the game layer.
    detachFromField();
    lifeBoard = engine::RefPtr<engine::Sprite>(engine::Sprite::create(kLifeBoardPicture));
    lifeBar = engine::RefPtr<engine::Sprite>(engine::Sprite::create(kLifeBarPicture));
    if (lifeBoard && lifeBar) {
        // Anchored at its left edge and placed at the board's left edge, half its height up, so a
        // change of width shows at the right end.
        lifeBar->setAnchorPoint(engine::Vec2(0, 0.5f));
        lifeBar->setPosition(0, lifeBoard->getContentSize().height * 0.5f);
        lifeBoard->addChild(lifeBar.get());
    }
    if (lifeBoard) {
        if (layer) layer->addChild(lifeBoard.get());
        lifeBoard->setVisible(false);
    }
    const float barWidth = lifeBar ? lifeBar->getContentSize().width : 0;
    // Life per pixel of bar: 200 life on a 50-pixel bar gives 4. It is 0 when there is no bar
    // width to divide by.
    lifeUnit = barWidth > 0 ? static_cast<float>(data.life) / barWidth : 0;

    const engine::Vec2 position = getDisplay() ? getDisplay()->getPosition() : engine::Vec2();
    hitParticle = engine::RefPtr<engine::ParticleSystem>(
        TD_ParticleManage::createParticle(kBeamParticle, position, layer));

    if (field) {
        field->addTimeObj(this);
        // Remembered so that clearData() takes the enemy off the field's list once.
        timeRegistered = true;
    }
}

void TD_Enemy::setTilePos(int row, int col)
{
    // clearObstacle() later names the obstacle to the map by this cell; move() does not update it.
    tileRow = row;
    tileCol = col;
    if (getDisplay()) getDisplay()->setPosition(cellCentre(field, row, col));
}

// The path runs backwards, with the destination at index 0. With 5 nodes the index starts at 4 and
// chooseNextNode() counts down before reading, so node 3 is the first target. The nodes are raw
// pointers and must outlive their use here.
void TD_Enemy::updatePath(const std::vector<MapNode*>& nodes)
{
    path = nodes;
    pathIndex = static_cast<int>(path.size()) - 1;
    needNext = true;
}

// Walks the stored path again from its beginning, and clears the end mark at once instead of at
// the next node.
void TD_Enemy::updatePath()
{
    pathIndex = static_cast<int>(path.size()) - 1;
    needNext = true;
    atEnd = false;
}

void TD_Enemy::doLogic(float dt)
{
    (void)dt;
    if (removed) return;
    if (!mapObj) {
        // Fewer than two nodes give nowhere to go; chooseNextNode() also relies on this check, as
        // an empty path would leave it no node to read.
        if (needNext && path.size() >= 2) chooseNextNode();
        move();
        placeCarriedCarrot();
    }
    // Placed last so that the board follows this step's movement; obstacles skip the walking but
    // still get their board placed.
    placeLifeBoard();
}

void TD_Enemy::doUpdate(float dt)
{
    (void)dt;
}

void TD_Enemy::chooseNextNode()
{
    // Arriving at node 0 leaves the index at 0, so the following call marks the end. The target is
    // then the cell the enemy stands on, and it waits there until a path is set again.
    if (pathIndex > 0) {
        --pathIndex;
        atEnd = false;
    } else {
        atEnd = true;
        // Carrying or walking home, the path's end is the way off the field.
        if (carriedCarrot || returning) removed = true;
    }
    // The index is the own path's; a path refilled shorter keeps it in range.
    pathIndex = std::clamp(pathIndex, 0, static_cast<int>(path.size()) - 1);
    const MapNode* node = path[static_cast<std::size_t>(pathIndex)];
    stepTarget = cellCentre(field, node->row, node->col);
    needNext = false;

    const engine::Vec2 position = getDisplay() ? getDisplay()->getPosition() : engine::Vec2();
    // The vertical tests come last and win when both axes differ. If neither differs, moveDir
    // keeps its value, which is MoveNone after an arrival.
    if (position.x < stepTarget.x) moveDir = MoveRight;
    if (position.x > stepTarget.x) moveDir = MoveLeft;
    if (position.y < stepTarget.y) moveDir = MoveUp;
    if (position.y > stepTarget.y) moveDir = MoveDown;
}

// Moves currentSpeed units per call along one axis, whatever the time step, and stops exactly on
// the target: from 98 at speed 5 towards 100, 103 is pulled back to 100. The rest of the step is
// not carried over to the next node.
void TD_Enemy::move()
{
    engine::Node* body = getDisplay();
    if (!body || moveDir == MoveNone) return;
    engine::Vec2 position = body->getPosition();
    bool arrived = false;
    switch (moveDir) {
    case MoveDown:
        position.y -= currentSpeed;
        arrived = position.y <= stepTarget.y;
        if (arrived) position.y = stepTarget.y;
        break;
    case MoveUp:
        position.y += currentSpeed;
        arrived = position.y >= stepTarget.y;
        if (arrived) position.y = stepTarget.y;
        break;
    case MoveLeft:
        position.x -= currentSpeed;
        arrived = position.x <= stepTarget.x;
        if (arrived) position.x = stepTarget.x;
        break;
    case MoveRight:
        position.x += currentSpeed;
        arrived = position.x >= stepTarget.x;
        if (arrived) position.x = stepTarget.x;
        break;
    case MoveNone: break;
    }
    const EnemyMoveDir walked = moveDir;
    body->setPosition(position);
    // Walking up or down keeps the last sideways facing, and with it the walk animation and the
    // carrot's side.
    if (walked == MoveLeft || walked == MoveRight) setMoveDir(walked);
    if (arrived) {
        // The next doLogic() picks the new node; until then MoveNone keeps move() from acting.
        needNext = true;
        moveDir = MoveNone;
    }
}

void TD_Enemy::setMoveDir(EnemyMoveDir dir)
{
    // Without this check the walk animation would restart at each sideways step.
    if (dir == faceDir) return;
    if (ArmatureAnimation* walk = getAnimation(); walk && (dir == MoveLeft || dir == MoveRight)) {
        walk->stop();
        walk->playTo(dir == MoveLeft ? "l" : "r", -1, -1, true, 0);
    }
    // Stored even without an animation, since placeCarriedCarrot() reads it.
    faceDir = dir;
}

void TD_Enemy::placeCarriedCarrot()
{
    if (!carriedCarrot || !carriedCarrot->sprite || !getDisplay()) return;
    // Before the enemy has turned right, a facing that is not yet set also takes the left offset.
    const engine::Vec2 offset = faceDir == MoveRight ? kCarrotOffsetFacingRight : kCarrotOffsetFacingLeft;
    carriedCarrot->sprite->setPosition(getDisplay()->getPosition() + offset);
}

void TD_Enemy::placeLifeBoard()
{
    if (!lifeBoard || !getDisplay()) return;
    const engine::Vec2 position = getDisplay()->getPosition();
    if (!mapObj) {
        lifeBoard->setPosition(position.x, position.y + kLifeBoardRise);
    } else {
        lifeBoard->setPosition(getReferencePos());
    }
}

MapObj* TD_Enemy::getMapObj() const
{
    return obstacleButton ? obstacleButton->obj : nullptr;
}

// True only for a large obstacle whose picture has an entry in the object table. getReferencePos()
// depends on these checks when it follows the field, table and record pointers unchecked.
bool TD_Enemy::isBlockCollid() const
{
    const MapObj* obj = getMapObj();
    if (!mapObj || !obj || obj->size != MapObj::kLargeSize) return false;
    return field && field->getObjInfo() && field->getObjInfo()->getObjInfo(obj->pictureId);
}

// Gives the centre of a large obstacle's picture, otherwise the display's position. With 80-pixel
// tiles and a 160 by 160 picture at (400, 300), x is 400 + 40 - 80 = 360 and y is 300 - 40 + 80 =
// 340.
engine::Vec2 TD_Enemy::getReferencePos() const
{
    const engine::Vec2 position = getDisplay() ? getDisplay()->getPosition() : engine::Vec2();
    if (!isBlockCollid()) return position;
    const engine::Size picture = field->getObjInfo()->getObjInfo(getMapObj()->pictureId)->size;
    const TD_GameMap* map = field->getFieldMap();
    const int halfW = map ? map->getTileW() / 2 : 0;
    const int halfH = map ? map->getTileH() / 2 : 0;
    // The picture hangs from the bottom-right corner of its position tile.
    return {position.x + static_cast<float>(halfW) - picture.width * 0.5f,
            position.y - static_cast<float>(halfH) + picture.height * 0.5f};
}

void TD_Enemy::clearData()
{
    // The obstacle button may hold the last other reference to this enemy; letting it go below
    // must not free the enemy while this function still runs.
    engine::RefPtr<TD_Enemy> self(this);
    if (ArmatureAnimation* walk = getAnimation()) walk->stop();
    detachFromField();
    if (timeRegistered) {
        if (field) field->removeTimeObj(this);
        timeRegistered = false;
    }
    // An enemy leaving with life left, such as one that walked off the field, makes no death sound
    // and clears no obstacle.
    if (data.life > 0 || cleared) return;
    // A killed enemy is cleared once, whoever sweeps it first.
    cleared = true;
    playDeathSound();
    if (obstacleButton) clearObstacle();
}

void TD_Enemy::playDeathSound() const
{
    if (mapObj) {
        TD_SoundManage::playSound(kObstacleSound, false);
        return;
    }
    // The random generator belongs to the field, so a wave enemy without one stays silent.
    if (!field) return;
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kDeathSounds) - 1);
    TD_SoundManage::playSound(kDeathSounds[pick(field->getRandom())], false);
}

void TD_Enemy::clearObstacle()
{
    // Keeps the button alive to the end of this function, even if the map lets go of it in
    // removeObj().
    engine::RefPtr<ObjButton> button(obstacleButton);
    TD_GameMap* map = field ? field->getFieldMap() : nullptr;
    int kind = 0;
    int giftKind = 0;
    std::vector<engine::Vec2> tiles;
    if (const MapObj* obj = button->obj) {
        kind = obj->kind;
        giftKind = obj->value;
        // As many gift turrets as the stage's author wrote, never more than it covers.
        const std::size_t count = static_cast<std::size_t>(std::max(obj->turretCount, 0));
        // A count of 3 on 4 tiles copies 3, a count of 5 copies 4, and a negative one copies none.
        tiles.assign(obj->tiles.begin(),
                     obj->tiles.begin() + static_cast<std::ptrdiff_t>(std::min(count, obj->tiles.size())));
    }
    // The map deletes the record here: only the copies above are read after it.
    if (map) map->removeObj(tileRow, tileCol);
    if (kind == MapObj::kGiftKind && field) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // Tiles store the column in x and the row in y.
            const int row = static_cast<int>(tiles[i].y);
            const int col = static_cast<int>(tiles[i].x);
            // The first tile gets its turret without a particle from here.
            if (i > 0)
                TD_ParticleManage::showParticle(kVanishParticle, cellCentre(field, row, col), field->getFieldLayer());
            field->placeGiftTurret(giftKind, row, col);
        }
    }
    button->removeFromParent();
    // From here getMapObj() answers null. The field is told afterwards, when the record and the
    // button's place in the scene are already gone.
    obstacleButton = nullptr;
    if (field) field->obstacleCleared();
}

// Can be called repeatedly: set-up, clearData() and the destructor all use it, and the pointers
// reset at the end turn a second call into a no-op.
void TD_Enemy::detachFromField()
{
    if (lifeBar) lifeBar->removeFromParent();
    if (lifeBoard) lifeBoard->removeFromParent();
    if (hitParticle) {
        hitParticle->stopSystem();
        hitParticle->removeFromParent();
    }
    lifeBar.reset();
    lifeBoard.reset();
    hitParticle.reset();
}
