#pragma once

namespace engine {

// Frame steps are floats summed in double, so a count lands within rounding noise of a duration
// that is a whole number of frames; this close counts as reached, so that a 1 s timer, action or
// particle duration at 1/60 s ends on frame 60 and not on frame 61.
inline constexpr double kFrameTimeTolerance = 1e-6;

}  // namespace engine
