#pragma once
// Cairo and fontconfig keep process-wide caches (fonts, glyphs, patterns). A generator releases
// them before it exits, so leak checkers see only our own allocations.
namespace art {

void releaseDrawingCaches();

}  // namespace art
