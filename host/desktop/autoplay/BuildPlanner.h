#pragma once
// The bot's spending rule, that of a greedy player: among every turret it could build on a free
// tile and every upgrade, the one that brings the most worth along the road per gold spent. A
// turret's measured worth counts once per stretch of road within its reach, both ways, since
// rabbits walk back with their carrots. The rule only chooses; the bot carries its choice out by
// touch.
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "autoplay/TurretWorth.h"
#include "engine/base/Geometry.h"

class TurretData;

class BuildPlanner {
public:
    // A stretch of road shorter than this within a turret's reach makes it not worth its place.
    static constexpr int kLeastCoverage = 4;

    struct Tile {
        int row = 0;
        int col = 0;
        engine::Vec2 centre;
    };
    struct Turret {
        int row = 0;
        int col = 0;
        int kind = 0;
        int level = 1;
        engine::Vec2 centre;
    };
    struct Action {
        enum class Kind { Build, Upgrade, Sell };
        Kind kind = Kind::Build;
        int row = 0;
        int col = 0;
        int turretKind = 0;
        // The price, or the refund of a sale.
        int gold = 0;
        double score = 0;
    };

    // The road as its cell centres in walking order, in the same space as the tiles' centres.
    void setRoad(const std::vector<engine::Vec2>& cellCentres);
    // Points along the road (one every few pixels) within `range` of `centre`, in whole pixels as
    // the game measures.
    int coverage(engine::Vec2 centre, int range) const;
    // What a turret of the record is worth at that level: its measured worth, or for a kind the
    // measurements leave out the damage it deals per second.
    double worth(const TurretData& record, int level) const;
    void setWorth(const TurretWorth& measured) { measuredWorth = measured; }

    // Saving up for the best buy is worth it only while what the gold buys now is this much worse.
    static constexpr double kSavingUp = 0.8;

    // What to buy with `gold` now: the best build or upgrade, or one nearly as good that the gold
    // covers while it does not cover the best; none when it is better to save up, or nothing
    // would help. `records` holds the kinds on offer.
    std::optional<Action> bestPurchase(const std::vector<Tile>& freeTiles, const std::vector<Turret>& turrets,
                                       const std::map<int, const TurretData*>& records, int gold) const;
    // A careless player's purchase: any build or upgrade the gold covers that would help at all,
    // drawn evenly; none when there is none.
    std::optional<Action> randomPurchase(const std::vector<Tile>& freeTiles, const std::vector<Turret>& turrets,
                                         const std::map<int, const TurretData*>& records, int gold,
                                         std::mt19937& draw) const;
    // Upgrades are left out of both purchases.
    void setUpgrades(bool on) { upgrades = on; }
    // The kind among the records that is cheapest to build and that the rule would build at all.
    static int cheapestKind(const std::map<int, const TurretData*>& records);
    // A turret that reaches too little road to be worth keeping (such as a gift left far from the
    // road), to be sold; `table` holds every kind.
    std::optional<Action> idleTurret(const std::vector<Turret>& turrets,
                                     const std::map<int, const TurretData*>& table) const;

private:
    // Every build and upgrade that would help, with its score.
    void forEachPurchase(const std::vector<Tile>& freeTiles, const std::vector<Turret>& turrets,
                         const std::map<int, const TurretData*>& records,
                         const std::function<void(const Action&)>& offer) const;

    std::vector<engine::Vec2> road;
    TurretWorth measuredWorth;
    bool upgrades = true;
};
