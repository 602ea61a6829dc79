/*
 * Loads small tile maps and checks the tile ids and flip flags, the tilesets, the one log line
 * that goes with a refused map, and the quads that a loaded map draws. The maps come from fixture
 * files, from strings put together by mapDocument and layer, or from a temporary folder that also
 * holds a real picture. Lookup tests ask the layer for tiles by column and row, with row 0 at the
 * top. Drawing tests visit the scene with a headless renderer and read its batch, where y runs
 * upwards.
 */
#include "engine/nodes/TMXTiledMap.h"
#include "engine/nodes/TMXParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/Base64.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace {

using engine::TMXLayer;
using engine::TMXTiledMap;
using engine::Vec2;
namespace Flag = engine::TMXTileFlag;
using glacis::test::LogCapture;

// GLACIS_FIXTURES has to be a string literal defined for the build, naming the folder that holds
// tmx/.
const std::string kFixtures = std::string(GLACIS_FIXTURES) + "/tmx/";

// Tile ids of the encoding fixtures, rows from the top.
const std::vector<std::vector<std::uint32_t>> kGround = {{1, 2, 0, 3}, {0, 4, 5, 0}, {6, 0, 0, 7}};

using TMXTiledMapTest = glacis::test::SceneFixture;

TEST_F(TMXTiledMapTest, EveryDataEncodingGivesTheSameTiles)
{
    LogCapture log;  // the fixtures' pictures do not exist; only the ids matter here
    for (const char* file : {"encoding_xml.tmx", "encoding_csv.tmx", "encoding_base64.tmx", "encoding_base64_zlib.tmx",
                             "encoding_base64_gzip.tmx"}) {
        SCOPED_TRACE(file);
        TMXTiledMap* map = TMXTiledMap::create(kFixtures + file);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getMapSize(), engine::Size(4, 3));
        EXPECT_EQ(map->getTileSize(), engine::Size(16, 8));
        // Tiles times tile size: 4 x 16 = 64 wide and 3 x 8 = 24 high.
        EXPECT_EQ(map->getContentSize(), engine::Size(64, 24));
        TMXLayer* ground = map->layerNamed("ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->getLayerName(), "ground");
        EXPECT_EQ(ground->getLayerSize(), engine::Size(4, 3));
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                // The coordinate gives the column as x and the row as y, while the table is
                // indexed by row first: Vec2(1, 1) is kGround[1][1], which is 4.
                EXPECT_EQ(ground->tileGIDAt(Vec2(column, row)), kGround[row][column])
                    << "column " << column << " row " << row;
            }
        }
        // Asking for a layer the map does not have gives null, not an empty layer.
        EXPECT_EQ(map->layerNamed("move"), nullptr);
    }
}

