/*
 * Turns the rows of the enemy table into EnemyData records filed by kind id. The cells are taken
 * in one forward pass, so the order of the nextValue calls has to match the order of the cells in
 * a row. The optional trait comes from the row's attributes instead and uses up no cell.
 */
#include "data/TD_EnemyXml.h"

#include <algorithm>
#include <string>

#include "data/TD_DBMain.h"
#include "data/TD_TableCell.h"
#include "data/TD_Util.h"
#include "engine/core/Log.h"
#include "xml/TD_Number.h"

namespace {

constexpr int kMaxHealReach = 800;

// A kind's trait rides on its row as attributes, so that the six cells keep their meaning:
// trait="frost-proof", or trait="healer" with heal (life per second) and reach (points).
void readTrait(const TD_DBMain& table, EnemyData& record)
{
    const char* trait = table.rowAttribute("trait");
    if (!trait) return;
    const std::string name(trait);
    if (name == "frost-proof") {
        record.frostProof = true;
    } else if (name == "healer") {
        const char* heal = table.rowAttribute("heal");
        const char* reach = table.rowAttribute("reach");
        // Both numbers are forced into range: reach="1000" is stored as 800, and a negative heal
        // as 0.
        record.healPerSecond = std::clamp(TD_Number::toInt(heal ? heal : ""), 0, EnemyData::kMaxLife);
        record.healReach = std::clamp(TD_Number::toInt(reach ? reach : ""), 0, kMaxHealReach);
    } else {
        // The row is still loaded in full; only the trait fields keep what create gave them.
        engine::log("db/diren.xml: enemy %d has the unknown trait \"%s\"; it plays without one", record.id, trait);
    }
}

}  // namespace

void TD_EnemyXml::loadXml(ReadWatcher* watcher)
{
    TD_DBMain table;
    table.loadFile("db/diren.xml", watcher);
    for (std::string id = table.nextValue("id"); !id.empty(); id = table.nextValue("id")) {
        EnemyData* record = EnemyData::create();
        record->id = TD_Number::toInt(id);
        record->name = table.nextValue("name");
        record->life = std::clamp(TD_Number::toInt(table.nextValue("life")), 0, EnemyData::kMaxLife);
        record->speed = TD_Number::toFloat(table.nextValue("speed"));
        record->gold = TD_Number::toInt(table.nextValue("gold"));
        // rowAttribute is told no row, so this has to run after this record's id is read and
        // before the next one's.
        readTrait(table, *record);
        // The three help lines come together or not at all.
        TD_TableCell texts(table.nextValue("help"), ";");
        // Two pieces leave all three texts as create made them, and a fourth piece is ignored.
        if (texts.size() >= 3) {
            record->text1 = texts.piece(0);
            record->text2 = texts.piece(1);
            record->text3 = texts.piece(2);
            // Only the help lines are converted; the name stays as it was read.
            TD_Util::UTF8ToGBK(record->text1);
            TD_Util::UTF8ToGBK(record->text2);
            TD_Util::UTF8ToGBK(record->text3);
        }
        enemies.insert(record->id, record);
    }
}
