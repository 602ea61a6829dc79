#pragma once
// The numbers and texts of one turret kind. Per-level lists hold levels 1 to 3 at indices 0 to 2.
// Texts are kept in GBK; whoever shows them converts them back (TD_Util::GBKToUTF8).
#include <array>
#include <string>

#include "engine/base/Ref.h"

class TurretData : public engine::Ref {
public:
    // A turret's levels run from 1 to this one.
    static constexpr int kTopLevel = 3;
    static TurretData* create() { return engine::createAutoreleased<TurretData>(); }
    // Turrets hold a record by value and fill it with operator=.
    TurretData() = default;
    bool init() { return true; }
    // Copies every field; a null record leaves this one unchanged.
    TurretData& operator=(const TurretData* other);

    int id = 0;
    std::string name;
    std::array<float, kTopLevel> damage{};
    // Read and copied, used by nothing.
    std::array<int, kTopLevel> secondList{};
    std::array<int, kTopLevel> range{};
    std::array<float, kTopLevel> effectValue{};
    std::array<float, kTopLevel> effectTime{};
    std::array<float, kTopLevel> interval{};
    // [0] builds, [1] upgrades to level 2, [2] upgrades to level 3.
    std::array<int, kTopLevel> cost{};
    std::array<int, kTopLevel> sellPrice{};
    std::string noticeText;
    std::string helpText;
};
