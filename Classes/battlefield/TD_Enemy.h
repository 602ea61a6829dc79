#pragma once
// Everything on the battlefield that has life and can be hit: the wave enemies, which walk their
// path from cell centre to cell centre, carry a carrot and take lasting effects, and the hidden
// backing enemies of the map's obstacles, which never move and only hold the obstacle's life.
//
// Where an enemy goes next is the game layer's decision; it drives the enemy every logic step
// (doLogic, doUpdate) and sweeps it once it is removed (clearData). Killing or leaving
// only sets the removed flag.
//
// The figure advances by its own per-frame update (it follows the time scale and pauses with it),
// so doUpdate never advances the armature again.
#include <array>
#include <optional>
#include <vector>

#include "armature/AnimationEventListener.h"
#include "armature/Armature.h"
#include "battlefield/TD_Time.h"
#include "data/EnemyData.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"

class Carrot;
class TD_Field;
class MapNode;
class MapObj;
class ObjButton;

// Turrets and the game layer use the numbers.
enum EnemyMoveDir {
    MoveNone = 0,
    MoveDown = 1,  // y decreasing
    MoveUp = 2,
    MoveLeft = 3,
    MoveRight = 4,
};

// The kind of a hit handed to doState; 3 and 7 do nothing.
enum EnemyHitState {
    HitNormal = 0,
    HitBlast = 1,
    HitBeam = 2,
    HitDisc = 4,
    HitFreeze = 5,
    HitSlow = 6,
    HitPoison = 8,
};

class TD_Enemy : public Armature, public AnimationEventListener, public TD_Time {
public:
    // One lasting effect, kept per state.
    struct NegativeEffects {
        EnemyHitState state = HitNormal;
        // Frames since it started; poison bites on every whole second of them.
        int ticks = 0;
        float duration = 0;
        float value = 0;
        // The tick of the last restart: the effect lasts its duration from there.
        int restartedAt = 0;
    };

    TD_Enemy() = default;
    ~TD_Enemy() override;

    // The field the enemy lives on, handed in when it is made and before anything else; it
    // outlives the enemy (the game layer lives for the whole run).
    void setField(TD_Field* owner) { field = owner; }
    TD_Field* getField() const { return field; }
    // Copies the record with its life scaled by lifeFactor (lifeOverride, when not 0, replaces
    // it), makes the life board and the beam particle on the game layer and registers the timer
    // part with it.
    void setEnemyData(EnemyData* record, float lifeFactor, int lifeOverride);
    // Stores the cell and stands the display on its centre.
    void setTilePos(int row, int col);
    void setIsMapObj(bool on) { mapObj = on; }
    // Takes a copy of the path (target first) and starts walking it from its last node.
    void updatePath(const std::vector<MapNode*>& nodes);
    // The game layer refilled the own path (getPath): start walking it again.
    void updatePath();
    // One logic step: the next node, one move, the carried carrot, the life board.
    void doLogic(float dt);
    void doUpdate(float dt);
    // A hit; ignored once removed. Damage is truncated before it is taken off.
    void doState(EnemyHitState state, float damage, float value, float duration);
    // Takes n off the life; the bar shrinks from the right while life is left.
    void reduceLife(int n);
    // Gives n life back, never past the life it was set up with.
    void heal(int n);
    // A healer's second: every other wave enemy within its reach gets its life per second.
    void healNeighbours();
    // Removed, with the vanishing puff and, for a reward of 1 or more, the gold pop-up.
    void death();
    // One frame of every lasting effect.
    void timeEvent(float dt) override;
    // Restarts the length of the effect stored under `state` when there is one (its bites keep
    // their beat); otherwise stores a new one.
    void addEffect(EnemyHitState state, float value, float duration);
    // Ends the tint and the slow of every effect.
    void resumeState();
    // Plays the walk to the left or right when that side changes.
    void setMoveDir(EnemyMoveDir dir);
    void move();
    // Where turrets aim and measure: a block obstacle's picture centre, else the display position.
    engine::Vec2 getReferencePos() const;
    // An obstacle drawn from its corner whose picture size is known.
    bool isBlockCollid() const;
    // Called by the sweep that disposes of the enemy (or by the stage's tear-down). A killed
    // obstacle also clears itself off the map here and leaves its gift turrets.
    void clearData();

