#pragma once
// Every table of the built resources, read once for all content checks.
#include <gtest/gtest.h>

#include "ContentChecks.h"

namespace content {

struct LoadedStage {
    Stage stage;
    std::optional<StageMap> map;
    std::string mapError;
    std::vector<Wave> waves;
    std::vector<Obstacle> obstacles;
};

class ContentFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    struct Tables {
        std::map<int, Turret> turrets;
        std::map<int, Enemy> enemies;
        std::optional<Options> options;
        std::optional<std::vector<int>> chapters;
        std::vector<LoadedStage> stages;  // in table order
        FieldPictures pictures;
    };
    static Tables* tables;

    static const LoadedStage* stage(const std::string& key);
};

}  // namespace content
