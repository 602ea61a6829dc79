#pragma once
// The launcher's engine demo (--demo): atlas sprites driven by actions, a menu button that pops
// when pressed, a text label and a particle effect. It uses the engine's public headers only,
// so it shows the engine working with the generated content but without the game.
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

class DemoScene : public engine::Scene {
public:
    static DemoScene* create();
    bool init() override;

private:
    void addTitle();
    void addDigits();
    void addSnowflake();
    void addFlash();
    void addButton();
    // A digit's endless hop, started after its place in the wave.
    void startHopping(engine::Node* digit);
    // Menu callback of the button: a pop and a burst of stars.
    void buttonPressed(engine::Ref* sender);

    engine::Vec2 m_origin;
    engine::Size m_size;
};
