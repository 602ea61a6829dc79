// Pictures and effects the stage files name: the tileset picture, the stage thumbnails, the
// obstacle atlas frames and the chapters' weather.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>

#include "ContentFixture.h"

namespace content {
namespace {

class ReferencedFiles : public ContentFixture {};

std::vector<unsigned char> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

unsigned be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
unsigned be32(const unsigned char* p) { return (be16(p) << 16) | be16(p + 2); }

// Width and height from a PNG header, or {0, 0}.
std::pair<unsigned, unsigned> pngSize(const std::vector<unsigned char>& b)
{
    static const unsigned char sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return {0, 0};
    return {be32(b.data() + 16), be32(b.data() + 20)};
}

// Width and height from a JPEG's frame header, or {0, 0}.
std::pair<unsigned, unsigned> jpegSize(const std::vector<unsigned char>& b)
{
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {0, 0};
    for (std::size_t i = 2; i + 9 < b.size();) {
        if (b[i] != 0xFF) return {0, 0};
        const unsigned marker = b[i + 1];
        const std::size_t length = be16(&b[i + 2]);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return {be16(&b[i + 7]), be16(&b[i + 5])};
        i += 2 + length;
    }
    return {0, 0};
}

// The "sourceSize" of every frame of a property-list atlas, by frame name.
std::map<std::string, std::pair<int, int>> atlasFrames(const std::string& path)
{
    std::map<std::string, std::pair<int, int>> out;
    tinyxml2::XMLDocument doc;
    if (!parseFile(path, doc)) return out;
    const auto* top = doc.RootElement()->FirstChildElement("dict");
    const tinyxml2::XMLElement* frames = nullptr;
    for (const auto* k = top ? top->FirstChildElement("key") : nullptr; k; k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == "frames") frames = k->NextSiblingElement();
    for (const auto* k = frames ? frames->FirstChildElement("key") : nullptr; k; k = k->NextSiblingElement("key")) {
        const auto* frame = k->NextSiblingElement();
        if (!frame || !k->GetText()) continue;
        for (const auto* f = frame->FirstChildElement("key"); f; f = f->NextSiblingElement("key")) {
            const auto* value = f->NextSiblingElement();
            int w = 0, h = 0;
            if (f->GetText() && std::string(f->GetText()) == "sourceSize" && value && value->GetText() &&
                std::sscanf(value->GetText(), "{%d,%d}", &w, &h) == 2)
                out[k->GetText()] = {w, h};
        }
    }
    return out;
}

TEST_F(ReferencedFiles, TilesetPictureHoldsEveryTileOfTheTileset)
{
    ASSERT_FALSE(tables->stages.empty());
    const auto& first = tables->stages.front();
    ASSERT_TRUE(first.map) << first.mapError;
    const auto [w, h] = pngSize(bytesOf(first.map->tilesetImage));
    const StageMap& m = *first.map;
    EXPECT_EQ(w, static_cast<unsigned>(m.tilesetColumns * m.tileWidth));
    EXPECT_EQ(h, static_cast<unsigned>((m.tileCount + m.tilesetColumns - 1) / m.tilesetColumns * m.tileHeight));
}

TEST_F(ReferencedFiles, EveryStageHasAThumbnailOfTheDesignScreen)
{
    for (const auto& s : tables->stages) {
        const auto size = jpegSize(bytesOf(resource("map/map_" + s.stage.key + ".jpg")));
        EXPECT_EQ(size, (std::pair<unsigned, unsigned>(Screen::width, Screen::height))) << "map_" << s.stage.key << ".jpg";
    }
}

TEST_F(ReferencedFiles, ObstacleAtlasHasEveryPictureAtItsSize)
{
    const auto frames = atlasFrames(resource("map/obj.plist"));
    ASSERT_FALSE(frames.empty()) << "map/obj.plist is missing or has no frames";
    std::set<int> used;
    for (const auto& s : tables->stages)
        for (const auto& o : s.obstacles) used.insert(o.picture);
    for (int picture : used) {
        const auto frame = frames.find(std::to_string(picture) + ".png");
        if (frame == frames.end()) {
            ADD_FAILURE() << "map/obj.plist has no frame " << picture << ".png";
            continue;
        }
        const auto [w, h] = frame->second;
        // The largest picture each obstacle class may have so it stays on its tiles.
        const std::pair<int, int> most = picture <= 10 ? std::pair{64, 60}
                                         : picture <= 13 ? std::pair{136, 64}
                                         : picture <= 16 ? std::pair{136, 128}
                                                         : std::pair{60, 60};
        EXPECT_GT(w, 0);
        EXPECT_LE(w, most.first) << picture << ".png";
        EXPECT_GT(h, 0);
        EXPECT_LE(h, most.second) << picture << ".png";
    }
}

TEST_F(ReferencedFiles, EveryChapterHasItsWeather)
{
    ASSERT_TRUE(tables->chapters);
    for (std::size_t c = 1; c <= tables->chapters->size(); ++c) {
        tinyxml2::XMLDocument doc;
        EXPECT_TRUE(parseFile(searchedResource("lizi/tq" + std::to_string(c) + ".plist"), doc)) << "lizi/tq" << c << ".plist";
    }
}

}  // namespace
}  // namespace content
