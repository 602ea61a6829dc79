/*
 * Runs the sprite table loader and the atlas size loader on fixture files and compares what they
 * return with values written out by hand. Each test first points the file utilities at the fixture
 * folder, and that root has to outlive the loads. Sprite records come back as raw pointers that
 * belong to the caller, so the tests keep an owner beside the list; atlas entries are only
 * borrowed from their table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/TD_ObjInfo.h"
#include "data/TD_ObjXml.h"
#include "engine/base/RefPtr.h"

namespace {

using engine::Vec2;
using glacis::test::LogCapture;
using glacis::test::readerLine;
using glacis::test::ResourceRoot;

// The caller owns the records TD_ObjXml hands out.
struct OwnedObjs {
    // Also runs when an assertion leaves the test early. The struct must not be copied, since both
    // copies would delete the same records.
    ~OwnedObjs()
    {
        for (MapObj* obj : list) delete obj;
    }
    std::vector<MapObj*> list;
};

TEST(MapSpriteTable, ReadsFromTheFirstSpriteDataOnWhateverTheNames)
{
    ResourceRoot root(glacis::test::fixtureFolder("tables"));
    OwnedObjs objs;
    TD_ObjXml().loadXml(1, objs.list);

    // The expected rows are filled by position, so a new field has to be added at the same place
    // in each row.
    struct Expected {
        int kind, pictureId, value, life, size;
        Vec2 position;
        int tileCount, turretCount;
        std::vector<Vec2> tiles;
    };
    const std::vector<Expected> expected = {
        {1, 7, 30, 0, 0, {5, 2}, 1, 0, {{5, 2}}},
        {2, 12, 104, 200, 1, {5, 2}, 4, 2, {{5, 2}, {6, 2}, {5, 3}, {6, 3}}},
        // Missing attributes read as 0; the unpaired last piece of "3,4;4,4;5" is dropped.
        {0, 3, 0, 0, 0, {3, 4}, 0, 0, {{3, 4}, {4, 4}}},
    };
    // Guards the indexing below, which takes both lists to be equally long.
    ASSERT_EQ(objs.list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const MapObj& obj = *objs.list[i];
        const Expected& e = expected[i];
        EXPECT_EQ(obj.kind, e.kind);
        EXPECT_EQ(obj.pictureId, e.pictureId);
        EXPECT_EQ(obj.value, e.value);
        EXPECT_EQ(obj.life, e.life);
        EXPECT_EQ(obj.size, e.size);
        EXPECT_EQ(obj.position, e.position);
        // The count is the one written in the file and is not derived from the tiles: the third
        // record has two tiles and a count of 0.
        EXPECT_EQ(obj.tileCount, e.tileCount);
        EXPECT_EQ(obj.turretCount, e.turretCount);
        EXPECT_EQ(obj.tiles, e.tiles);
    }
}

TEST(MapSpriteTable, TablesWithoutSpriteDataOrWithoutFileGiveNoSpritesAndClearTheList)
{
    ResourceRoot root(glacis::test::fixtureFolder("tables"));
    // The log must match exactly: a table without sprite data (map 2) is silent, while a missing
    // file (map 3) gives one line from the reader.
    struct Case {
        int mapNumber;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {2, {}},
        {3, {readerLine("open", 19, "#fullpathdb/map3_sprite.xml#")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapNumber);
        LogCapture log;
        // The entries were freed by the caller; the loader only forgets them.
        auto stale = std::make_unique<MapObj>();
        // The unique_ptr still owns the record, so a loader that deleted old entries would cause a
        // second delete at the end of this pass.
        std::vector<MapObj*> objs{stale.get()};
        TD_ObjXml().loadXml(c.mapNumber, objs);
        EXPECT_TRUE(objs.empty());
        EXPECT_EQ(log.lines, c.logged);
    }
}

TEST(MapSpriteInfo, PictureSizesComeFromTheAtlasSourceSizes)
{
    ResourceRoot root(glacis::test::fixtureFolder("tables"));
    engine::RefPtr<TD_ObjInfo> infos = TD_ObjInfo::create();
    infos->loadObjInfo();

    struct Case {
        int id;
        // Whether an entry is expected at all; for absent ones the size is not looked at.
        bool present;
        engine::Size size;
    };
    const std::vector<Case> cases = {
        {7, true, {120, 96}},
        // "12@2x.png" comes later and also names picture 12.
        {12, true, {300, 200}},
        // An empty size, a size without a comma, no size at all.
        {3, false, {}},
        {4, false, {}},
        {5, false, {}},
        {99, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ObjInfo* info = infos->getObjInfo(c.id);
        // A mismatch in either direction ends the test, so past the next line the pointer is known
        // to be valid.
        ASSERT_EQ(info != nullptr, c.present);
        if (!info) continue;
        EXPECT_EQ(info->id, c.id);
        EXPECT_EQ(info->size, c.size);
    }
}

}  // namespace