TEST_F(TMXTiledMapTest, CoordinatesOutsideTheLayerGiveZero)
{
    LogCapture log;
    TMXTiledMap* map = TMXTiledMap::create(kFixtures + "encoding_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* ground = map->layerNamed("ground");
    ASSERT_NE(ground, nullptr);
    // Every ordered comparison with NaN is false, so a test for being below 0 or past the edge
    // would let it through. Values like 1e30 do not fit an integer, so they have to be turned away
    // before any conversion.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    // The layer is 4 x 3, so column 4 and row 3 are the first ones past its edges. The -0.5 case
    // matters because cutting off its fraction would give column 0, a tile that exists.
    for (Vec2 outside : {Vec2(-1, 0), Vec2(0, -1), Vec2(4, 0), Vec2(0, 3), Vec2(-0.5f, 0), Vec2(nan, 0), Vec2(0, nan),
                         Vec2(huge, huge), Vec2(-huge, 1)}) {
        EXPECT_EQ(ground->tileGIDAt(outside), 0u) << outside.x << "," << outside.y;
        EXPECT_EQ(ground->tileFlagsAt(outside), 0u);
    }
    // A fractional coordinate names the tile it falls in.
    EXPECT_EQ(ground->tileGIDAt(Vec2(3.9f, 2.9f)), 7u);
}

TEST_F(TMXTiledMapTest, FlagBitsAreClearedFromIdsAndKeptAsFlags)
{
    LogCapture log;
    TMXTiledMap* map = TMXTiledMap::create(kFixtures + "flipped.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* layer = map->layerNamed("flipped");
    ASSERT_NE(layer, nullptr);
    struct Case {
        Vec2 tile;
        std::uint32_t gid;
        std::uint32_t flags;
    };
    // TMX keeps the flip flags in the highest bits of the 32-bit id, so an id with a flag left in
    // would be a number above 500 million and not one from 0 to 7. The cases cover single flags,
    // two together, all of them at once, a plain id and an empty cell.
    const Case cases[] = {
        {{0, 0}, 1, Flag::FlippedHorizontally},
        {{1, 0}, 2, Flag::FlippedVertically},
        {{2, 0}, 3, Flag::FlippedDiagonally},
        {{3, 0}, 0, 0},
        {{0, 1}, 4, Flag::All},
        {{1, 1}, 5, 0},
        {{2, 1}, 6, Flag::FlippedHorizontally | Flag::FlippedDiagonally},
        {{3, 1}, 7, Flag::FlippedVertically},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layer->tileGIDAt(c.tile), c.gid) << c.tile.x << "," << c.tile.y;
        EXPECT_EQ(layer->tileFlagsAt(c.tile), c.flags) << c.tile.x << "," << c.tile.y;
    }
}

TEST_F(TMXTiledMapTest, ExternalTilesetIsReadRelativeToItsOwnFolder)
{
    LogCapture log;
    TMXTiledMap* map = TMXTiledMap::create(kFixtures + "external.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getTilesets().size(), 1u);
    const engine::TMXTileset& tileset = map->getTilesets()[0];
    EXPECT_EQ(tileset.name, "forest");
    EXPECT_EQ(tileset.firstGid, 1u);
    EXPECT_EQ(tileset.tileSize, engine::Size(16, 8));
    EXPECT_EQ(tileset.spacing, 2);
    EXPECT_EQ(tileset.margin, 1);
    // The count agrees with the 54 x 20 picture: three columns take 1 + 3 x 16 + 2 x 2 + 1 = 54
    // and two rows take 1 + 2 x 8 + 2 + 1 = 20, which makes six tiles.
    EXPECT_EQ(tileset.tileCount, 6);
    EXPECT_EQ(tileset.imageSize, engine::Size(54, 20));
    // "../pictures/forest.png" from tilesets/ is the map folder's pictures/.
    const std::string expected =
        (std::filesystem::absolute(kFixtures) / "pictures" / "forest.png").lexically_normal().generic_string();
    EXPECT_EQ(tileset.imageName, expected);
    TMXLayer* move = map->layerNamed("move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->tileGIDAt(Vec2(2, 0)), 2u);
    EXPECT_EQ(move->tileGIDAt(Vec2(1, 1)), 3u);

    // Spacing and margin place tile 4 (second row, first column) at (1, 1 + 8 + 2).
    engine::Rect rect;
    // tileRect takes the number within the tileset, counted from 0, so global id 4 with a first id
    // of 1 is asked for as 3.
    ASSERT_TRUE(tileset.tileRect(3, tileset.imageSize, rect));
    EXPECT_EQ(rect, engine::Rect(1, 11, 16, 8));
    // Six tiles are numbered 0 to 5, so 6 is the first that has no place in the picture.
    EXPECT_FALSE(tileset.tileRect(6, tileset.imageSize, rect));
}

TEST_F(TMXTiledMapTest, GidBelongsToTheTilesetWithTheHighestFirstGidNotAboveIt)
{
    LogCapture log;
    TMXTiledMap* map = TMXTiledMap::create(kFixtures + "two_tilesets.tmx");
    ASSERT_NE(map, nullptr);
    const auto& tilesets = map->getTilesets();
    ASSERT_EQ(tilesets.size(), 2u);
    // The file lists them out of order.
    EXPECT_EQ(tilesets[0].name, "grass");
    EXPECT_EQ(tilesets[1].name, "water");
    struct Case {
        std::uint32_t gid;
        const char* tileset;  // null: no tileset
    };
    // Grass starts at id 2 and water at 5. Id 1 lies below both and has no owner. Id 4 is the last
    // before water begins, and 1000 still goes to water, because the search looks at first ids and
    // not at how many tiles a set has.
    for (const Case& c : {Case{1, nullptr}, Case{2, "grass"}, Case{4, "grass"}, Case{5, "water"}, Case{8, "water"},
                          Case{1000, "water"}}) {
        const engine::TMXTileset* owner = engine::findTMXTileset(tilesets, c.gid);
        if (!c.tileset) {
            EXPECT_EQ(owner, nullptr) << c.gid;
        } else {
            ASSERT_NE(owner, nullptr) << c.gid;
            EXPECT_EQ(owner->name, c.tileset) << c.gid;
        }
    }
    // A hidden layer is still built and can be found by name; only its visible flag differs.
    TMXLayer* hidden = map->layerNamed("hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->getOpacity(), 128);
    EXPECT_TRUE(map->layerNamed("ground")->isVisible());
}

// Wraps a body in a map that already has one complete 8 x 8 tileset, so that a refusal comes from
// the attributes or the body under test and not from a missing tileset.
std::string mapDocument(const std::string& mapAttributes, const std::string& body)
{
    return "<?xml version=\"1.0\"?><map " + mapAttributes +
           "><tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png\"/></tileset>" +
           body + "</map>";
}

const std::string kMap2x2 = "orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"";

// The default size matches kMap2x2; a case passes another one to provoke a mismatch. Empty data
// attributes select plain XML tile elements.
std::string layer(const std::string& dataAttributes, const std::string& data,
                  const std::string& size = "width=\"2\" height=\"2\"")
{
    return "<layer name=\"l\" " + size + "><data " + dataAttributes + ">" + data + "</data></layer>";
}

TEST_F(TMXTiledMapTest, UnsupportedOrBrokenMapsAreRefusedWithOneLineNamingFileAndReason)
{
    struct Case {
        const char* name;
        std::string document;
        // A part of the expected log line, not the whole of it.
        const char* reason;
    };
    const std::string csv = "encoding=\"csv\"";
    const std::string base64 = "encoding=\"base64\"";
    // A 2 x 2 layer needs four ids, or 16 bytes once decoded. The short base64 text has 16
    // characters, which give 12 bytes or three ids. The id 4294967296 is 2 to the power of 32, one
    // more than 32 bits can hold. The huge map would need 16384 x 16384, over 268 million tiles,
    // so its size has to be refused from the attributes alone.
    const Case cases[] = {
        {"zstd", mapDocument(kMap2x2, layer(base64 + " compression=\"zstd\"", "KLUv/QBYAAA=")),
         "zstd compression is not supported"},
        {"infinite", mapDocument(kMap2x2 + " infinite=\"1\"", ""), "infinite maps are not supported"},
        {"chunks", mapDocument(kMap2x2, layer(csv, "<chunk x=\"0\" y=\"0\" width=\"2\" height=\"2\">1,1,1,1</chunk>")),
         "chunked layer data"},
        {"tile width 0", mapDocument("width=\"2\" height=\"2\" tilewidth=\"0\" tileheight=\"8\"", ""),
         "tile size 0x8 is not supported"},
        {"tile height 0", mapDocument("width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"0\"", ""),
         "tile size 8x0 is not supported"},
        {"layer size", mapDocument(kMap2x2, layer(csv, "1,1,1", "width=\"3\" height=\"1\"")),
         "is 3x1 tiles but the map is 2x2"},
        {"isometric",
         mapDocument("orientation=\"isometric\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"", ""),
         "orientation 'isometric' is not supported"},
        {"huge map", mapDocument("width=\"16384\" height=\"16384\" tilewidth=\"8\" tileheight=\"8\"", ""), "exceeds"},
        {"negative size", mapDocument("width=\"-2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"", ""),
         "'width' = '-2'"},
        {"too few csv", mapDocument(kMap2x2, layer(csv, "1,2,3")), "holds 3 tiles, expected 4"},
        {"too many csv", mapDocument(kMap2x2, layer(csv, "1,2,3,4,5")), "more than 4"},
        {"csv word", mapDocument(kMap2x2, layer(csv, "1,x,3,4")), "bad CSV tile 'x'"},
        {"gid over 32 bits", mapDocument(kMap2x2, layer(csv, "1,4294967296,3,4")), "bad CSV tile"},
        {"too many xml tiles", mapDocument(kMap2x2, layer("", "<tile/><tile/><tile/><tile/><tile/>")), "more than 4"},
        {"short base64", mapDocument(kMap2x2, layer(base64, "AQAAAAEAAAABAAAA")), "decodes to 12 bytes, expected 16"},
        {"bad base64", mapDocument(kMap2x2, layer(base64, "AQAA*AAA")), "bad base64"},
        {"short zlib", mapDocument(kMap2x2, layer(base64 + " compression=\"zlib\"", "eNpjZGBgYIRiAAAkAAQ=")),
         "decodes to 12 bytes, expected 16"},
        {"truncated zlib", mapDocument(kMap2x2, layer(base64 + " compression=\"zlib\"", "eNpjZGBgYEQ=")), "truncated"},
        // 64 KiB of zeros squeezed into a few bytes: refused as soon as it passes the layer's 16 bytes.
        {"zlib bomb",
         mapDocument(kMap2x2, layer(base64 + " compression=\"zlib\"",
                                    "eNrtwQEBAAAAgJD+r+4ICgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                                    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAGoADwAB")),
         "exceeds 16 bytes"},
        {"gzip header on zlib", mapDocument(kMap2x2, layer(base64 + " compression=\"gzip\"", "eNpjZGBgYIRiAAAkAAQ=")),
         "gzip layer data"},
        {"unknown compression", mapDocument(kMap2x2, layer(base64 + " compression=\"lzma\"", "AAAA")),
         "unknown compression 'lzma'"},
        {"unknown encoding", mapDocument(kMap2x2, layer("encoding=\"hex\"", "00")), "unknown encoding 'hex'"},
        {"no data", mapDocument(kMap2x2, "<layer name=\"l\" width=\"2\" height=\"2\"/>"), "has no data"},
        {"missing tsx", "<map " + kMap2x2 + "><tileset firstgid=\"1\" source=\"nowhere.tsx\"/></map>",
         "cannot read tileset file 'nowhere.tsx'"},
        {"no picture",
         "<map " + kMap2x2 + "><tileset firstgid=\"1\" name=\"p\" tilewidth=\"8\" tileheight=\"8\"/></map>",
         "has no picture"},
        {"same firstgid",
         "<map " + kMap2x2 +
             "><tileset firstgid=\"1\" name=\"a\" tilewidth=\"8\" tileheight=\"8\"><image source=\"a.png\"/></tileset>"
             "<tileset firstgid=\"1\" name=\"b\" tilewidth=\"8\" tileheight=\"8\"><image source=\"b.png\"/></tileset></map>",
         "two tilesets share firstgid 1"},
        {"not xml", "<map width=", "XML error"},
        {"wrong root", "<tileset/>", "root element is not <map>"},
        {"empty", "", "empty document"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer is parsed under this name and no such file is needed. The number makes it
        // different for each case, so a line about another case cannot pass.
        const std::string file = "maps/case_" + std::to_string(index++) + ".tmx";
        // A new capture for each case starts with no lines, which is what makes the count of
        // exactly one meaningful.
        LogCapture log;
        EXPECT_EQ(TMXTiledMap::createFromBuffer(c.document.data(), c.document.size(), file), nullptr);
        // Stops the test here if nothing was logged, because the checks below read the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }
}

// The content checks point into the file: rows and refusals carry their document lines.
TEST(TMXParser, GivesTilePropertiesColumnsAndTheLinesOfRowsAndRefusals)
{
    const std::string head =
        "<map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">\n"
        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\" columns=\"2\">"
        "<image source=\"t.png\"/>\n"
        "<tile id=\"3\"><properties><property name=\"kind\" value=\"path\"/></properties></tile></tileset>\n";
    const std::string csv = head + "<layer name=\"l\"><data encoding=\"csv\">\n1,2,\n\n3,4\n</data></layer>\n</map>";
    const std::string xml = head + "<layer name=\"l\"><data>\n<tile gid=\"1\"/><tile/>\n<tile/>\n<tile/></data></layer></map>";
    LogCapture log;
    for (const auto& [document, rows] : {std::pair{csv, std::vector<int>{5, 7}}, std::pair{xml, std::vector<int>{5, 6}}}) {
        const auto map = engine::TMXParser::parse(document.data(), document.size(), "maps/lines.tmx");
        ASSERT_TRUE(map) << (log.lines.empty() ? "" : log.lines[0]);
        ASSERT_EQ(map->tilesets.size(), 1u);
        EXPECT_EQ(map->tilesets[0].columns, 2);
        // Properties are kept under the tile's number within its tileset, as the id attribute
        // gives it, not under the global id, which would be 4.
        EXPECT_EQ(map->tilesets[0].tileProperties.at(3).at("kind"), "path");
        ASSERT_EQ(map->layers.size(), 1u);
        EXPECT_EQ(map->layers[0].rowLines, rows);
    }
    // The same tileset as a file of its own, as the level tools paint it.
    const std::string tsx = head.substr(head.find("<tileset"), head.rfind('\n') - head.find("<tileset"));
    const auto alone = engine::TMXParser::parseTileset(tsx.data(), tsx.size(), "maps/t.tsx");
    ASSERT_TRUE(alone) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(alone->property(3, "kind"), "path");
    // A tile without the property gives an empty string, so the caller does not have to ask first
    // whether the tile has any.
    EXPECT_EQ(alone->property(2, "kind"), "");
    // The picture name is resolved against the folder of the tileset's own file, maps/.
    EXPECT_EQ(alone->imageName, "maps/t.png");
    EXPECT_EQ(alone->tileCount, 4);
    // Only the width is given here. The missing height is taken from the map, which is why the
    // refusal speaks of 3x2 tiles.
    const std::string narrow = head + "<layer name=\"l\" width=\"3\"><data encoding=\"csv\">1,2,3,4</data></layer></map>";
    engine::TMXParser::Refusal refusal;
    EXPECT_FALSE(engine::TMXParser::parse(narrow.data(), narrow.size(), "maps/narrow.tmx", {}, &refusal));
    EXPECT_EQ(refusal.line, 4);
    EXPECT_NE(refusal.reason.find("is 3x2 tiles but the map is 2x2"), std::string::npos) << refusal.reason;
}

TEST_F(TMXTiledMapTest, MissingFileIsRefusedWithOneLine)
{
    LogCapture log;
    EXPECT_EQ(TMXTiledMap::create("map/map_none.tmx"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("map/map_none.tmx"), std::string::npos);
}

// A 32 x 16 picture: a red tile, then a blue one.
constexpr const char* kTilesPng =
    "iVBORw0KGgoAAAANSUhEUgAAACAAAAAQCAYAAAB3AH1ZAAAAJ0lEQVR42mP4z8DwnxJMofb/DKMOGHXAqANGHTDqgFEHjDpgoB0AANri/C51voF/"
    "AAAAAElFTkSuQmCC";

// Works with a real picture on disk, because drawing needs a texture and its size, while the tests
// above get by with pictures that do not exist.
class TMXDrawingTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The process id keeps test processes that run side by side from writing to, or deleting,
        // each other's folder.
        folder = std::filesystem::path(testing::TempDir()) / ("tmx_drawing_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::vector<unsigned char> png;
        ASSERT_TRUE(engine::decodeBase64(kTilesPng, png));
        std::ofstream(folder / "tiles.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override
    {
        // Every test in this process uses the same folder and picture path, so a cached texture
        // would otherwise carry over to the next one after its file has been deleted.
        engine::TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(folder);
        SceneFixture::TearDown();
    }
    std::string writeMap(const std::string& layers)
    {
        const std::string text =
            "<map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">"
            "<tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\"/></tileset>" +
            layers + "</map>";
        // The stream is a temporary and closes at the end of the statement, so the map is fully
        // written before its path is returned. The picture is named relative to the map and
        // therefore has to be in the same folder.
        std::ofstream(folder / "drawn.tmx") << text;
        return (folder / "drawn.tmx").string();
    }

    std::filesystem::path folder;
};

// A position in the scene and a place in the picture, where u and v run from 0 to 1.
struct ExpectedCorner {
    float x, y, u, v;
};

// Takes exactly four corners in the order the batch stores them, and quad must point at four
// vertices or more. The trace names the quad and the corner, since a failure shows only two
// numbers.
void expectQuad(const engine::Vertex* quad, const ExpectedCorner (&corners)[4], const char* what)
{
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(std::string(what) + " corner " + std::to_string(i));
        EXPECT_FLOAT_EQ(quad[i].position.x, corners[i].x);
        EXPECT_FLOAT_EQ(quad[i].position.y, corners[i].y);
        EXPECT_FLOAT_EQ(quad[i].u, corners[i].u);
        EXPECT_FLOAT_EQ(quad[i].v, corners[i].v);
    }
}

TEST_F(TMXDrawingTest, VisibleLayersDrawEachTileAtTheMapPositionWithItsFlips)
{
    // Top row: tile 1, tile 2 flipped horizontally; bottom row: empty, tile 1 flipped diagonally.
    const std::string flippedH = std::to_string(2u | Flag::FlippedHorizontally);
    const std::string flippedD = std::to_string(1u | Flag::FlippedDiagonally);
    const std::string path = writeMap(
        "<layer name=\"ground\" width=\"2\" height=\"2\"><data encoding=\"csv\">1," + flippedH + ",0," + flippedD +
        "</data></layer>"
        "<layer name=\"move\" width=\"2\" height=\"2\" visible=\"0\"><data encoding=\"csv\">1,1,1,1</data></layer>");
    LogCapture log;
    TMXTiledMap* map = TMXTiledMap::create(path);
    ASSERT_NE(map, nullptr);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // The map is 32 x 32, so with its corner at (100, 50) the bottom row covers y 50 to 66 and the
    // top row 66 to 82. The second column starts at x 116.
    map->setPosition(100, 50);
    scene->addChild(map);

    engine::HeadlessRenderer renderer;
    renderer.beginFrame({});
    scene->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    const auto& batch = renderer.batch();
    // The hidden layer adds nothing; one tileset makes one run.
    ASSERT_EQ(batch.quadCount(), 3u);
    ASSERT_EQ(batch.runs().size(), 1u);
    EXPECT_EQ(batch.runs()[0].blend, engine::BlendMode::Alpha);
    ASSERT_NE(batch.runs()[0].texture, nullptr);
    // Four vertices make a quad, so quad n starts at 4 x n. The empty cell has no quad, which puts
    // the bottom right tile third. Each tile is half of the 32 pixel wide picture: tile 1 covers u
    // from 0 to 0.5 and tile 2 from 0.5 to 1. Mirroring swaps the two ends of u and leaves the
    // positions alone.
    const engine::Vertex* v = batch.vertices().data();
    // Corners: bottom-left, bottom-right, top-left, top-right; v runs down the picture.
    expectQuad(v, {{100, 66, 0, 1}, {116, 66, 0.5f, 1}, {100, 82, 0, 0}, {116, 82, 0.5f, 0}}, "tile 1 at the top left");
    expectQuad(v + 4, {{116, 66, 1, 1}, {132, 66, 0.5f, 1}, {116, 82, 1, 0}, {132, 82, 0.5f, 0}}, "tile 2 mirrored");
    // Mirrored across the diagonal: the picture's top-left corner stays top-left, its top-right
    // corner lands bottom-left.
    expectQuad(v + 8, {{116, 50, 0.5f, 0}, {132, 50, 0.5f, 1}, {116, 66, 0, 0}, {132, 66, 0, 1}}, "tile 1 transposed");
}

TEST_F(TMXDrawingTest, KeptQuadsFollowTheLayersMoveAndColour)
{
    LogCapture log;
    TMXTiledMap* map = TMXTiledMap::create(
        writeMap("<layer name=\"ground\" width=\"2\" height=\"2\"><data encoding=\"csv\">1,0,0,0</data></layer>"));
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    TMXLayer* layer = map->layerNamed("ground");
    ASSERT_NE(layer, nullptr);
    // One renderer serves all the steps, so anything kept from an earlier frame would show up in a
    // later one.
    engine::HeadlessRenderer renderer;
    // The tile's bottom-left corner and colour as drawn after each change (the map scales about
    // its bottom-left corner).
    struct Step {
        const char* change;
        void (*apply)(TMXTiledMap*, TMXLayer*);
        float x, y;
        engine::Color4B color;
    };
    // The changes add up from step to step. The only tile is at the top left of a 32 high map, so
    // its corner starts at (0, 16). Moving the map by (30, 40) gives (30, 56). Scale 2 doubles the
    // 16 within the map to 32, which gives 40 + 32 = 72. The colour steps must leave that position
    // as it is, and the fade must keep the tint.
    const Step steps[] = {
        {"first frame", [](TMXTiledMap*, TMXLayer*) {}, 0, 16, {255, 255, 255, 255}},
        {"nothing changed", [](TMXTiledMap*, TMXLayer*) {}, 0, 16, {255, 255, 255, 255}},
        {"the map moved", [](TMXTiledMap* m, TMXLayer*) { m->setPosition(30, 40); }, 30, 56, {255, 255, 255, 255}},
        {"the map scaled", [](TMXTiledMap* m, TMXLayer*) { m->setScale(2); }, 30, 72, {255, 255, 255, 255}},
        {"the layer tinted", [](TMXTiledMap*, TMXLayer* l) { l->setColor({10, 20, 30}); }, 30, 72, {10, 20, 30, 255}},
        {"the layer faded", [](TMXTiledMap*, TMXLayer* l) { l->setOpacity(128); }, 30, 72, {10, 20, 30, 128}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply(map, layer);
        renderer.beginFrame({});
        scene->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        // Exactly one quad in every frame: beginFrame has emptied the batch, so earlier frames
        // must not pile up in it.
        ASSERT_EQ(renderer.batch().quadCount(), 1u);
        const engine::Vertex& corner = renderer.batch().vertices()[0];
        EXPECT_FLOAT_EQ(corner.position.x, step.x);
        EXPECT_FLOAT_EQ(corner.position.y, step.y);
        EXPECT_EQ(corner.color, step.color);
    }
}

}  // namespace
