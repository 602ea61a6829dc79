/*
 * Builds a small show from engine parts: a title, a row of hopping digits, a turning snowflake
 * with sparkles, a pulsing flash and a button that pops. The init method stores the visible area
 * and loads the atlases, then the add helpers place their nodes relative to that area. Movement is
 * left to actions that repeat on their own; after setup, scene code runs only in the callbacks
 * that start a digit's hops or answer a button press.
 */
#include "DemoScene.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace {
constexpr int kDigits = 10;
// Marks the button's pop action so that the next press can find and stop it.
constexpr int kPopTag = 1;
}  // namespace

DemoScene* DemoScene::create()
{
    return engine::createAutoreleased<DemoScene>();
}

bool DemoScene::init()
{
    if (!engine::Scene::init()) return false;
    auto& director = engine::Director::instance();
    // Every add helper computes its positions from these two, so they must be set before the first
    // one is called.
    m_origin = director.getVisibleOrigin();
    m_size = director.getVisibleSize();
    addChild(engine::LayerColor::create({28, 52, 84, 255}), -1);
    // A missing atlas costs its log line and leaves its sprites out; the rest still runs.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ui/font1.plist");
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ani/pt.plist");
    // The digit, snowflake and flash helpers look up frames by name, so the atlases have to be in
    // the cache by now.
    addTitle();
    addDigits();
    addSnowflake();
    addFlash();
    addButton();
    return true;
}

void DemoScene::addTitle()
{
    engine::Label* title = engine::Label::create("Glacis engine demo", "arial", 40);
    title->setPosition(m_origin.x + m_size.width / 2, m_origin.y + m_size.height - 56);
    title->setColor({255, 236, 160});
    addChild(title);
}

// Centres the row by its span from first to last digit: ten digits at a pitch of 44 span 396, so
// in a visible width of 800 they run from 202 to 598 past the origin.
void DemoScene::addDigits()
{
    constexpr float kPitch = 44;
    const float left = m_origin.x + (m_size.width - kPitch * (kDigits - 1)) / 2;
    for (int i = 0; i < kDigits; ++i) {
        engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName("1_" + std::to_string(i) + ".png");
        // A digit without a frame leaves a gap; the others keep their places because the position
        // depends on the index alone.
        if (!digit) continue;
        digit->setPosition(left + kPitch * static_cast<float>(i), m_origin.y + m_size.height * 0.62f);
        // The digits are drawn for small counters; here they are the show.
        digit->setScale(3);
        addChild(digit);
        // Staggered starts turn the hops of the row into a wave.
        digit->runAction(engine::Sequence::create(engine::DelayTime::create(0.08f * static_cast<float>(i)),
                                                  engine::CallFuncN::create(this, &DemoScene::startHopping)));
    }
}

// The moves up and down cancel out, so a digit does not drift however long it hops. Starting the
// loop from a callback keeps the initial delay out of it: the delay runs once, and each hop then
// takes 0.6 seconds.
void DemoScene::startHopping(engine::Node* digit)
{
    digit->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(0.3f, {0, 26}), engine::MoveBy::create(0.3f, {0, -26})})));
}

// The flake and its sparkles are independent: if either cannot be created, the other is still
// shown at the same spot.
void DemoScene::addSnowflake()
{
    const engine::Vec2 where(m_origin.x + m_size.width * 0.17f, m_origin.y + m_size.height * 0.3f);
    if (engine::Sprite* flake = engine::Sprite::createWithSpriteFrameName("bingtalv3_ty.png")) {
        flake->setPosition(where);
        flake->setScale(2);
        addChild(flake, 1);
        // Three thirds of a turn, each the short way round: one full clockwise turn per round.
        flake->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::RotateTo::create(0.5f, 120), engine::RotateTo::create(0.5f, 240),
                                      engine::RotateTo::create(0.5f, 360)})));
    }
    // The ice sparkles rise from the flake's top, where they do not vanish in its white; grouped,
    // so that the node's scale enlarges them (free and relative particles ignore it).
    if (engine::ParticleSystem* sparkles = engine::ParticleSystem::create("lizi/bt_dj.plist")) {
        sparkles->setPosition(where + engine::Vec2(0, 30));
        sparkles->setPositionType(engine::ParticleSystem::PositionType::Grouped);
        sparkles->setScale(3);
        addChild(sparkles, 2);
    }
}

void DemoScene::addFlash()
{
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("xxplv3_xg.png");
    if (!flash) return;
    flash->setPosition(m_origin.x + m_size.width * 0.83f, m_origin.y + m_size.height * 0.3f);
    // Additive blending adds the sprite's light to what is behind it, so it brightens the
    // background instead of covering it.
    flash->setBlendMode(engine::BlendMode::Additive);
    flash->setScale(1.5f);
    addChild(flash, 1);
    // Each round ends at 1.5, the scale set above, so the pulse repeats without a jump.
    flash->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.4f, 3), engine::ScaleTo::create(0.4f, 1.5f))));
}

void DemoScene::addButton()
{
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        "ui/start_game_btn.png", "ui/start_game_btn_press.png", this, &DemoScene::buttonPressed);
    if (!button) return;
    button->setPosition(m_origin.x + m_size.width / 2, m_origin.y + m_size.height * 0.26f);
    engine::Menu* menu = engine::Menu::create({button});
    // With the menu at the scene's origin, the button's position is also a scene position; the
    // hint below and the burst in buttonPressed rely on that.
    menu->setPosition(0, 0);
    addChild(menu, 3);
    engine::Label* hint = engine::Label::create("press the button", "arial", 18);
    // Half the button's height plus 22 below its centre: for a button 100 high, the hint sits 72
    // lower.
    hint->setPosition(button->getPositionX(), button->getPositionY() - button->getContentSize().height / 2 - 22);
    hint->setColor({190, 206, 226});
    addChild(hint);
}

// The cast relies on this callback being wired only to the menu item made in addButton.
void DemoScene::buttonPressed(engine::Ref* sender)
{
    auto* button = static_cast<engine::MenuItem*>(sender);
    // A press during a pop starts it again from the rest size.
    button->stopActionByTag(kPopTag);
    button->setScale(1);
    engine::Action* pop = engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.25f),
                                                   engine::ScaleTo::create(0.15f, 1.0f));
    pop->setTag(kPopTag);
    button->runAction(pop);
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("lizi/shengji.plist")) {
        burst->setPosition(button->getPosition());
        burst->setPositionType(engine::ParticleSystem::PositionType::Grouped);
        burst->setScale(2);
        // Every press adds another particle system; removing each one when it finishes keeps them
        // from gathering in the scene.
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, 4);
    }
}
