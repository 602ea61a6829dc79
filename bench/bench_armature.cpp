// Advancing 150, 500 and 2,000 figures of 10 bones each by one frame while their looping movement
// plays: the tweens' key-frame stepping, the pose composition and the writes into the bone
// sprites. The figures sit in one sprite batch of a running headless scene; only their updates are
// timed. Heap allocations during the timed frames are counted too: poses must be recomputed
// without any. The cost of a figure must not grow with their number (memory that no longer fits
// the caches, lookups that grow). `--figures N` times N figures alone, for a profiler to see one
// count at a time.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "armature/Armature.h"
#include "armature/ConnectionData.h"
#include "armature/Tween.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int kCounts[] = {150, 500, 2000};
constexpr int kBones = 10;
constexpr int kFrames = 600;
constexpr int kRounds = 9;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTargetMs = 1.5;
// At least 600 figures in a millisecond; a figure among 2,000 costs at most 1.2 times one among 150.
constexpr double kTargetFiguresPerMs = 600;
constexpr double kTargetGrowth = 1.2;

using Clock = std::chrono::steady_clock;

// One figure "walker": a root bone and nine bones hanging from it in pairs; an idle movement of
// 48 frames with four key frames per bone, each bone's list offset by its own delay.
std::string figureXml()
{
    std::string xml = "<skeleton><TextureAtlas>";
    for (int b = 0; b < kBones; ++b) {
        xml += "<SubTexture name=\"part" + std::to_string(b) + "\" pX=\"8\" pY=\"8\" width=\"16\" height=\"16\"/>";
    }
    xml += "</TextureAtlas><armatures><armature name=\"walker\">";
    for (int b = 0; b < kBones; ++b) {
        // Integer division builds a tree: b1 and b2 hang from b0, b3 and b4 from b1, and b9 from
        // b4. The root gets no parent attribute.
        std::string parent = b == 0 ? "" : " parent=\"b" + std::to_string((b - 1) / 2) + "\"";
        xml += "<b name=\"b" + std::to_string(b) + "\"" + parent + " bi=\"part" + std::to_string(b) + "\" x=\"" +
               std::to_string(4 + b) + "\" y=\"" + std::to_string(-3 * b) + "\" kX=\"" + std::to_string(b * 5) +
               "\" kY=\"" + std::to_string(b * 5) + "\" z=\"" + std::to_string(b) + "\"/>";
    }
    // The 48 frames are the four key frames of 12 written below; changing one means changing the
    // other.
    xml +=
        "</armature></armatures><animations><animation name=\"walker\">"
        "<mov name=\"daiji\" dr=\"48\" to=\"6\" drTW=\"48\" lp=\"1\">";
    for (int b = 0; b < kBones; ++b) {
        // Delays run from 0 for b0 to 0.45 for b9, so the bones do not all reach their key frames
        // on the same update.
        xml += "<b name=\"b" + std::to_string(b) + "\" dl=\"" + std::to_string(b / 20.0) + "\">";
        for (int k = 0; k < 4; ++k) {
            // Position, rotation, scale, skew and alpha all differ between key frames, which
            // leaves the tweens real work in every channel.
            xml += "<f img=\"part" + std::to_string(b) + "\" x=\"" + std::to_string(k * 2) + "\" y=\"" +
                   std::to_string(k % 2) + "\" rotation=\"" + std::to_string(k * 7 - 10) + "\" cX=\"" +
                   std::to_string(1 + 0.05 * k) + "\" kX=\"" + std::to_string(k * 3) + "\" kY=\"" +
                   std::to_string(k * 3) + "\" alpha=\"" + std::to_string(1 - 0.1 * k) + "\" dr=\"12\"/>";
        }
        xml += "</b>";
    }
    xml += "</mov></animation></animations></skeleton>";
    return xml;
}

engine::Texture2D* makeAtlas()
{
    // One strip of 160 by 16 pixels, with a 16 pixel square for each bone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16 * kBones, 16, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 60, 255));
    engine::Texture2D* texture = engine::Texture2D::createWithSurface(surface, "bench-armature");
    if (!texture) return nullptr;
    for (int b = 0; b < kBones; ++b) {
        // Registered under names such as "part0.png": the skeleton's "part0" plus the ".png" that
        // main passes to Armature::create. These names have to match for the bones to find their
        // pictures.
        engine::SpriteFrameCache::instance().addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(16.0f * b, 0, 16, 16)),
            "part" + std::to_string(b) + ".png");
    }
    return texture;
}

}  // namespace

