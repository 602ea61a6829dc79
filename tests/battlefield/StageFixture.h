#pragma once
// The game launched headless on a save folder of its own and taken straight into a stage, as
// the launcher's --stage does; frames of exactly 1/60 s. The resources are the generated ones,
// or the generated ones with the small stages of fixtures/battlefield/stages laid over them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/GLView.h"
#include "engine/render/HeadlessRenderer.h"
#include "shell/TD_AppDelegate.h"
#include "shell/TD_HostBridge.h"
#include "support/TempFolder.h"

class TD_Enemy;
class TD_GameMain;

namespace glacis::test {

// Records the analytics events that reach the host.
class StageHost : public TD_HostBridge {
public:
    void querySound() override {}
    void sendEvent(const std::string& name) override { events.emplace_back(name, ""); }
    void sendEvent(const std::string& name, const std::string& value) override { events.emplace_back(name, value); }
    int count(const std::string& name) const;

    std::vector<std::pair<std::string, std::string>> events;
};

class StageFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // The generated resources with the fixture stages over them.
    void useFixtureStages();
    void launch();
    // Into the stage and through its countdown; false when the stage was not entered or play
    // did not start.
    bool enterStage(int chapter, int stage);
    void advance(int frames = 1);
    // Frames until `done` holds (checked after each frame), at most `limit`; whether it held.
    bool advanceUntil(const std::function<bool()>& done, int limit);

    static TD_GameMain* game();
    // The wave enemies now on the field, in list order.
    static std::vector<TD_Enemy*> waveEnemies();

    TempFolder saveFolder;
    StageHost host;
    std::unique_ptr<TD_AppDelegate> application;

private:
    TempFolder overlay;
    std::string resources;
    engine::GLView view{{800, 480}};
    engine::HeadlessRenderer renderer;
};

}  // namespace glacis::test
