#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by an offset from wherever it stands when the run starts. Moves made by
// others meanwhile (another MoveBy, say) add to it instead of being undone.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 offset);
    MoveBy(float duration, Vec2 offset) : ActionInterval(duration), m_offset(offset) {}

    MoveBy* clone() const override;
    // The move back by the opposite offset.
    FiniteTimeAction* reverse() const override;

protected:
    void onStart() override;
    void update(float t) override;

    Vec2 m_offset;
    Vec2 m_start;
    Vec2 m_previous;  // where this action last put the target
};

// Moves the target to a position, on a straight line from where the run started.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2()), m_end(position) {}

    MoveTo* clone() const override;
    // An absolute move has no reverse.
    FiniteTimeAction* reverse() const override { return nullptr; }
    // Aims an idle move anew, so that one move serves run after run; ignored while it runs.
    void retarget(float duration, Vec2 position);

protected:
    void onStart() override;
    void update(float t) override;

private:
    Vec2 m_end;
};

}  // namespace engine
