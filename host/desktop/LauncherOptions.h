#pragma once
// The launcher's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/AutoplaySettings.h"
#include "engine/platform/DesktopLoop.h"

struct LauncherOptions {
    engine::RunOptions run;
    std::string resources;
    std::string saveDir;
    bool mute = false;
    // --record FILE: the session's input is written there as a script for --input.
    std::string record;
    // The engine's demo scene instead of the game.
    bool demo = false;
    // --stage C_S: straight into that stage (chapter, stage from 1); 0 when not given.
    int stageChapter = 0;
    int stageNumber = 0;
    // --tutorial: with --stage 1_1, the tutorial as a fresh save shows it.
    bool tutorial = false;
    // --autoplay C_S or all: the bot plays that stage, or the campaign from the first stage not yet
    // won (autoplayChapter 0 for all); false when not given.
    bool autoplay = false;
    int autoplayChapter = 0;
    int autoplayStage = 0;
    // --passes N with --autoplay all: the campaign played N times in one process (a soak).
    int autoplayPasses = 1;
    // --autoplay-style, --autoplay-speed, --autoplay-life, --autoplay-continue.
    AutoplaySettings autoplaySettings;
    bool autoplaySettingsGiven = false;
    // --language CODE: the texts' language for this run instead of the stored or the system's one.
    std::string language;
    // --check-resources DIR: check the folder's content and end instead of playing.
    std::string checkResources;
    bool help = false;

    // The most a --input @FILE may hold: a recorded hour of dragging is a few megabytes.
    static constexpr std::uintmax_t kMaxInputFileBytes = 16u << 20;

    // Null with `error` set for an unknown option or a bad value.
    static std::optional<LauncherOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    // The short form, after a bad command line; the whole text with every option and key.
    static const char* usage();
    static const char* helpText();
};
