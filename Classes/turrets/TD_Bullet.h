#pragma once
// What an aimed turret launches: an arrow, a dart, a rocket, a disc or a beam. A projectile never
// decides whom it hurts; its turret does, at launch, on arrival or while the disc flies. The
// projectile only moves, marks its own arrival, shows the arrival puff and, for the disc, keeps
// the things it has already cut.
//
// The launching turret owns it (its projectile list, the game layer as parent) and takes it off
// the game layer with cleanup once it sees the arrival flag, or when the turret is cleared; it
// then keeps it for a later shot (TD_BulletPool), which starts it over with resetForReuse.
#include <string>
#include <vector>

#include "battlefield/TD_Enemy.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class MoveTo;
class Sequence;
}  // namespace engine

class TD_Bullet : public engine::Sprite {
public:
    enum bType {
        kArrow = 0,   // moved; arrival puff "lizi/dj7.plist"
        kDart = 1,    // moved; "lizi/dj2.plist"
        kRocket = 2,  // moved; "lizi/dj8.plist", then its turret explodes it
        kDisc = 3,    // self-driven along its angle, spinning; arrives when it leaves the screen
        kBeam = 4,    // stays where it was placed and never arrives
    };

    // The picture as the whole sprite; null (after the engine's log line) when it cannot be loaded.
    static TD_Bullet* create(const std::string& file);

    // The picture it was made with.
    const std::string& getPicture() const { return picture; }
    // Back to the state create() left it in, keeping its picture: no flight, no arrival, no hits,
    // and the sprite standing unturned and unscaled at the origin. Only off any layer.
    void resetForReuse();

    void setType(bType value) { type = value; }
    bType getType() const { return type; }
    // Flies to `point` in `seconds` of action time, then reachTarget. A flight still under way
    // is dropped for the new one.
    void setTargetPoint(engine::Vec2 point, float seconds);
    const engine::Vec2& getTargetPoint() const { return targetPoint; }
    void setStartPoint(engine::Vec2 point) { startPoint = point; }
    // The disc's direction, degrees clockwise from the positive x axis.
    void setAttackAngle(float degrees) { attackAngle = degrees; }
    float getAttackAngle() const { return attackAngle; }

    // The disc's hit list: things it has cut. Removed things are never handed to it again, so
    // the list only keeps them alive until the disc goes.
    void addTargetEnemy(TD_Enemy* enemy);
    bool hasHit(const TD_Enemy* enemy) const;
    void clearHitList() { hitList.clear(); }

    // Arrival: sets the flag and shows the type's puff where the projectile is.
    void reachTarget(engine::Ref* object);
    bool isArrived() const { return arrived; }
    // One step of a disc (turn 15 degrees, 6 or 8 pixels on); other types do nothing. The disc
    // arrives on the step that takes it past an edge of the visible area.
    void doLogic();
    int getSpin() const { return spin; }
    int getTravelled() const { return travelled; }

private:
    std::string picture;
    // Its own flight, made with the first and aimed anew for every later one. The arrival call
    // holds no reference: the projectile owns the flight and outlives it.
    engine::RefPtr<engine::MoveTo> flightMove;
    engine::RefPtr<engine::Sequence> flight;
    engine::Vec2 targetPoint;
    engine::Vec2 startPoint;
    bool arrived = false;
    bType type = kArrow;
    int spin = 0;
    int travelled = 1;
    float attackAngle = 0;
    std::vector<engine::RefPtr<TD_Enemy>> hitList;
};
