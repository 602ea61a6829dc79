// The whole game as the bot plays it, headless and at a fixed step, on the heaviest stage: the
// last one (4-9: the most waves, the three bosses, the most rabbits).
//
//   stage_load_ms      the game layer's initData of that stage (tables already loaded), median
//   frame_median_ms    a full frame in full play (logic, the scene walk and the batch building),
//   frame_p95_ms       from the countdown's end to the result
//   sim_speed_x        game seconds per wall second over the whole stage, entry to result
//   frame_render_overhead_ratio  each frame's preparation against a plain loop that computes the
//                      same vertex array (and its runs) from flat arrays of what each quad is
//   peak_rss_mb        the launcher's peak resident memory over the whole campaign (a child)
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "battlefield/TD_GameMain.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_AppDelegate.h"
#include "shell/TD_Main.h"

namespace {

constexpr int kChapter = 4;
constexpr int kStage = 9;
// Odd, so the median is a load that was really measured: percentile picks index 0.5 * 14 = 7, the
// eighth of the 15 sorted times.
constexpr int kLoads = 15;
constexpr int kPlainRepeats = 3;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes its list by value because it sorts it; the caller's order stays as it was. The index is
// cut down to a whole number and nothing is interpolated: for 101 frames a share of 0.95 reads
// index 95, for 15 values 0.95 * 14 = 13.3 reads index 13. An empty list gives 0, so a stage
// without any frame in play still prints.
double percentile(std::vector<double> values, double share)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// What a quad is, as a plain program would keep it: its corner, the angle and length of its two
// edges (skew makes them differ), its corners' texture coordinates (an atlas may turn a picture),
// tint and texture.
struct FlatQuads {
    // All these arrays run in parallel: entry i of each describes the same quad, so they must grow
    // together.
    std::vector<engine::Vec2> corners;
    std::vector<float> acrossAngle, acrossLength, upAngle, upLength;
    std::vector<std::array<float, 8>> uv;
    std::vector<engine::Color4B> colors;
    std::vector<const void*> textures;
};

// Works backwards from the batch the renderer has just built, so the plain loop gets exactly the
// quads of that frame. Only three corners and the first corner's tint are kept; a quad that is no
// parallelogram, or has a tint per corner, would show up later in worstDifference.
FlatQuads flatten(const engine::QuadBatch& batch)
{
    FlatQuads flat;
    std::span<const engine::Vertex> v = batch.vertices();
    for (const engine::QuadRun& run : batch.runs()) {
        // Runs count in quads, the vertex array in vertices, four to a quad: quad 10 begins at
        // vertex 40. Quads are stored in run order, and the later comparison by index relies on
        // that being the order of the vertex array too.
        for (std::size_t q = run.firstQuad; q < run.firstQuad + run.quadCount; ++q) {
            const engine::Vertex* quad = &v[q * 4];
            const engine::Vec2 across = quad[1].position - quad[0].position;
            const engine::Vec2 up = quad[2].position - quad[0].position;
            flat.corners.push_back(quad[0].position);
            // Kept as an angle in degrees, not as a vector, so plainFrame has to do the sine and
            // cosine work for each quad itself.
            flat.acrossAngle.push_back(static_cast<float>(std::atan2(across.y, across.x) / kRadiansPerDegree));
            flat.acrossLength.push_back(std::hypot(across.x, across.y));
            flat.upAngle.push_back(static_cast<float>(std::atan2(up.y, up.x) / kRadiansPerDegree));
            flat.upLength.push_back(std::hypot(up.x, up.y));
            flat.uv.push_back({quad[0].u, quad[0].v, quad[1].u, quad[1].v, quad[2].u, quad[2].v, quad[3].u, quad[3].v});
            flat.colors.push_back(quad[0].color);
            flat.textures.push_back(run.texture);
        }
    }
    return flat;
}

struct PlainRun {
    const void* texture;
    std::size_t first, count;
};

// Rebuilds the vertices and the texture runs from the flat arrays alone. Both outputs belong to
// the caller and are reused from call to call, so once they have grown to the largest frame,
// resizing and clearing them needs no new memory.
void plainFrame(const FlatQuads& flat, std::vector<engine::Vertex>& out, std::vector<PlainRun>& runs)
{
    const std::size_t n = flat.corners.size();
    out.resize(n * 4);
    runs.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // A run ends only where the texture changes between neighbours, since quads must keep
        // their drawing order. Textures A, A, B, A give three runs: A from 0 with 2 quads, B from
        // 2 with 1, A from 3 with 1. A new run starts at count 0 because the next line counts this
        // quad.
        if (runs.empty() || runs.back().texture != flat.textures[i]) runs.push_back({flat.textures[i], i, 0});
        ++runs.back().count;
        const double a = flat.acrossAngle[i] * kRadiansPerDegree, b = flat.upAngle[i] * kRadiansPerDegree;
        const engine::Vec2 across{static_cast<float>(std::cos(a)) * flat.acrossLength[i],
                                  static_cast<float>(std::sin(a)) * flat.acrossLength[i]};
        const engine::Vec2 up{static_cast<float>(std::cos(b)) * flat.upLength[i],
                              static_cast<float>(std::sin(b)) * flat.upLength[i]};
        const engine::Vec2 o = flat.corners[i];
        const std::array<float, 8>& t = flat.uv[i];
        const engine::Color4B c = flat.colors[i];
        engine::Vertex* q = &out[i * 4];
        q[0] = {o, c, t[0], t[1]};
        q[1] = {o + across, c, t[2], t[3]};
        q[2] = {o + up, c, t[4], t[5]};
        q[3] = {o + across + up, c, t[6], t[7]};
    }
}

