#pragma once
// Scripted input for headless runs: touches at design coordinates and the back key, each on a
// given frame, fed through the same dispatchers as the window's events.
//   "30:down:400,240; 31:move:410,240; 32:up:410,240; 90:back"
// ("tap" is a down on that frame and an up on the next.) An event may carry several fingers,
// joined by "&"; a finger is numbered by its place in the event (0, 1, ...) unless "id@" names it:
//   "10:down:100,100&300,100; 11:move:110,100&310,100; 12:up:1@310,100; 13:up:0@110,100"
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Touch.h"

namespace engine {

struct ScriptedInput {
    enum class Kind { Down, Move, Up, Back };
    unsigned long frame = 0;
    Kind kind = Kind::Down;
    std::vector<TouchPoint> touches;  // none for Back
};

class InputScript {
public:
    // Null with `error` set when the text is malformed.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);

    // Sends one event to the director's dispatchers, the way the window's own input goes.
    static void dispatch(const ScriptedInput& input);
    const std::vector<ScriptedInput>& events() const { return m_events; }

private:
    std::vector<ScriptedInput> m_events;
};

}  // namespace engine
