/*
 * Scores purchases by worth times road covered per gold, and picks among them. setRoad() turns the
 * road into points, coverage() counts those in reach and worth() rates a turret at a level;
 * forEachPurchase() combines the three and hands the useful offers to the greedy or the random
 * chooser. The road must be set first: with none, coverage is 0, so no purchase is offered and
 * idleTurret() would sell turrets.
 */
#include "autoplay/BuildPlanner.h"

#include <algorithm>
#include <cmath>

#include "data/TurretData.h"

namespace {
// Spacing of the road points in pixels, so the least coverage of 4 points is about 32 pixels of
// road.
constexpr float kRoadStep = 8.0f;

// Its beam stays where it was first lit, so a circle of reach says little about whether it idles.
constexpr int kFixedBeamKind = 110;

// Levels count from 1 and the records' arrays from 0; a level out of range uses the nearest one.
std::size_t at(int level)
{
    return static_cast<std::size_t>(std::clamp(level, 1, TurretData::kTopLevel) - 1);
}
}  // namespace

void BuildPlanner::setRoad(const std::vector<engine::Vec2>& cellCentres)
{
    road.clear();
    for (std::size_t i = 0; i + 1 < cellCentres.size(); ++i) {
        const engine::Vec2 from = cellCentres[i];
        const engine::Vec2 to = cellCentres[i + 1];
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        // A 60-pixel stretch gives 7 steps of about 8.6 pixels, and one under 8 pixels still gives
        // 1. Each stretch leaves out its end, which the next one adds as its start, so a shared
        // cell is not counted twice.
        const int steps = std::max(1, static_cast<int>(length / kRoadStep));
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            road.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }
    if (!cellCentres.empty()) road.push_back(cellCentres.back());
}

int BuildPlanner::coverage(engine::Vec2 centre, int range) const
{
    // Distances are cut to whole pixels before comparing, so a point 100.9 away is within a range
    // of 100.
    return static_cast<int>(std::count_if(road.begin(), road.end(), [&](const engine::Vec2& point) {
        return static_cast<int>(std::hypot(point.x - centre.x, point.y - centre.y)) <= range;
    }));
}

double BuildPlanner::worth(const TurretData& record, int level) const
{
    if (auto measured = measuredWorth.at(record.id, level)) return *measured;
    const std::size_t i = at(level);
    // The floor on the interval keeps a zero in the record from dividing.
    return record.damage[i] / std::max(record.interval[i], 0.01f);
}

std::optional<BuildPlanner::Action> BuildPlanner::bestPurchase(const std::vector<Tile>& freeTiles,
                                                               const std::vector<Turret>& turrets,
                                                               const std::map<int, const TurretData*>& records,
                                                               int gold) const
{
    std::optional<Action> best;
    std::optional<Action> affordable;
    // Ties keep the first offer, and upgrades are offered before builds.
    forEachPurchase(freeTiles, turrets, records, [&](const Action& action) {
        if (!best || action.score > best->score) best = action;
        if (action.gold <= gold && (!affordable || action.score > affordable->score)) affordable = action;
    });
    if (best && best->gold <= gold) return best;
    // With 200 gold and a best buy scoring 1.0 for 300, a 200-gold buy scoring 0.85 is made; one
    // scoring 0.7 is passed over and the gold is saved.
    if (best && affordable && affordable->score >= kSavingUp * best->score) return affordable;
    return std::nullopt;
}

std::optional<BuildPlanner::Action> BuildPlanner::randomPurchase(const std::vector<Tile>& freeTiles,
                                                                 const std::vector<Turret>& turrets,
                                                                 const std::map<int, const TurretData*>& records,
                                                                 int gold, std::mt19937& draw) const
{
    std::vector<Action> affordable;
    forEachPurchase(freeTiles, turrets, records, [&](const Action& action) {
        if (action.gold <= gold) affordable.push_back(action);
    });
    if (affordable.empty()) return std::nullopt;
    // Drawn by hand rather than by a distribution, whose results the standard leaves open.
    return affordable[draw() % affordable.size()];
}

// Returns 0 when no record has a price to build; of equal prices the lowest kind wins, as the map
// is walked in key order.
int BuildPlanner::cheapestKind(const std::map<int, const TurretData*>& records)
{
    int cheapest = 0;
    for (const auto& [kind, record] : records) {
        if (record->cost[0] <= 0) continue;
        if (!cheapest || record->cost[0] < records.at(cheapest)->cost[0]) cheapest = kind;
    }
    return cheapest;
}

void BuildPlanner::forEachPurchase(const std::vector<Tile>& freeTiles, const std::vector<Turret>& turrets,
                                   const std::map<int, const TurretData*>& records,
                                   const std::function<void(const Action&)>& offer) const
{
    auto offerHelping = [&](const Action& action) {
        if (action.score > 0) offer(action);
    };
    for (const Turret& turret : turrets) {
        if (!upgrades) break;
        auto found = records.find(turret.kind);
        if (found == records.end() || turret.level >= TurretData::kTopLevel) continue;
        const TurretData& record = *found->second;
        // The price of the level to be reached: a level 1 turret pays cost[1].
        const int cost = record.cost[at(turret.level + 1)];
        if (cost <= 0) continue;
        const double now = worth(record, turret.level) * coverage(turret.centre, record.range[at(turret.level)]);
        const double next = worth(record, turret.level + 1) *
                            coverage(turret.centre, record.range[at(turret.level + 1)]);
        // Only the gain counts: worth 10 over 20 points growing to 16 over 25 is 400 - 200 = 200,
        // a score of 2 at 100 gold.
        offerHelping({Action::Kind::Upgrade, turret.row, turret.col, turret.kind, cost, (next - now) / cost});
    }
    for (const Tile& tile : freeTiles) {
        for (const auto& [kind, record] : records) {
            if (record->cost[0] <= 0) continue;
            const int covered = coverage(tile.centre, record->range[0]);
            if (covered < kLeastCoverage) continue;
            offerHelping({Action::Kind::Build, tile.row, tile.col, kind, record->cost[0],
                          worth(*record, 1) * covered / record->cost[0]});
        }
    }
}

// Gives the first such turret, one per call, and skips kinds without a record. The score stays 0
// because a sale is not compared with purchases.
std::optional<BuildPlanner::Action> BuildPlanner::idleTurret(const std::vector<Turret>& turrets,
                                                             const std::map<int, const TurretData*>& table) const
{
    for (const Turret& turret : turrets) {
        auto found = table.find(turret.kind);
        if (found == table.end() || turret.kind == kFixedBeamKind) continue;
        const TurretData& record = *found->second;
        if (coverage(turret.centre, record.range[at(turret.level)]) < kLeastCoverage) {
            return Action{
                Action::Kind::Sell, turret.row, turret.col, turret.kind, record.sellPrice[at(turret.level)], 0};
        }
    }
    return std::nullopt;
}
