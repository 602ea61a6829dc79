#pragma once
// Turrets on a small field without the game: a fixture folder's map "1_2" laid over the generated
// resources, the turret table read from there, and the game layer's loop running.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/TD_TurretXml.h"
#include "data/TurretData.h"
#include "engine/base/RefPtr.h"
#include "support/SmallField.h"

namespace glacis::test {

class TurretFieldFixture : public SmallFieldFixture {
protected:
    // `folder` under tests/fixtures; `mapNumber` names its map's obstacle table.
    TurretFieldFixture(std::string folder, int mapNumber) : folder(std::move(folder)), mapNumber(mapNumber) {}

    void SetUp() override
    {
        useFixture(std::string(GLACIS_FIXTURES) + "/" + folder);
        SmallFieldFixture::SetUp();
        ASSERT_TRUE(field->loadMap("1_2", mapNumber));
        table = engine::RefPtr<TD_TurretXml>(TD_TurretXml::create());
        table->loadXml();
        field->run();
    }

    // The kind's table record, which a turret built afterwards copies.
    TurretData& kindRecord(int kind)
    {
        TurretData* data = table->getTurretData(kind);
        EXPECT_NE(data, nullptr) << "kind " << kind;
        return *data;
    }

private:
    std::string folder;
    int mapNumber;
    engine::RefPtr<TD_TurretXml> table;
};

}  // namespace glacis::test
