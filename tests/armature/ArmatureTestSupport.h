#pragma once
// Shared set-up of the armature tests: the test figure's records in the registry, its atlas in
// the sprite-frame cache (the texture is a picture the engine draws, since its pixels do not
// matter), a recorder of animation events and a capture of the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "armature/AnimationEventListener.h"
#include "armature/Armature.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace glacis::test {

inline std::string armatureFixture(const std::string& name)
{
    return std::string(GLACIS_FIXTURES) + "/armature/" + name;
}

class ArmatureLog : public LogCapture {
public:
    // "Assert error" boxes reported from `function` of the armature code.
    int asserts(const std::string& function) const
    {
        int found = 0;
        for (const std::string& line : lines) {
            found += line.starts_with("Assert error: Classes/armature/") &&
                             line.find(" function:" + function + " line:") != std::string::npos
                         ? 1
                         : 0;
        }
        return found;
    }
};

struct AnimationEvent {
    std::string type;
    std::string movement;
    std::string frameEvent;
    int frame;
    bool operator==(const AnimationEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AnimationEvent& e)
{
    return out << e.type << " " << e.movement << " '" << e.frameEvent << "' @" << e.frame;
}

class EventRecorder : public AnimationEventListener {
public:
    void animationHandler(const char* type, const char* movement, const char* frameEvent) override
    {
        events.push_back({type, movement, frameEvent, frame});
    }
    // Frame number stamped on the events that follow.
    int frame = 0;
    std::vector<AnimationEvent> events;
};

// A running scene with the test figure loaded; figures are advanced by hand, one 1/60 s
// update per frame, unless a test puts them in the scene.
class ArmatureFixture : public SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A figure of the fixture's armature "hero" in the fixture's batch, listened to by `recorder`.
    Armature* makeHero();
    // Runs `frames` figure updates, stamping each with its frame number (counted from 1 after
    // the last playTo the test made through play()).
    void step(Armature* figure, int frames);
    void play(Armature* figure, const char* movement);

    engine::SpriteBatchNode* batch = nullptr;
    EventRecorder recorder;
    int frame = 0;
};

}  // namespace glacis::test
