#pragma once
// Reads back an armature file the figure generator wrote and draws poses from it, taking the
// file's y axis (down) back to the game's, so the strips show what the file really says.
#include "preview/AtlasFile.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace art {

struct FigureFile {
    struct Texture {
        double pivotX = 0, pivotY = 0;
    };
    struct Bone {
        std::string name, texture;
        double x = 0, y = 0;  // game axes, y up
        int z = 0;
    };
    struct Key {
        std::string img;
        double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
        bool hidden = false;
        int duration = 1;
    };
    struct Movement {
        std::string name;
        int duration = 0;
        std::map<std::string, std::vector<Key>> tracks;
    };
    std::map<std::string, Texture> textures;
    std::map<std::string, std::vector<Bone>> armatures;
    std::map<std::string, std::vector<Movement>> animations;
    std::vector<std::string> order;  // armature names in file order
};

std::optional<FigureFile> loadFigures(const std::filesystem::path& xml);

// Draws `figure` at frame `frame` of `movement` with its origin at (ox, oy) of the target;
// bones named in `turned` are drawn rotated by `degrees` (clockwise), as the game turns heads.
void drawPose(const Canvas& target, const FigureFile& file, const AtlasFile& atlas, const std::string& figure,
              const std::string& movement, double frame, double ox, double oy,
              const std::vector<std::string>& turned = {}, double degrees = 0);

}  // namespace art
