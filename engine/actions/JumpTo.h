#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target to a position in `jumps` parabolic hops of the given height; it lands
// exactly on the position. Zero jumps is a straight move; a negative count fails to create.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : ActionInterval(duration), m_end(position), m_height(height), m_jumps(jumps)
    {
    }
    bool init() override { return m_jumps >= 0; }

    JumpTo* clone() const override;

protected:
    void onStart() override;
    void update(float t) override;

private:
    Vec2 m_end;
    float m_height;
    int m_jumps;
    Vec2 m_start;
};

}  // namespace engine
