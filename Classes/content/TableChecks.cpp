/*
 * Tests the game's tables for complete records and usable numbers, each function returning its own
 * list of problems. The turret and enemy checks first compare the ids present with the ids
 * expected, then go through the records that exist, so a missing record causes one problem and no
 * failed lookup. Turret data is split over three checks, for texts and lists, prices and reach,
 * and times. The chapter check works on two tables at once, and the about check loads its own
 * file. None of them changes the data it is given.
 */
#include "content/TableChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_Time.h"
#include "data/EnemyData.h"
#include "data/TurretData.h"
#include "turrets/TD_DT.h"
#include "turrets/TD_TurretKinds.h"

namespace content {
namespace {

constexpr int kShovel = TD_TurretKinds::kShovelKind;

// strtod leaves its end pointer at the first character it cannot use, so "12.5" ends at the
// terminator and passes, while "12a" stops at the "a" and fails. An empty text also ends at the
// terminator, hence the separate test for it.
bool isNumber(const std::string& s)
{
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

std::string turretName(int id)
{
    return "turret " + std::to_string(id);
}

// The ids in `expected` that `have` lacks and those it has beyond them, as one problem each.
template <class Table>
void compareIds(const Table& have, const std::set<int>& expected, const std::string& what, const std::string& file,
                Problems& p)
{
    // A missing id has no record to point at, so its problem names only the file, while an extra
    // id below carries its record's place. With 1 to 3 expected and 2 to 4 present, 1 is reported
    // as missing and 4 as unknown.
    for (int id : expected)
        if (!have.count(id)) p.push_back({{file}, "has no " + what + " " + std::to_string(id)});
    for (const auto& [id, record] : have)
        if (!expected.count(id))
            p.push_back({record.place, what + " " + std::to_string(id) + " is not a kind the game knows"});
}

}  // namespace

Problems checkTurretTable(const std::map<int, Turret>& turrets, const std::string& file)
{
    Problems p;
    // The shovel is put in by hand next to the kinds the game lists, so that its record is
    // required rather than reported as unknown.
    std::set<int> kinds{kShovel};
    for (const TD_TurretKind& kind : TD_TurretKinds::all()) kinds.insert(kind.id);
    compareIds(turrets, kinds, "turret", file, p);
    for (const auto& [id, t] : turrets) {
        const std::string name = turretName(id);
        if (t.name.empty() || t.notice.empty() || t.help.empty())
            p.push_back({t.place, name + " lacks its name, notice or help text"});
        for (const auto& [list, pieces] : t.lists) {
            // Once false, the flag stays false, so a list with several bad pieces gives one
            // problem. Both the count and the form must be right: two good numbers fail as well.
            bool numbers = pieces.size() == 3;
            for (const auto& piece : pieces) numbers &= isNumber(piece);
            if (!numbers) p.push_back({t.place, name + ": its " + list + " list is not three numbers"});
        }
    }
    return p;
}

Problems checkTurretPrices(const std::map<int, Turret>& turrets)
{
    Problems p;
    for (const auto& [id, t] : turrets) {
        // The shovel has a record in the table but is held to none of these price and reach rules.
        if (id == kShovel) continue;
        const std::string name = turretName(id);
        // Adds up the costs level by level, since a refund is measured against everything spent so
        // far. With costs of 100, 180 and 260 the sums are 100, 280 and 540, so level 2 may sell
        // for 279 but not for 280.
        double paid = 0;
        for (int level = 1; level <= TurretData::kTopLevel; ++level) {
            const std::string at = name + " level " + std::to_string(level);
            const double cost = t.at("cost", level), sell = t.at("sell", level);
            paid += cost;
            // The test uses the full value and only the message cuts the fraction, so a cost of
            // 999.5 is refused although the text shows 999.
            if (cost < 1 || cost > 999)
                p.push_back({t.place, at + " costs " + std::to_string(static_cast<int>(cost)) +
                                          ", not 1 to 999 (the price board shows three digits)"});
            if (sell < 1) p.push_back({t.place, at + " sells for nothing"});
            if (sell >= paid) p.push_back({t.place, at + " sells for as much as was paid or more"});
            // Written as "not above 0" so that a value that is no number, for which every
            // comparison is false, is caught too.
            if (!(t.at("range", level) > 0)) p.push_back({t.place, at + " reaches nowhere"});
            // The first level has none before it to compare with. An upgrade that keeps the same
            // reach passes.
            if (level > 1 && t.at("range", level) < t.at("range", level - 1))
                p.push_back({t.place, at + ": the upgrade shrinks the reach"});
        }
    }
    return p;
}

Problems checkTurretTimes(const std::map<int, Turret>& turrets)
{
    Problems p;
    for (const auto& [id, t] : turrets) {
        if (id == kShovel) continue;
        for (int level = 1; level <= TurretData::kTopLevel; ++level) {
            const std::string at = turretName(id) + " level " + std::to_string(level);
            // Effects end when their tick count equals duration x ticks a second, compared as floats.
            const float frames = static_cast<float>(t.at("time", level)) * static_cast<float>(TD_Time::kTicksPerSecond);
            // At 60 ticks a second, for example, 1.5 seconds make 90 frames and pass, while 0.33
            // seconds make 19.8, a count that whole ticks never equal. A time of 0 passes.
            if (frames != std::floor(frames))
                p.push_back({t.place, at + ": its effect time is no whole frame and never ends"});
            const float interval = static_cast<float>(t.at("interval", level));
            if (id == TD_DT::kKind) {  // its interval counts frames
                // Here the value is already in frames and must not be multiplied by the tick rate:
                // 30 passes, 30.5 and 0 do not. The other kinds give seconds, and their product is
                // cut to whole ticks: at 60 a second, 0.01 becomes 0 and is reported.
                if (interval != std::floor(interval) || interval < 1.0f)
                    p.push_back({t.place, at + ": its interval is not a whole number of frames"});
            } else if (static_cast<int>(interval * static_cast<float>(TD_Time::kTicksPerSecond)) < 1) {
                p.push_back({t.place, at + " fires in less than a tick"});
            }
        }
    }
    return p;
}

Problems checkEnemyTable(const std::map<int, Enemy>& enemies, const std::string& file)
{
    Problems p;
    std::set<int> expected;
    for (int k = 1; k <= 13; ++k) expected.insert(k);
    compareIds(enemies, expected, "enemy", file, p);
    for (const auto& [id, e] : enemies) {
        const std::string name = "enemy " + std::to_string(id);
        if (e.life <= 0) p.push_back({e.place, name + " has no life"});
        // A life of 0 or less is caught by the test above, so an enemy gets at most one problem
        // about its life.
        if (e.life > EnemyData::kMaxLife)
            p.push_back({e.place, name + " has a life of " + std::to_string(e.life) + ", not 1 to " +
                                      std::to_string(EnemyData::kMaxLife)});
        // A speed of exactly 3 passes. The negated form also catches a value that is no number.
        if (!(e.speed > 0) || e.speed > 3.0)
            p.push_back({e.place, name + " walks at " + std::to_string(e.speed) + ", not above 0 to 3"});
        if (e.gold < 1) p.push_back({e.place, name + " pays no gold"});
        // Healing needs both an amount and a reach, so the two must be above 0 together or not at
        // all. An amount of 5 with a reach of 0 gives the first text, the reverse the second.
        if ((e.heal > 0) != (e.reach > 0))
            p.push_back({e.place, name + (e.heal > 0 ? " heals but reaches no one" : " reaches but heals nothing")});
        // The size is tested first and guards the loop, so no line past the end is read. Lines
        // after the third are not looked at.
        bool lines = e.helpLines.size() >= 3;
        for (std::size_t i = 0; lines && i < 3; ++i) lines = !e.helpLines[i].empty();
        if (!lines) p.push_back({e.place, name + " lacks its three help lines"});
    }
    return p;
}

Problems checkOptions(const Options& o)
{
    Problems p;
    if (!(o.enemyInterval > 0)) p.push_back({o.place, "enemyInterval must be above 0"});
    // The comparison is strict: two equal intervals are reported.
    if (!(o.roundInterval > o.enemyInterval)) p.push_back({o.place, "roundInterval must be longer than enemyInterval"});
    if (!(o.enemySpeed > 0)) p.push_back({o.place, "enemySpeed must be above 0"});
    if (!(o.turretSpeed > 0)) p.push_back({o.place, "turretSpeed must be above 0"});
    return p;
}

Problems checkChapters(const Chapters& chapters, const std::vector<LoadedStage>& stages, const std::string& stageFile)
{
    Problems p;
    std::set<std::string> expected, listed;
    for (std::size_t c = 0; c < chapters.stageCounts.size(); ++c) {
        const int count = chapters.stageCounts[c];
        if (count < 1 || count > 12)
            p.push_back({chapters.place, "chapter " + std::to_string(c + 1) + " has " + std::to_string(count) +
                                             " stages, not 1 to 12 (a stage page shows 12)"});
        // Builds the keys the stage table must hold: 3 stages in chapter 2 give 2_1, 2_2 and 2_3.
        // A count above 12 is cut, so 15 adds twelve keys, and any stage 13 to 15 in the table is
        // then reported as belonging to no chapter.
        for (int s = 1; s <= std::min(count, 12); ++s) expected.insert(std::to_string(c + 1) + "_" + std::to_string(s));
    }
    for (const auto& loaded : stages) {
        const Stage& s = loaded.stage;
        // The insert also records the key, which the search for missing stages below relies on, so
        // this loop must finish first.
        if (!listed.insert(s.key).second) p.push_back({s.place, "stage " + s.key + " is listed twice"});
        if (!expected.count(s.key))
            p.push_back({s.place, "stage " + s.key + " belongs to no chapter of the chapter table"});
    }
    // The set sorts keys as text, so a missing 1_10 is reported before a missing 1_2.
    for (const auto& key : expected)
        if (!listed.count(key)) p.push_back({{stageFile}, "has no stage " + key + ", which the chapter table names"});
    return p;
}

Problems checkAbout(const std::string& root)
{
    Problems p;
    const auto lines = loadAbout(root, p);
    // Loading puts its own problems in the list. The line count is judged only when there are
    // none, so a failed load is not reported a second time as a wrong count.
    if (p.empty() && lines.size() != 4) p.push_back({{resource(root, "db/aboutInfo.xml")}, "does not hold four lines of text"});
    return p;
}

}  // namespace content
