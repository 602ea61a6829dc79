#pragma once
// Small helpers shared by the drawing tests: a log capture, a temporary resource folder with
// pictures written on the fly, and a renderer that records every quad.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/Renderer.h"
#include "support/LogCapture.h"

namespace glacis::test {

// A fresh folder made the resource root for as long as it lives; removed afterwards.
class TempResources {
public:
    TempResources()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "glacis-render-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_root = pattern;
        auto& files = engine::FileUtils::instance();
        m_previousRoot = files.getResourceRoot();
        m_previousFolders = files.getSearchFolders();
        files.setResourceRoot(m_root.string());
        files.setSearchFolders({});
    }
    ~TempResources()
    {
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(m_previousRoot);
        files.setSearchFolders(m_previousFolders);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    std::filesystem::path path(const std::string& name) const { return m_root / name; }

    void writeBytes(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(path(name).parent_path());
        FILE* file = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    void copyFixture(const std::string& fixture, const std::string& name) const
    {
        std::filesystem::create_directories(path(name).parent_path());
        std::filesystem::copy_file(std::filesystem::path(GLACIS_FIXTURES) / fixture, path(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // A PNG whose pixel (x, y), y down from the top row, is `pixel(x, y)`.
    void writePng(const std::string& name, int width, int height,
                  const std::function<engine::Color4B(int, int)>& pixel) const
    {
        std::filesystem::create_directories(path(name).parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        for (int y = 0; y < height; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < width; ++x) {
                engine::Color4B c = pixel(x, y);
                Uint8* p = row + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
        std::string error;
        EXPECT_TRUE(engine::PictureCodec::writePng(surface, path(name).string(), error)) << error;
        SDL_FreeSurface(surface);
    }

    void writeSolidPng(const std::string& name, int width, int height, engine::Color4B color) const
    {
        writePng(name, width, height, [color](int, int) { return color; });
    }

private:
    std::filesystem::path m_root;
    std::string m_previousRoot;
    std::vector<std::string> m_previousFolders;
};

// The colour of pixel (x, y), y down, of an RGBA32 or any other surface.
inline engine::Color4B pixelAt(SDL_Surface* surface, int x, int y)
{
    Uint32 value = 0;
    auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    std::memcpy(&value, p, surface->format->BytesPerPixel);
    engine::Color4B c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// The picture of tests/fixtures/render/atlas.plist, 64 x 64:
// - "plain.png" at (0, 0), 16 x 8, white;
// - "trimmed.png" at (16, 0), 10 x 6, magenta;
// - "rotated.png", a 12 x 20 picture stored turned clockwise as 20 x 12 at (0, 16), whose
//   quarters are red (top left), green (top right), blue (bottom left) and yellow (bottom right);
// everything else transparent.
namespace atlas {
constexpr engine::Color4B kWhite{255, 255, 255, 255}, kMagenta{255, 0, 255, 255}, kRed{255, 0, 0, 255},
    kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255}, kClear{0, 0, 0, 0};

inline engine::Color4B pixel(int x, int y)
{
    if (x < 16 && y < 8) return kWhite;
    if (x >= 16 && x < 26 && y < 6) return kMagenta;
    if (x < 20 && y >= 16 && y < 28) {
        // Sheet (x', y') holds the picture's (u, v) = (y', 20 - x').
        float u = (y - 16) + 0.5f, v = 20 - (x + 0.5f);
        bool top = v < 10, left = u < 6;
        return top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
    }
    return kClear;
}
}  // namespace atlas

inline void writeAtlas(const TempResources& resources, const std::string& folder = "")
{
    resources.writePng(folder + "atlas.png", 64, 64, atlas::pixel);
    resources.copyFixture("render/atlas.plist", folder + "atlas.plist");
}

struct RecordedQuad {
    engine::Texture2D* texture;
    engine::BlendMode blend;
    engine::Vertex corners[4];
};

// Keeps every quad of the frames drawn since it was made.
class RecordingRenderer : public engine::Renderer {
public:
    void beginFrame(engine::Color4B) override {}
    void drawQuad(engine::Texture2D* texture, engine::BlendMode blend, const engine::Vertex (&quad)[4]) override
    {
        quads.push_back({texture, blend, {quad[0], quad[1], quad[2], quad[3]}});
    }
    void endFrame() override {}

    std::vector<RecordedQuad> quads;
};

}  // namespace glacis::test