    void animationHandler(const char* eventType, const char* movementName, const char* frameEventName) override
    {
        (void)eventType, (void)movementName, (void)frameEventName;
    }

    bool isRemove() const { return removed; }
    void doRemove() { removed = true; }
    bool isMapObj() const { return mapObj; }
    bool isTargetable() const { return targetable; }
    void setTargetable(bool on) { targetable = on; }
    bool isAtEnd() const { return atEnd; }
    void setAtEnd(bool on) { atEnd = on; }
    bool isReturning() const { return returning; }
    void setReturning(bool on) { returning = on; }
    // The own path, target first; the game layer refills it and then calls updatePath().
    std::vector<MapNode*>& getPath() { return path; }
    Carrot* getCarriedCarrot() const { return carriedCarrot; }
    void setCarriedCarrot(Carrot* carrot) { carriedCarrot = carrot; }
    Carrot* getTargetCarrot() const { return targetCarrot; }
    void setTargetCarrot(Carrot* carrot) { targetCarrot = carrot; }
    ObjButton* getObstacleButton() const { return obstacleButton; }
    // The button sets itself on creation and clears itself when it goes.
    void setObstacleButton(ObjButton* button) { obstacleButton = button; }
    const EnemyData& getData() const { return data; }
    int getLife() const { return data.life; }
    int getFullLife() const { return fullLife; }
    int getTileRow() const { return tileRow; }
    int getTileCol() const { return tileCol; }
    int getPathIndex() const { return pathIndex; }
    EnemyHitState getEffectState() const { return effectState; }
    EnemyMoveDir getMoveDir() const { return moveDir; }
    EnemyMoveDir getFaceDir() const { return faceDir; }
    float getCurrentSpeed() const { return currentSpeed; }
    // The effect stored under the state, or null.
    const NegativeEffects* getEffect(EnemyHitState state) const;
    engine::Sprite* getLifeBoard() const { return lifeBoard.get(); }
    engine::Sprite* getLifeBar() const { return lifeBar.get(); }
    engine::ParticleSystem* getHitParticle() const { return hitParticle.get(); }

private:
    // The obstacle's record while its button exists, else null.
    MapObj* getMapObj() const;
    // The centre of a block obstacle's picture, from the display position.
    engine::Vec2 getBlockCentre(const MapObj& obj) const;
    void chooseNextNode();
    void placeCarriedCarrot();
    void placeLifeBoard();
    void showLife();
    void playDeathSound() const;
    // The obstacle leaves the map, its gift turrets stand where it was.
    void clearObstacle();
    void detachFromField();

    EnemyHitState effectState = HitNormal;
    EnemyMoveDir moveDir = MoveNone;
    EnemyMoveDir faceDir = MoveNone;
    engine::RefPtr<engine::Sprite> lifeBar;
    engine::RefPtr<engine::Sprite> lifeBoard;
    // Records held by value in the carrots layer, which lives for the whole run.
    Carrot* carriedCarrot = nullptr;
    Carrot* targetCarrot = nullptr;
    // Owned by the map's obstacle menu; the button clears this pointer when it goes.
    ObjButton* obstacleButton = nullptr;
    int tileRow = 0;
    int tileCol = 0;
    int pathIndex = 0;
    bool needNext = true;
    bool removed = false;
    bool returning = false;
    bool atEnd = false;
    bool mapObj = false;
    bool targetable = true;
    bool timeRegistered = false;
    TD_Field* field = nullptr;
    // A killed enemy's clean-up (sound, obstacle, gifts) has run.
    bool cleared = false;
    engine::Vec2 stepTarget;
    float lifeUnit = 1;
    // The life after set-up, which healing never passes.
    int fullLife = 0;
    // Frames alive on the field, for a healer's seconds.
    int healTicks = 0;
    float currentSpeed = 0;
    engine::RefPtr<engine::ParticleSystem> hitParticle;
    EnemyData data;
    // Nodes of the map's walk table, which outlives every enemy of the stage.
    std::vector<MapNode*> path;
    // By state, in the order of the states: effects come and go with every hit and take no
    // storage of their own.
    std::array<std::optional<NegativeEffects>, HitPoison + 1> effects;
};
