#pragma once
// The launcher's command line.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DesktopLoop.h"

struct LauncherOptions {
    engine::RunOptions run;
    std::string resources;
    std::string saveDir;
    bool mute = false;
    // The engine's demo scene instead of the game.
    bool demo = false;
    bool help = false;

    // Null with `error` set for an unknown option or a bad value.
    static std::optional<LauncherOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* usage();
};
