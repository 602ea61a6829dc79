#pragma once
// The numbers and texts of one turret kind. Per-level lists hold levels 1 to 3 at indices 0 to 2.
// Texts are kept in GBK; whoever shows them converts them back (TD_Util::GBKToUTF8).
#include <array>
#include <string>

#include "engine/base/Ref.h"

class TurretData : public engine::Ref {
public:
    static TurretData* create() { return engine::createAutoreleased<TurretData>(); }
    // Turrets hold a record by value and fill it with operator=.
    TurretData() = default;
    bool init() { return true; }
    // Copies every field; a null record leaves this one unchanged.
    TurretData& operator=(const TurretData* other);

    int id = 0;
    std::string name;
    std::array<float, 3> damage{};
    // Read and copied, used by nothing.
    std::array<int, 3> secondList{};
    std::array<int, 3> range{};
    std::array<float, 3> effectValue{};
    std::array<float, 3> effectTime{};
    std::array<float, 3> interval{};
    // [0] builds, [1] upgrades to level 2, [2] upgrades to level 3.
    std::array<int, 3> cost{};
    std::array<int, 3> sellPrice{};
    std::string noticeText;
    std::string helpText;
};
