// The game as a player meets it: in a real X window (the display of $DISPLAY, else an Xvfb this
// benchmark starts), against the least a plain SDL2 program does for the same job (window_floor,
// built beside it, linked with SDL2 alone).
//
//   window_startup_ratio   process start to the first title frame and exit, the launcher against
//                          a program that opens a window and a renderer and presents one frame
//                          (medians of 5, taken in turns)
//   window_frame_ratio     a frame of 4-9 with the bot playing (events, logic, drawing, present;
//                          median of frames in full play) against the same draw calls replayed by
//                          window_floor; its CPU time of all threads a frame, the same way
//   window_rss_mb          the peak resident memory of the game playing that stage in the window,
//   window_rss_ratio       and against the floor's replaying its frames
//
//   bench_window [--renderer gl|software]   (the game's renderer option, by default the one the game
//                                            picks on this machine; the floor follows it)
//   bench_window --play CAPTURE [--renderer R]   (the child that plays and captures)
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "DesktopHostBridge.h"
#include "WindowCapture.h"
#include "autoplay/AutoplayApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/SettingsStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartupRuns = 5;
// The stage's countdown is long over by the first measured frame.
constexpr unsigned long kMeasureFrom = 600;
constexpr unsigned long kMeasureTo = 1800;
constexpr unsigned long kCaptureTo = 2100;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct ChildRun {
    bool ok = false;
    double ms = 0;
    double peakMb = 0;
    std::string out;
};

// Runs `words` to its end with its output in `outFile` (or nowhere): wall time and peak memory.
ChildRun runChild(std::vector<std::string> words, const std::string& outFile = "")
{
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.empty() ? "/dev/null" : outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    Clock::time_point start = Clock::now();
    pid_t child = 0;
    int spawned = posix_spawn(&child, words[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!outFile.empty()) {
        if (std::FILE* file = std::fopen(outFile.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, file)) run.out += buffer;
            std::fclose(file);
        }
    }
    return run;
}

