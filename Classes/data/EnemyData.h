#pragma once
// The numbers and help texts of one enemy kind. The help texts are kept in GBK.
#include <string>

#include "engine/base/Ref.h"

class EnemyData : public engine::Ref {
public:
    static EnemyData* create() { return engine::createAutoreleased<EnemyData>(); }
    // Enemies hold a record by value and fill it with operator=.
    EnemyData() = default;
    bool init() { return true; }
    // Copies every field; a null record leaves this one unchanged.
    EnemyData& operator=(const EnemyData* other);

    int id = 0;
    std::string name;
    // 0 or less awards nothing.
    int gold = 0;
    // Read within 0 to kMaxLife, so that a wave's life factor cannot carry it past an int.
    static constexpr int kMaxLife = 1000000;
    int life = 0;
    // Screen points per logic step.
    float speed = 0;
    // Frost and honey hurt it but never slow or freeze it.
    bool frostProof = false;
    // Life given every second to each other wave enemy within healReach points (itself left out),
    // up to its full life; 0 heals nothing.
    int healPerSecond = 0;
    int healReach = 0;
    std::string text1;
    std::string text2;
    std::string text3;
};
