#pragma once
// What a turret of each kind and level is worth to a builder, as measured in play by
// tools/measure-turrets: the table "db/turret_worth.xml", which the level authoring model reads
// too, so the bot and the stages' tuning judge the kinds alike.
#include <array>
#include <map>
#include <optional>

class TurretWorth {
public:
    // A table that cannot be read leaves every kind unmeasured.
    void loadXml();
    void set(int kind, const std::array<double, 3>& levels) { worth[kind] = levels; }
    // The measured worth of the kind at level 1 to 3; none for a kind the table does not list.
    std::optional<double> at(int kind, int level) const;

private:
    std::map<int, std::array<double, 3>> worth;
};