int main(int argc, char** argv)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Director& director = engine::Director::instance();
    engine::HeadlessRenderer renderer;
    director.setRenderer(&renderer);
    director.setFrameSize({800, 480});
    director.setDesignResolution({800, 480}, engine::ResolutionPolicy::ExactFit);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "glacis-bench-armature.xml";
    std::ofstream(file) << figureXml();
    ConnectionData::sharedConnectionData()->addData(file.string().c_str());
    std::filesystem::remove(file);

    engine::Texture2D* texture = makeAtlas();
    if (!texture) {
        std::fprintf(stderr, "bench_armature: cannot make the atlas: %s\n", SDL_GetError());
        return 1;
    }
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);

    // Each count's figures are built once and kept, and the rounds go through the counts in turn,
    // so that a busy spell of the machine falls on every count alike instead of on one of them.
    using Figures = std::vector<engine::RefPtr<Armature>>;
    auto build = [&](int count) -> Figures {
        Figures figures;
        for (int i = 0; i < count; ++i) {
            Armature* figure = Armature::create("walker", "walker", batch, 0, false, ".png");
            if (!figure || figure->getBones().size() != kBones) return {};
            figure->getDisplay()->setPosition(static_cast<float>(20 + (i % 15) * 50),
                                              static_cast<float>(30 + (i / 15 % 10) * 45));
            figure->getAnimation()->playTo("daiji", -1, -1, true, 0);
            // Spread the figures over their loop, as figures built at different times are.
            for (int k = 0; k < i % 48; ++k) figure->update(kFrame);
            figures.emplace_back(figure);
        }
        return figures;
    };
    struct Timing {
        int count = 0;
        Figures figures;
        std::vector<double> frameMs;
        long long allocations = 0;
        int framesTimed = 0;
        double medianMs() const
        {
            std::vector<double> sorted = frameMs;
            std::sort(sorted.begin(), sorted.end());
            return sorted[sorted.size() / 2];
        }
        double allocationsPerFrame() const { return static_cast<double>(allocations) / framesTimed; }
    };
    auto timeRound = [](Timing& timing) {
        const int frames = kFrames * 150 / timing.count + 1;
        const long long before = allocationCount();
        const Clock::time_point start = Clock::now();
        for (int f = 0; f < frames; ++f) {
            for (const auto& figure : timing.figures) figure->update(kFrame);
        }
        const Clock::time_point end = Clock::now();
        timing.allocations += allocationCount() - before;
        timing.framesTimed += frames;
        timing.frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count() / frames);
    };
    std::vector<Timing> timings;
    auto tearDown = [&] {
        timings.clear();
        director.purge();
        Tween::removePoolObject();
        ConnectionData::sharedConnectionData()->removeAll(true);
    };

    std::vector<int> counts(std::begin(kCounts), std::end(kCounts));
    const bool alone = argc == 3 && std::string(argv[1]) == "--figures";
    if (alone) counts = {std::atoi(argv[2])};
    for (int count : counts) {
        Timing& timing = timings.emplace_back();
        timing.count = count;
        timing.figures = count > 0 ? build(count) : Figures{};
        if (timing.figures.empty()) {
            std::fprintf(stderr, "bench_armature: the figures were not built\n");
            return 1;
        }
    }
    director.mainLoop(kFrame);
    for (int round = 0; round < kRounds; ++round) {
        for (Timing& timing : timings) timeRound(timing);
    }
    if (alone) {
        const double ms = timings[0].medianMs();
        std::printf("bench: armature_%dx10_ms %.4f ms (%.2f us a figure)\n", counts[0], ms, ms * 1000.0 / counts[0]);
        tearDown();
        return 0;
    }

    const double median = timings[0].medianMs();
    const double perBoneUs = median * 1000.0 / (kCounts[0] * kBones);
    double perFrameAllocations = 0;
    for (const Timing& timing : timings)
        perFrameAllocations = std::max(perFrameAllocations, timing.allocationsPerFrame());
    const double figuresPerMs = kCounts[1] / timings[1].medianMs();
    const double growth = (timings[2].medianMs() / kCounts[2]) / (median / kCounts[0]);

    std::printf("bench: armature_150x10_ms %.4f ms (median of %d rounds; target < %.1f ms)\n", median, kRounds,
                kTargetMs);
    std::printf("bench: armature_500x10_ms %.4f ms (%.0f figures a millisecond; target at least %.0f)\n",
                timings[1].medianMs(), figuresPerMs, kTargetFiguresPerMs);
    std::printf("bench: armature_2000x10_ms %.4f ms (a figure costs %.2f times one among 150; target at most %.1f)\n",
                timings[2].medianMs(), growth, kTargetGrowth);
    std::printf(
        "bench: armature_2000_per_figure_ratio %.2f x (a figure among 2,000 against one among 150; target at "
        "most %.1f)\n",
        growth, kTargetGrowth);
    std::printf("bench: armature_bone_us %.4f us (per bone and frame, 150 figures)\n", perBoneUs);
    std::printf("bench: armature_allocations_per_frame %.2f count (the most of the three; target 0)\n",
                perFrameAllocations);

    tearDown();
    return median < kTargetMs && perFrameAllocations == 0 ? 0 : 2;
}