// An X display: $DISPLAY, or an Xvfb started here (its process id in `server`). Empty when none.
std::string ensureDisplay(pid_t& server)
{
    if (const char* display = std::getenv("DISPLAY"); display && *display) return display;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "";
    std::string fd = std::to_string(pipeEnds[1]);
    std::vector<std::string> words{"Xvfb", "-displayfd", fd, "-screen", "0", "1280x800x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    int spawned = posix_spawnp(&server, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string number;
    char c;
    while (spawned == 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (spawned != 0 || number.empty()) {
        server = 0;
        return "";
    }
    std::string display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    return display;
}

// The child: the bot plays 4-9 in a window; frame figures on stdout, frames written to `capturePath`.
int play(const std::string& capturePath, const std::string& renderer)
{
    std::error_code error;
    fs::path save = fs::temp_directory_path() / ("glacis-bench-window-" + std::to_string(getpid()));
    fs::remove_all(save, error);
    fs::create_directories(save, error);
    std::FILE* capture = std::fopen(capturePath.c_str(), "wb");
    if (!capture) return 1;
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(GLACIS_RESOURCES);
    files.setWritablePath(save.string());
    engine::SettingsStore::instance().setDirectory(save.string());
    DesktopHostBridge bridge(save.string(), false);
    TD_HostBridge::install(&bridge);

    std::vector<double> walls;
    double cpuStart = 0, cpuEnd = 0;
    std::unordered_map<engine::Texture2D*, std::uint32_t> written;
    engine::RunOptions options;
    options.fixedStep = true;
    options.silent = true;
    options.frames = kCaptureTo;
    options.renderer = renderer;
    options.onFrameDrawn = [&](unsigned long frame, double seconds) {
        if (frame == kMeasureFrom) cpuStart = cpuSeconds();
        if (frame > kMeasureFrom && frame <= kMeasureTo) walls.push_back(seconds * 1000.0);
        if (frame == kMeasureTo) cpuEnd = cpuSeconds();
        auto* sdl = dynamic_cast<engine::SdlRenderer*>(engine::Director::instance().getRenderer());
        if (!sdl) return;
        if (frame > kMeasureTo) window_capture::writeFrameEnd(capture);
        if (frame != kMeasureTo) return;
        // The frames after the measured ones are captured: writing them costs nothing measured.
        sdl->setSubmitObserver([&](engine::Texture2D* texture, engine::BlendMode blend,
                                   std::span<const SDL_Vertex> vertices) {
            std::uint32_t index = window_capture::kNoTexture;
            if (texture) {
                auto found = written.find(texture);
                if (found == written.end()) {
                    SDL_Surface* surface = texture->getSurface();
                    if (!surface) return;
                    window_capture::writeTexture(capture, surface->w, surface->h, surface->pixels, surface->pitch);
                    texture->releasePixels();
                    found = written.emplace(texture, static_cast<std::uint32_t>(written.size())).first;
                }
                index = found->second;
            }
            window_capture::writeDraw(capture, index, blend == engine::BlendMode::Additive, vertices.data(),
                                      static_cast<std::uint32_t>(vertices.size()));
        });
    };
    int status = 0;
    {
        AutoplayApplication application(4, 9);
        status = engine::DesktopLoop().run(application, options);
    }
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(engine::Director::instance().getRenderer())) {
        sdl->setSubmitObserver(nullptr);
    }
    TD_HostBridge::install(nullptr);
    engine::Director::instance().purge();
    engine::AudioEngine::instance().shutdown();
    std::fclose(capture);
    fs::remove_all(save, error);
    if (status != 0 || walls.size() != kMeasureTo - kMeasureFrom) {
        std::fprintf(stderr, "bench_window: the game did not play %lu frames in a window\n", kCaptureTo);
        return 1;
    }
    std::printf("wall_ms %.4f cpu_ms %.4f frames %zu\n", median(walls),
                (cpuEnd - cpuStart) * 1000.0 / static_cast<double>(walls.size()), walls.size());
    return 0;
}

// "wall_ms W cpu_ms C ..." as printed by the child and the floor.
bool readFrameFigures(const std::string& text, double& wall, double& cpu)
{
    return std::sscanf(text.c_str(), "wall_ms %lf cpu_ms %lf", &wall, &cpu) == 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string renderer;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--renderer") renderer = args[i + 1];
    }
    if (args.size() >= 2 && args[0] == "--play") return play(args[1], renderer);

    pid_t server = 0;
    std::string display = ensureDisplay(server);
    if (display.empty()) {
        std::printf("bench_window: no X display and no Xvfb: skipped\n");
        return 0;
    }
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    fs::path build = self.parent_path().parent_path();
    std::string launcher = (build / "host" / "desktop" / "glacis").string();
    std::string floor = (self.parent_path() / "window_floor").string();
    fs::path work = fs::temp_directory_path() / ("glacis-bench-window-" + std::to_string(getpid()));
    fs::create_directories(work, error);
    if (renderer.empty()) {
        ChildRun probe = runChild({floor, "probe"}, (work / "probe.out").string());
        renderer = probe.ok && engine::SdlRenderer::isCpuRasteriser(probe.out) ? "software" : "gl";
        std::printf("bench_window: the game's renderer here is %s (OpenGL driver: %s)\n", renderer.c_str(),
                    probe.ok ? probe.out.substr(0, probe.out.find('\n')).c_str() : "none");
    }
    std::vector<std::string> rendererWords{"--renderer", renderer};
    std::vector<std::string> floorWords{floor};
    if (renderer == "software") floorWords.push_back("--software");

    int status = 0;
    std::vector<double> game, plain;
    // One warm-up of each fills the file cache; then the two take turns.
    for (int run = 0; run <= kStartupRuns; ++run) {
        std::vector<std::string> gameWords{launcher, "--frames", "1", "--mute", "--save-dir", (work / "save").string()};
        gameWords.insert(gameWords.end(), rendererWords.begin(), rendererWords.end());
        std::vector<std::string> startup = floorWords;
        startup.push_back("startup");
        ChildRun gameRun = runChild(gameWords);
        ChildRun floorRun = runChild(startup);
        if (!gameRun.ok || !floorRun.ok) {
            std::fprintf(stderr, "bench_window: %s failed on %s\n", gameRun.ok ? "window_floor" : "glacis",
                         display.c_str());
            status = 1;
            break;
        }
        if (run > 0) {
            game.push_back(gameRun.ms);
            plain.push_back(floorRun.ms);
        }
    }
    if (status == 0) {
        std::printf("bench: window_startup_ratio %.2f x (to the first title frame and exit %.1f ms, the floor's "
                    "%.1f ms, medians of %d on %s; target at most 1.2)\n",
                    median(game) / median(plain), median(game), median(plain), kStartupRuns, display.c_str());
        std::string capture = (work / "frames.capture").string();
        std::vector<std::string> playWords{self.string(), "--play", capture};
        playWords.insert(playWords.end(), rendererWords.begin(), rendererWords.end());
        ChildRun played = runChild(playWords, (work / "play.out").string());
        std::vector<std::string> replayWords = floorWords;
        replayWords.insert(replayWords.end(), {"replay", capture});
        ChildRun replayed = played.ok ? runChild(replayWords, (work / "replay.out").string()) : ChildRun{};
        double gameWall = 0, gameCpu = 0, floorWall = 0, floorCpu = 0;
        if (!played.ok || !replayed.ok || !readFrameFigures(played.out, gameWall, gameCpu) ||
            !readFrameFigures(replayed.out, floorWall, floorCpu)) {
            std::fprintf(stderr, "bench_window: the stage in a window or its replay failed\n");
            status = 1;
        } else {
            std::printf("bench: window_frame_ratio %.2f x (a frame of 4-9 with the bot playing: %.2f ms wall, the "
                        "floor's replay %.2f ms)\n",
                        gameWall / floorWall, gameWall, floorWall);
            std::printf("bench: window_frame_cpu_ratio %.2f x (CPU of all threads a frame: %.2f ms, the floor's "
                        "%.2f ms)\n",
                        gameCpu / floorCpu, gameCpu, floorCpu);
            std::printf("bench: window_rss_mb %.1f MB (peak, playing 4-9 in the window)\n", played.peakMb);
            std::printf("bench: window_rss_ratio %.2f x (the floor's replay %.1f MB; target at most 1.25)\n",
                        played.peakMb / replayed.peakMb, replayed.peakMb);
        }
    }
    fs::remove_all(work, error);
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    return status;
}
