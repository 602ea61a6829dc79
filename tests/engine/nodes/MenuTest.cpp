// Menus and their items driven through the touch dispatcher, as the player's finger drives them.
#include "engine/nodes/Menu.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../render/RenderTestSupport.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/SceneFixture.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;

// A blank picture of the given size.
Sprite* box(int width, int height)
{
    // SDL clears a new surface to zero, so the picture is fully transparent. That does not matter
    // here, since these tests use its size and never its pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    return Sprite::createWithTexture(engine::Texture2D::createWithSurface(surface, "box"));
}

// Counts what the menu does to it.
class CountingItem : public MenuItemSprite {
public:
    // Returns an autoreleased item, so a caller that runs a frame must first put it into the tree.
    // There is no disabled image, and both other images share one size.
    static CountingItem* make(int width = 40, int height = 20)
    {
        auto* item = new CountingItem;
        item->initWithSprites(box(width, height), box(width, height), nullptr);
        // The lambda keeps a plain pointer to the item that owns it. A counted reference would
        // form a cycle and the item would never be freed.
        item->setCallback([item](Ref* sender) {
            // Counted before onActivate runs, so that hook can already read the new value and may
            // then remove the item.
            ++item->activations;
            EXPECT_EQ(sender, item);
            if (item->onActivate) item->onActivate();
        });
        item->autorelease();
        return item;
    }
    // Counts the call and passes it on, so the base class still switches images and keeps
    // isSelected correct.
    void selected() override
    {
        ++selects;
        MenuItemSprite::selected();
    }
    void unselected() override
    {
        ++unselects;
        MenuItemSprite::unselected();
    }
    int selects = 0;
    int unselects = 0;
    int activations = 0;
    // Optional extra step run inside the activation, empty unless a test sets it.
    std::function<void()> onActivate;
};

// Hears whatever the menus above it let through.
class Backstop : public engine::TouchDelegate {
public:
    // Returning false leaves the touch unclaimed, so the backstop sees the start of a touch and
    // takes no part in the rest of it.
    bool touchBegan(engine::Touch*) override
    {
        ++began;
        return false;
    }
    int began = 0;
};

class MenuTest : public glacis::test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Lower priority numbers are served first, so 1000 places the backstop behind the menus.
        // It hears a touch only if no menu swallowed it.
        dispatcher().addDelegate(&backstop, 1000, false);
    }
    void TearDown() override
    {
        // The backstop is a member of this fixture, so the dispatcher must let go of it before the
        // fixture is destroyed.
        dispatcher().removeDelegate(&backstop);
        SceneFixture::TearDown();
    }
    static engine::TouchDispatcher& dispatcher() { return engine::Director::instance().getTouchDispatcher(); }

    // A menu at the screen centre (400, 240) holding one 40 x 20 item there: (380..420, 230..250).
    Menu* menuWithItem(CountingItem** item)
    {
        *item = CountingItem::make();
        Menu* menu = Menu::create({*item});
        scene->addChild(menu);
        return menu;
    }
    // The three helpers use touch id 0, which makes them one finger. A press needs its lift before
    // the next press.
    void press(Vec2 at) { dispatcher().touchBegan(0, at); }
    void drag(Vec2 to) { dispatcher().touchMoved(0, to); }
    void lift(Vec2 at) { dispatcher().touchEnded(0, at); }

    Backstop backstop;
};

// The item ends at x = 420, so the second point is 80 units clear of it at the same height.
constexpr Vec2 kOnItem{400, 240};
constexpr Vec2 kOffItem{500, 240};

