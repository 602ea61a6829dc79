// Frame preparation of 10,000 tinted, rotated sprites from one atlas, headless: the scene walk
// with its transforms and batching into one vertex array, against a plain loop that computes the
// same vertex array from flat arrays. Nothing is rasterised. The headline figures turn every
// sprite every frame, so the scene rebuilds every transform as the plain loop does; the "still"
// ones keep the rotations, where the scene reuses its cached transforms.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int kSprites = 10000;
constexpr int kFrames = 100;
constexpr int kRounds = 7;
constexpr int kAtlasFrames = 8;
constexpr float kTurnPerFrame = 1.5f;
constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

using Clock = std::chrono::steady_clock;

struct Flat {
    std::vector<engine::Vec2> positions;
    std::vector<float> rotations;
    std::vector<engine::Color4B> colors;
    std::vector<int> frames;
};

// The frames' 32 x 32 cells in a 256 x 32 atlas, and their texture coordinates.
engine::Rect cell(int frame)
{
    return engine::Rect(32.0f * frame, 0, 32, 32);
}

Flat makeSprites()
{
    Flat flat;
    // A fixed linear congruential sequence: the same scene every run.
    unsigned state = 12345;
    auto next = [&state](unsigned range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    for (int i = 0; i < kSprites; ++i) {
        flat.positions.push_back({static_cast<float>(next(800)), static_cast<float>(next(480))});
        flat.rotations.push_back(static_cast<float>(next(360)));
        flat.colors.push_back({static_cast<std::uint8_t>(next(256)), static_cast<std::uint8_t>(next(256)),
                               static_cast<std::uint8_t>(next(256)), static_cast<std::uint8_t>(128 + next(128))});
        flat.frames.push_back(static_cast<int>(next(kAtlasFrames)));
    }
    return flat;
}

// What the plain loop computes for one frame: the quads of every sprite, centred on its position.
void plainFrame(const Flat& flat, int frame, std::vector<engine::Vertex>& out)
{
    const float texWidth = 32.0f * kAtlasFrames, texHeight = 32.0f;
    out.resize(flat.positions.size() * 4);
    for (std::size_t i = 0; i < flat.positions.size(); ++i) {
        float radians = -(flat.rotations[i] + kTurnPerFrame * frame) * kRadiansPerDegree;
        float c = std::cos(radians), s = std::sin(radians);
        engine::Vec2 p = flat.positions[i];
        engine::Vec2 origin{p.x + c * -16 - s * -16, p.y + s * -16 + c * -16};
        engine::Vec2 across{c * 32, s * 32};
        engine::Vec2 up{-s * 32, c * 32};
        engine::Rect r = cell(flat.frames[i]);
        float u0 = r.minX() / texWidth, u1 = r.maxX() / texWidth, v0 = r.maxY() / texHeight, v1 = r.minY() / texHeight;
        engine::Color4B color = flat.colors[i];
        engine::Vertex* q = &out[i * 4];
        q[0] = {origin, color, u0, v0};
        q[1] = {origin + across, color, u1, v0};
        q[2] = {origin + up, color, u0, v1};
        q[3] = {origin + across + up, color, u1, v1};
    }
}

double millisecondsSince(Clock::time_point start, int frames)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

struct Comparison {
    double sceneMs = 1e9;
    double plainMs = 1e9;
    double worstDifference = 0;
};

// Times frames of the scene path and of the plain loop, taking turns; each keeps its best round,
// since other work on the machine only ever slows a round down. Still sprites keep their
// rotation (the scene reuses its cached transforms, the plain loop works from the flat arrays
// every frame); turning ones change it every frame on both paths.
Comparison compare(engine::Director& director, const engine::HeadlessRenderer& renderer,
                   const std::vector<engine::Sprite*>& sprites, const Flat& flat, bool turn)
{
    Comparison result;
    std::vector<engine::Vertex> plain;
    // Warm both paths once so that neither pays first-frame allocations in the timing.
    plainFrame(flat, 0, plain);
    director.drawScene();
    int frame = 0;
    for (int round = 0; round < kRounds; ++round) {
        int first = frame + 1;
        auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            ++frame;
            if (turn) {
                for (std::size_t s = 0; s < sprites.size(); ++s) {
                    sprites[s]->setRotation(flat.rotations[s] + kTurnPerFrame * frame);
                }
            }
            director.drawScene();
        }
        result.sceneMs = std::min(result.sceneMs, millisecondsSince(start, kFrames));
        start = Clock::now();
        for (int i = 0; i < kFrames; ++i) plainFrame(flat, turn ? first + i : 0, plain);
        result.plainMs = std::min(result.plainMs, millisecondsSince(start, kFrames));
    }

    // Both paths must have built the same vertex array, or the comparison means nothing.
    std::span<const engine::Vertex> built = renderer.batch().vertices();
    if (built.size() != plain.size()) result.worstDifference = 1e9;
    for (std::size_t i = 0; i < built.size() && i < plain.size(); ++i) {
        double difference = std::max(std::fabs(built[i].position.x - plain[i].position.x),
                                     std::fabs(built[i].position.y - plain[i].position.y));
        difference = std::max<double>(difference,
                                      std::fabs(built[i].u - plain[i].u) + std::fabs(built[i].v - plain[i].v));
        if (!(built[i].color == plain[i].color)) difference = 1e9;
        result.worstDifference = std::max(result.worstDifference, difference);
    }
    return result;
}

}  // namespace

int main()
{
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 32 * kAtlasFrames, 32, 32, SDL_PIXELFORMAT_RGBA32);
    engine::RefPtr<engine::Texture2D> atlas(engine::Texture2D::createWithSurface(pixels, "bench atlas"));
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
    for (int f = 0; f < kAtlasFrames; ++f) frames.emplace_back(engine::SpriteFrame::create(atlas.get(), cell(f)));

    Flat flat = makeSprites();
    auto& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames[flat.frames[i]].get());
        sprite->setPosition(flat.positions[i]);
        sprite->setRotation(flat.rotations[i]);
        engine::Color4B c = flat.colors[i];
        sprite->setColor({c.r, c.g, c.b});
        sprite->setOpacity(c.a);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director.runWithScene(scene);
    director.mainLoop(0);
    engine::HeadlessRenderer renderer;
    director.setRenderer(&renderer);

    Comparison still = compare(director, renderer, sprites, flat, false);
    Comparison turning = compare(director, renderer, sprites, flat, true);
    std::printf(
        "bench: frame_prep_10k_ms %.3f ms (scene walk, transforms, batching; every sprite turns; %zu draw call)\n",
        turning.sceneMs, renderer.lastFrameStats().drawCalls);
    std::printf("bench: plain_loop_10k_ms %.3f ms\n", turning.plainMs);
    std::printf("bench: render_overhead_ratio %.2f ratio (target <= 2.0)\n", turning.sceneMs / turning.plainMs);
    std::printf("bench: frame_prep_10k_still_ms %.3f ms (no sprite turns)\n", still.sceneMs);
    std::printf("bench: plain_loop_10k_still_ms %.3f ms\n", still.plainMs);
    std::printf("bench: render_overhead_ratio_still %.2f ratio\n", still.sceneMs / still.plainMs);
    director.purge();
    engine::AutoreleasePool::instance().drain();
    double worst = std::max(still.worstDifference, turning.worstDifference);
    if (worst > 0.01) {
        std::printf("bench: vertex arrays differ by %g\n", worst);
        return 1;
    }
    return 0;
}