// The largest deviation over all vertices: the worse of the two position axes, or the sum of both
// texture coordinate errors if that is greater. A different size or tint returns 1e9, which no
// tolerance lets through.
double worstDifference(std::span<const engine::Vertex> built, const std::vector<engine::Vertex>& plain)
{
    if (built.size() != plain.size()) return 1e9;
    double worst = 0;
    for (std::size_t i = 0; i < built.size(); ++i) {
        double d = std::max(std::fabs(built[i].position.x - plain[i].position.x),
                            std::fabs(built[i].position.y - plain[i].position.y));
        d = std::max<double>(d, std::fabs(built[i].u - plain[i].u) + std::fabs(built[i].v - plain[i].v));
        if (!(built[i].color == plain[i].color)) d = 1e9;
        worst = std::max(worst, d);
    }
    return worst;
}

// The launcher playing the whole campaign on a fresh save; its peak resident memory in MB.
double campaignPeakMegabytes(const std::filesystem::path& save)
{
    // The child inherits a copy of any text still buffered here and would write it out a second
    // time when it reopens stdout.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(GLACIS_LAUNCHER, GLACIS_LAUNCHER, "--headless", "--mute", "--autoplay", "all", "--save-dir", save.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit leaves without running the exit handlers and static
        // destructors copied from the parent, and 127 makes the parent report failure.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // The failed fork has to be tested first: wait4 with -1 would wait for any child instead of
    // this one. A child ended by a signal fails WIFEXITED, so its exit status is not read.
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    // Linux gives ru_maxrss in kilobytes: 153600 becomes 150 MB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main()
{
    // SDL reads the driver's name when its video part starts, so this has to come before the
    // application launches.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::error_code error;
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "glacis-bench-autoplay";
    // Progress left by an interrupted run would change what is measured. The error argument keeps
    // these calls from throwing when there is nothing to remove.
    std::filesystem::remove_all(save, error);
    std::filesystem::create_directories(save / "stage", error);

    // The director is handed plain pointers to the view and the renderer, so both are declared out
    // here, where they outlive the application and the purge at the end.
    engine::GLView view({800, 480});
    engine::HeadlessRenderer renderer;
    engine::Director& director = engine::Director::instance();
    director.setOpenGLView(&view);
    director.setRenderer(&renderer);
    engine::AudioEngine::instance().useSilentBackend();
    engine::SettingsStore::instance().setDirectory((save / "stage").string());
    engine::FileUtils::instance().setResourceRoot(GLACIS_RESOURCES);

    int status = 0;
    {
        auto application = std::make_unique<TD_AppDelegate>();
        TD_GameMain* game = nullptr;
        // If the launch fails, game is never assigned and stays null, and the next test then stops
        // before it tries to enter the stage.
        if (application->applicationDidFinishLaunching() && (game = getGameMain())) {
            game->getGameMsg()->skipTeaching();
        }
        if (!game || !getMain()->enterStage(kChapter, kStage)) {
            std::fprintf(stderr, "bench_autoplay: stage %d_%d cannot be entered from %s\n", kChapter, kStage,
                         GLACIS_RESOURCES);
            return 1;
        }
        director.mainLoop(kFrame);

        std::vector<double> loads;
        for (int i = 0; i < kLoads; ++i) {
            // Clearing happens before the clock starts and the frame after it stops, so each
            // sample holds initData alone.
            game->clearData();
            const Clock::time_point start = Clock::now();
            game->initData();
            loads.push_back(millisecondsSince(start));
            director.mainLoop(kFrame);
        }

        Autoplay bot(kChapter, kStage, nullptr);
        bot.start();
        std::vector<double> frames;
        double sceneMs = 0, plainMs = 0, worst = 0;
        // The comparison's own work is left out of the stage's wall time.
        double comparingMs = 0;
        std::vector<engine::Vertex> plain;
        std::vector<PlainRun> plainRuns;
        const Clock::time_point stageStart = Clock::now();
        while (!director.isEnding()) {
            // Read before the step, so a frame is judged by the state it began in: the one that
            // ends play still counts, the one that begins it does not.
            const bool inPlay = game->isStarted() && game->getPlayState() == TD_GameMain::kPlaying;
            const Clock::time_point start = Clock::now();
            director.mainLoop(kFrame);
            const Clock::time_point drawn = Clock::now();
            director.drawScene();
            const double sceneFrame = millisecondsSince(drawn);
            // Countdown and result frames are left out of the frame figures but stay in the
            // stage's wall time.
            if (!inPlay) continue;
            frames.push_back(millisecondsSince(start));
            const Clock::time_point comparing = Clock::now();
            const FlatQuads flat = flatten(renderer.batch());
            // The best of the repeats stands for the plain loop, as other work on the machine can
            // only slow it down.
            double best = 1e9;
            for (int r = 0; r < kPlainRepeats; ++r) {
                const Clock::time_point plainStart = Clock::now();
                plainFrame(flat, plain, plainRuns);
                best = std::min(best, millisecondsSince(plainStart));
            }
            sceneMs += sceneFrame;
            plainMs += best;
            worst = std::max(worst, worstDifference(renderer.batch().vertices(), plain));
            comparingMs += millisecondsSince(comparing);
        }
        // Flattening, the plain loops and the checks are subtracted, or they would count as time
        // the game took.
        const double wallSeconds = (millisecondsSince(stageStart) - comparingMs) / 1000.0;
        if (bot.getResults().empty() || !bot.getResults().front().won) {
            std::fprintf(stderr, "bench_autoplay: the bot did not win stage %d_%d\n", kChapter, kStage);
            status = 1;
        }
        const double gameSeconds = bot.getResults().empty() ? 0 : bot.getResults().front().gameSeconds;
        // The trip through float angles and lengths rounds a little, hence a tolerance instead of
        // equality. Beyond it the two loops did different work and their ratio means nothing.
        if (worst > 0.05) {
            std::fprintf(stderr, "bench_autoplay: the plain loop built other vertices (off by %.3f)\n", worst);
            status = 1;
        }
        std::printf("bench: stage_load_ms %.2f ms (initData of stage %d_%d, median of %d; target at most 50)\n",
                    percentile(loads, 0.5), kChapter, kStage, kLoads);
        std::printf("bench: frame_median_ms %.3f ms (%zu frames of full play; target at most 2)\n",
                    percentile(frames, 0.5), frames.size());
        std::printf("bench: frame_p95_ms %.3f ms\n", percentile(frames, 0.95));
        std::printf("bench: sim_speed_x %.0f x (%.0f game seconds in %.2f s, double speed on; target at least 100)\n",
                    gameSeconds / wallSeconds, gameSeconds, wallSeconds);
        // The ratio divides the summed times, so heavy frames weigh more than light ones: 300 ms
        // against 200 ms gives 1.50. With no frame in play the guards print 0 instead of dividing
        // by zero.
        std::printf(
            "bench: frame_render_overhead_ratio %.2f x (scene walk and batching %.3f ms a frame, plain "
            "loop %.3f ms; target at most 2.0)\n",
            plainMs > 0 ? sceneMs / plainMs : 0, sceneMs / std::max<std::size_t>(frames.size(), 1),
            plainMs / std::max<std::size_t>(frames.size(), 1));
    }
    // Comes after the block, when the bot and the application are already destroyed, and while the
    // view and renderer still exist.
    director.purge();
    engine::AudioEngine::instance().shutdown();

    // A directory of its own, so the campaign does not start from the progress the bot has just
    // made.
    const double peak = campaignPeakMegabytes(save / "campaign");
    // A failed campaign does not return early: the figure is still printed, as -1.0, and the save
    // directory is still removed.
    if (peak < 0) {
        std::fprintf(stderr, "bench_autoplay: the campaign did not end well\n");
        status = 1;
    }
    std::printf("bench: peak_rss_mb %.1f MB (the launcher over the whole campaign; target at most 150)\n", peak);
    std::filesystem::remove_all(save, error);
    return status;
}
