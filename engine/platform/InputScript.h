#pragma once
// Scripted input for headless runs: touches at design coordinates and the back key, each on a
// given frame, fed through the same dispatchers as the window's events.
//   "30:down:400,240; 31:move:410,240; 32:up:410,240; 90:back"
// ("tap" is a down on that frame and an up on the next.)
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct ScriptedInput {
    enum class Kind { Down, Move, Up, Back };
    unsigned long frame = 0;
    Kind kind = Kind::Down;
    Vec2 point;
};

class InputScript {
public:
    // Null with `error` set when the text is malformed.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);

    // Sends every event of `frame` to the director's dispatchers.
    void dispatchFrame(unsigned long frame) const;
    const std::vector<ScriptedInput>& events() const { return m_events; }

private:
    std::vector<ScriptedInput> m_events;
};

}  // namespace engine
