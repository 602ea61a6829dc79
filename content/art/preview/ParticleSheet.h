#pragma once
// Snapshots of every particle effect under "lizi/": each description is simulated with the
// usual emitter rules (gravity and radius modes) and drawn at a few moments, additively on dark.
#include <filesystem>

namespace art {

void writeParticleSheets(const std::filesystem::path& root, const std::filesystem::path& folder);

}  // namespace art
