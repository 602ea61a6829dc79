#pragma once
// Reads a PNG or JPEG into a canvas, for the contact sheets.
#include "common/Canvas.h"

#include <filesystem>
#include <optional>

namespace art {

std::optional<Canvas> loadImage(const std::filesystem::path& file);

}  // namespace art