// Replays short finger scripts and compares the item's counters. In "drag off and back" the press
// selects, the first drag unselects, the second selects again, and the lift unselects and
// activates, giving 2, 2 and 1. A press beside the item is not claimed, so dragging onto the item
// afterwards does nothing.
TEST_F(MenuTest, FingerSelectsUnselectsAndActivates)
{
    struct Step {
        enum Kind { Press, Drag, Lift, Cancel } kind;
        Vec2 at;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        int selects, unselects, activations;
    } cases[] = {
        {"tap", {{Step::Press, kOnItem}, {Step::Lift, kOnItem}}, 1, 1, 1},
        {"drag within the item", {{Step::Press, kOnItem}, {Step::Drag, {410, 245}}, {Step::Lift, {410, 245}}}, 1, 1, 1},
        {"drag off and release", {{Step::Press, kOnItem}, {Step::Drag, kOffItem}, {Step::Lift, kOffItem}}, 1, 1, 0},
        {"drag off and back",
         {{Step::Press, kOnItem}, {Step::Drag, kOffItem}, {Step::Drag, kOnItem}, {Step::Lift, kOnItem}},
         2,
         2,
         1},
        {"lift off the item without a move", {{Step::Press, kOnItem}, {Step::Lift, kOffItem}}, 1, 1, 0},
        {"cancelled", {{Step::Press, kOnItem}, {Step::Cancel, kOnItem}}, 1, 1, 0},
        {"press beside the item", {{Step::Press, kOffItem}, {Step::Drag, kOnItem}, {Step::Lift, kOnItem}}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingItem* item = nullptr;
        Menu* menu = menuWithItem(&item);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Press: press(step.at); break;
            case Step::Drag: drag(step.at); break;
            case Step::Lift: lift(step.at); break;
            // A cancelled touch must unselect the item without activating it, even though the
            // finger is still on it.
            case Step::Cancel: dispatcher().touchCancelled(0, step.at); break;
            }
        }
        EXPECT_EQ(item->selects, c.selects);
        EXPECT_EQ(item->unselects, c.unselects);
        EXPECT_EQ(item->activations, c.activations);
        // Whatever the script, no item may stay highlighted once the touch is over.
        EXPECT_FALSE(item->isSelected());
        // A menu left behind would lie under the next case's menu at the same spot and compete for
        // its touches.
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, DraggingFromOneItemOntoAnotherSwitchesTheSelection)
{
    auto* left = CountingItem::make();
    auto* right = CountingItem::make();
    // Offsets are from the menu's centre at x = 400, so the items cover 330 to 370 and 430 to 470,
    // with a gap between them.
    left->setPosition(-50, 0);
    right->setPosition(50, 0);
    Menu* menu = Menu::create({left, right});
    scene->addChild(menu);
    press({350, 240});
    EXPECT_EQ(menu->getSelectedItem(), left);
    drag({450, 240});
    EXPECT_EQ(menu->getSelectedItem(), right);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    // The item under the finger at the lift is activated, not the one that was pressed first.
    lift({450, 240});
    EXPECT_EQ(left->activations, 0);
    EXPECT_EQ(right->activations, 1);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, OnlyShownEnabledItemsOfShownEnabledMenusAreTouched)
{
    const struct {
        const char* name;
        std::function<void(Menu*, CountingItem*, engine::Node* holder)> change;
    } cases[] = {
        {"item hidden", [](Menu*, CountingItem* item, engine::Node*) { item->setVisible(false); }},
        {"item disabled", [](Menu*, CountingItem* item, engine::Node*) { item->setEnabled(false); }},
        {"menu disabled", [](Menu* menu, CountingItem*, engine::Node*) { menu->setEnabled(false); }},
        {"menu hidden", [](Menu* menu, CountingItem*, engine::Node*) { menu->setVisible(false); }},
        {"an ancestor hidden", [](Menu*, CountingItem*, engine::Node* holder) { holder->setVisible(false); }},
        {"menu touch off", [](Menu* menu, CountingItem*, engine::Node*) { menu->setTouchEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An extra node between scene and menu lets one case hide an ancestor while the menu and
        // the item stay visible themselves.
        auto* holder = engine::Node::create();
        scene->addChild(holder);
        auto* item = CountingItem::make();
        Menu* menu = Menu::create({item});
        holder->addChild(menu);
        c.change(menu, item, holder);
        // The backstop counts across all the cases, so each case compares against the value from
        // before its own press.
        int heardBefore = backstop.began;
        press(kOnItem);
        lift(kOnItem);
        EXPECT_EQ(item->selects, 0);
        EXPECT_EQ(item->activations, 0);
        EXPECT_EQ(backstop.began, heardBefore + 1);  // the touch went on past the menu
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, ClaimedTouchIsSwallowed)
{
    // The backstop's single count must come from the second press. Had the claimed press reached
    // it too, the count would be 2.
    CountingItem* item = nullptr;
    menuWithItem(&item);
    press(kOnItem);
    lift(kOnItem);
    press(kOffItem);
    lift(kOffItem);
    EXPECT_EQ(item->activations, 1);
    EXPECT_EQ(backstop.began, 1);  // only the touch beside the item
}

// Two menus lie exactly on top of each other, so the order of service alone decides who is
// activated. A priority of -200 puts the first menu ahead and 0 puts the second behind, so an
// untouched menu's priority lies between them. When the second does not swallow, both activate.
TEST_F(MenuTest, PrioritiesAndSwallowingBetweenTwoMenus)
{
    const struct {
        const char* name;
        std::function<void(Menu* first, Menu* second)> configure;
        int firstActivations, secondActivations;
    } cases[] = {
        {"equal priority: the menu added last is served first", [](Menu*, Menu*) {}, 0, 1},
        {"a lower priority number goes first", [](Menu* first, Menu*) { first->setTouchPriority(-200); }, 1, 0},
        {"priority through the layer's touch mode", [](Menu*, Menu* second) { second->setTouchMode(0, true); }, 1, 0},
        {"a menu that does not swallow shares the touch",
         [](Menu*, Menu* second) { second->setTouchMode(-128, false); }, 1, 1},
        {"a disabled menu lets the other have it", [](Menu*, Menu* second) { second->setEnabled(false); }, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingItem* firstItem = nullptr;
        CountingItem* secondItem = nullptr;
        Menu* first = menuWithItem(&firstItem);
        Menu* second = menuWithItem(&secondItem);
        // Both menus are already in the scene here, so each change must take effect on menus that
        // are registered with the dispatcher.
        c.configure(first, second);
        press(kOnItem);
        lift(kOnItem);
        EXPECT_EQ(firstItem->activations, c.firstActivations);
        EXPECT_EQ(secondItem->activations, c.secondActivations);
        first->removeFromParent();
        second->removeFromParent();
    }
}

// An activation callback may tear down the tree that is delivering the touch. The menu and the
// item must outlive the callback even when the tree held their last references.
TEST_F(MenuTest, ActivationMayRemoveTheMenuOrTheItem)
{
    const struct {
        const char* name;
        void (*remove)(Menu* menu, CountingItem* item);
    } cases[] = {
        {"removes the menu", [](Menu* menu, CountingItem*) { menu->removeFromParent(); }},
        {"removes the item", [](Menu*, CountingItem* item) { item->removeFromParent(); }},
        {"removes everything",
         [](Menu*, CountingItem*) { engine::Director::instance().getRunningScene()->removeAllChildren(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingItem* item = nullptr;
        Menu* menu = menuWithItem(&item);
        advance(1);  // drop the creation references: only the tree holds them now
        // The count is copied out during the callback, because the item may be destroyed by the
        // time lift returns and must not be read then.
        int activations = 0;
        item->onActivate = [&] {
            c.remove(menu, item);
            // Still alive while the callback runs.
            activations = item->activations;
            // The item is unselected before its callback runs, since afterwards it might no longer
            // exist.
            EXPECT_FALSE(item->isSelected());
        };
        press(kOnItem);
        lift(kOnItem);
        EXPECT_EQ(activations, 1);
        // Clears the menu that stays behind in the case that removes just the item. In the other
        // cases the scene is already empty.
        scene->removeAllChildren();
    }
    // The dispatcher still works for the next menu.
    CountingItem* item = nullptr;
    menuWithItem(&item);
    press(kOnItem);
    lift(kOnItem);
    EXPECT_EQ(item->activations, 1);
}

// Each case pairs a way to switch the menu off with its reverse. Switching off must drop the
// highlight at once and forget the running touch, so the lift that follows activates nothing.
TEST_F(MenuTest, SwitchingTheMenuOffMidTouchDropsTheTouch)
{
    const struct {
        const char* name;
        void (*off)(Menu*);
        void (*on)(Menu*);
    } cases[] = {
        {"disabled", [](Menu* m) { m->setEnabled(false); }, [](Menu* m) { m->setEnabled(true); }},
        {"touch off", [](Menu* m) { m->setTouchEnabled(false); }, [](Menu* m) { m->setTouchEnabled(true); }},
        {"taken off the scene",
         [](Menu* m) {
             // Without this reference, leaving the scene could destroy the menu before the second
             // half of the case puts it back.
             m->retain();
             m->removeFromParent();
         },
         [](Menu* m) {
             engine::Director::instance().getRunningScene()->addChild(m);
             // Comes after addChild, when the scene holds its own reference and the temporary one
             // can go.
             m->release();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingItem* item = nullptr;
        Menu* menu = menuWithItem(&item);
        press(kOnItem);
        // Proves the touch was claimed, since otherwise the checks after switching off would pass
        // for the wrong reason.
        ASSERT_TRUE(item->isSelected());
        c.off(menu);
        EXPECT_FALSE(item->isSelected());
        lift(kOnItem);
        EXPECT_EQ(item->activations, 0);
        // Switched on again, it takes the next touch.
        c.on(menu);
        press(kOnItem);
        lift(kOnItem);
        EXPECT_EQ(item->activations, 1);
        menu->removeFromParent();
    }
}

// The touch is tested against the item's transformed shape, not its original 380 to 420 by 230 to
// 250. At half scale x covers 390 to 410, so 415 misses. At double scale the area is 360 to 440 by
// 220 to 260, so (435, 255) hits. A quarter turn gives 390 to 410 by 220 to 260, so (405, 258)
// hits and (418, 240) misses.
TEST_F(MenuTest, ItemIsHitWhereItIsDrawn)
{
    const struct {
        const char* name;
        float scale;
        float rotation;
        Vec2 touch;
        bool hit;
    } cases[] = {
        {"inside", 1, 0, {418, 248}, true},
        {"just outside", 1, 0, {422, 240}, false},
        {"scaled down misses its old edge", 0.5f, 0, {415, 240}, false},
        {"scaled up reaches further", 2, 0, {435, 255}, true},
        {"turned upright", 1, 90, {405, 258}, true},
        {"turned upright misses its old side", 1, 90, {418, 240}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingItem* item = nullptr;
        Menu* menu = menuWithItem(&item);
        item->setScale(c.scale);
        item->setRotation(c.rotation);
        press(c.touch);
        lift(c.touch);
        EXPECT_EQ(item->activations, c.hit ? 1 : 0);
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, MenuStartsAtTheVisibleCentreAndItsItemsAreRelativeToIt)
{
    auto* item = CountingItem::make();
    Menu* menu = Menu::create({item});
    scene->addChild(menu);
    menu->setAnchorPoint({0.5f, 0.5f});  // has no effect on a menu
    EXPECT_EQ(menu->getPosition(), Vec2(400, 240));
    item->setPosition(-300, -200);
    // The rectangle is in the menu's coordinates and centred on the item: -300 - 20 = -320 and
    // -200 - 10 = -210.
    engine::Rect area = item->rect();
    EXPECT_EQ(area, engine::Rect(-320, -210, 40, 20));
    // On screen the item's centre is (400 - 300, 240 - 200) = (100, 40).
    press({100, 40});
    lift({100, 40});
    EXPECT_EQ(item->activations, 1);
}

TEST_F(MenuTest, SpriteItemShowsOneImageForItsState)
{
    const struct {
        const char* name;
        bool withSelected, withDisabled;
        bool enabled, selected;
        int shown;  // 0 normal, 1 selected, 2 disabled
    } cases[] = {
        {"normal", true, true, true, false, 0},
        {"selected", true, true, true, true, 1},
        {"selected without a selected image", false, true, true, true, 0},
        {"disabled", true, true, false, false, 2},
        {"disabled without a disabled image", true, false, false, false, 0},
        {"disabled while selected", true, true, false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The three sizes differ so that the size check below proves the item takes its size from
        // the normal image.
        Sprite* images[3] = {box(30, 10), c.withSelected ? box(31, 11) : nullptr,
                             c.withDisabled ? box(32, 12) : nullptr};
        MenuItemSprite* item = MenuItemSprite::create(images[0], images[1], images[2]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), engine::Size(30, 10));
        // Selection comes before setEnabled, so "disabled while selected" shows that the disabled
        // image wins over an existing selection.
        if (c.selected) item->selected();
        item->setEnabled(c.enabled);
        for (int i = 0; i < 3; ++i) {
            // An image that was not supplied has nothing to check. In those cases the normal image
            // must be the one shown.
            if (images[i]) {
                EXPECT_EQ(images[i]->isVisible(), i == c.shown) << "image " << i;
                EXPECT_EQ(images[i]->getParent(), item);
            }
        }
    }
    // The normal image is required, whereas the other two may be null.
    EXPECT_EQ(MenuItemSprite::create(nullptr), nullptr);
}

TEST_F(MenuTest, SpriteItemPassesOpacityAndColourToItsImages)
{
    Sprite* normal = box(10, 10);
    Sprite* selected = box(10, 10);
    MenuItemSprite* item = MenuItemSprite::create(normal, selected);
    item->setOpacity(40);
    item->setColor({125, 125, 125});
    // Both images must carry the values, including the hidden one, or the look would jump when the
    // item is pressed.
    for (Sprite* image : {normal, selected}) {
        EXPECT_EQ(image->getOpacity(), 40);
        EXPECT_EQ(image->getColor(), (engine::Color3B{125, 125, 125}));
    }
    // A new normal image replaces the old one as the item's child and gives the size.
    Sprite* wider = box(50, 10);
    item->setNormalImage(wider);
    // The old image can still be read after it leaves the item, because no frame has run and its
    // creation reference is still held.
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(wider->getParent(), item);
    EXPECT_EQ(item->getContentSize(), engine::Size(50, 10));
}

TEST_F(MenuTest, FadingOrTintingAMenuReachesItsItemsAndTheirImagesButNoOtherTree)
{
    CountingItem* item = nullptr;
    Menu* menu = menuWithItem(&item);
    Sprite* inMenu = item->getNormalImage();
    // A plain node's child keeps its own opacity and colour.
    auto* plain = engine::Node::create();
    Sprite* outside = box(10, 10);
    plain->addChild(outside);
    scene->addChild(plain);

    // The cast gives both list entries the same pointer type, which the braced list needs. The
    // plain node gets the same treatment as the menu, so the difference below comes from the kind
    // of node.
    for (engine::Node* node : {static_cast<engine::Node*>(menu), plain}) {
        node->runAction(engine::FadeTo::create(0.5f, 0));
        node->setColor({10, 20, 30});
    }
    // Must cover the whole 0.5 second fade, as opacity is expected to be exactly 0. The nodes
    // checked afterwards hang in the scene, so they survive losing their creation references.
    advance(30);
    for (engine::Node* node : {static_cast<engine::Node*>(item), static_cast<engine::Node*>(inMenu)}) {
        EXPECT_EQ(node->getOpacity(), 0);
        EXPECT_EQ(node->getColor(), (engine::Color3B{10, 20, 30}));
    }
    EXPECT_EQ(plain->getOpacity(), 0);
    EXPECT_EQ(outside->getOpacity(), 255);
    EXPECT_EQ(outside->getColor(), (engine::Color3B{255, 255, 255}));
}

// A picture that cannot be loaded costs one log line and leaves its slot empty, while the item is
// still created. An empty name means no picture was wanted and logs nothing. Without a normal
// picture the size is 0 x 0, even if the selected one loads.
TEST_F(MenuTest, ImageItemFromFilesLogsAndCarriesOnWithoutAMissingPicture)
{
    glacis::test::TempResources resources;
    resources.writeSolidPng("ui/ok.png", 24, 12, {255, 255, 255, 255});
    resources.writeSolidPng("ui/ok_press.png", 24, 12, {200, 200, 200, 255});
    const struct {
        const char* name;
        const char* normal;
        const char* selected;
        engine::Size size;
        bool hasSelected;
        int logLines;
    } cases[] = {
        {"both pictures", "ui/ok.png", "ui/ok_press.png", {24, 12}, true, 0},
        {"no selected picture asked for", "ui/ok.png", "", {24, 12}, false, 0},
        {"missing selected picture", "ui/ok.png", "ui/gone_press.png", {24, 12}, false, 1},
        {"missing normal picture", "ui/gone.png", "ui/ok_press.png", {0, 0}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so the line count covers just that case's loading.
        glacis::test::LogCapture log;
        auto* item = engine::MenuItemImage::create(c.normal, c.selected);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), c.size);
        EXPECT_EQ(item->getSelectedImage() != nullptr, c.hasSelected);
        EXPECT_EQ(static_cast<int>(log.lines.size()), c.logLines);
        // Empties the cache so that the next case loads its pictures from the files again.
        engine::TextureCache::instance().removeAllTextures();
    }
    auto* item = engine::MenuItemImage::create("ui/ok.png");
    resources.writeSolidPng("ui/wide.png", 48, 12, {255, 255, 255, 255});
    item->setNormalImage("ui/wide.png");
    EXPECT_EQ(item->getContentSize(), engine::Size(48, 12));
    glacis::test::LogCapture log;
    // A failed replacement keeps the current picture, so the size stays 48 x 12 instead of
    // dropping to zero.
    item->setNormalImage("ui/nowhere.png");
    EXPECT_EQ(item->getContentSize(), engine::Size(48, 12));
    EXPECT_EQ(log.lines.size(), 1u);
    // The pictures belong to this test's temporary resources, so none may remain cached for later
    // tests.
    engine::TextureCache::instance().removeAllTextures();
}

// Target callbacks go through the member pointer of the target's own class.
class Screen : public engine::Layer {
public:
    // Stores the sender for comparison and takes no reference to it.
    void pressed(Ref* sender) { last = sender; }
    Ref* last = nullptr;
};

TEST_F(MenuTest, ImageItemCallsItsTargetWithItself)
{
    auto* screen = engine::createAutoreleased<Screen>();
    scene->addChild(screen);
    // Empty names make an item with no pictures and so no area to touch, which is why the test
    // calls activate directly.
    auto* item = engine::MenuItemImage::create("", "", screen, &Screen::pressed);
    item->activate();
    EXPECT_EQ(screen->last, item);
    // The enabled state is checked inside activate itself, so a direct call is refused as well,
    // not just a touch.
    item->setEnabled(false);
    // Cleared first, since the pointer left by the earlier call would hide whether the target was
    // called again.
    screen->last = nullptr;
    item->activate();
    EXPECT_EQ(screen->last, nullptr);
}

}  // namespace
