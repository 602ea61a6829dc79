/*
 * Sends touches to a button on a menu and checks how often it clicks and how often it calls its
 * handler. The fixture writes the pictures and the sound into a temporary resource root, and SetUp
 * builds the button from them. Touches go through the director's dispatcher, as a finger's would.
 * The results are read from the audio engine's play log and from the senders the handler
 * collected.
 */
#include "data/TD_CustomBtn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Menu.h"
#include "support/OggFile.h"
#include "support/SceneFixture.h"

namespace {

using engine::Vec2;

// A white 40 x 24 PNG.
constexpr unsigned char kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x18, 0x08, 0x06, 0x00, 0x00, 0x00, 0x88, 0x84, 0xbf, 0xc0, 0x00,
    0x00, 0x00, 0x2a, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xce, 0x31, 0x0d, 0x00, 0x00, 0x0c, 0x03,
    0xa0, 0xfa, 0x37, 0xdd, 0xaa, 0x58, 0xb2, 0x03, 0x14, 0x90, 0x3e, 0x17, 0x41, 0x41, 0x41, 0x41, 0x41,
    0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0xc1, 0x3b, 0x03, 0x76, 0xdf, 0xf1, 0xd3, 0x23, 0x32,
    0x01, 0x4f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

// Relative to the resource root: the fixture writes the sound under this name and clicks() looks
// it up by it.
const char* const kClick = "iphonehd/sound/btn_select.ogg";

class Handler : public engine::Ref {
public:
    void clicked(engine::Ref* sender) { senders.push_back(sender); }
    // Kept only to be compared with the button; the handler takes no ownership.
    std::vector<engine::Ref*> senders;
};

// A button on a menu at the centre of the screen (it covers 380..420 x 228..252), with its
// pictures and the click sound in a resource root of the test's own, on the silent audio backend.
class CustomBtnTest : public glacis::test::SceneFixture {
protected:
    // The files are written here and not in SetUp, so they are made once and outlast the rebuilds
    // between cases.
    CustomBtnTest()
    {
        // The length is given because the picture contains zero bytes, and a string made from the
        // pointer alone would end at the first.
        const std::string picture(reinterpret_cast<const char*>(kPicture), sizeof kPicture);
        folder.write("ui/btn.png", picture);
        folder.write("ui/btn_press.png", picture);
        std::filesystem::create_directories(folder.file("iphonehd/sound"));
        // EXPECT, because the fatal ASSERT forms cannot be used in a constructor.
        EXPECT_TRUE(glacis::test::writeOggFile(folder.file(kClick), 0.1));
    }
    void SetUp() override
    {
        SceneFixture::SetUp();
        engine::AudioEngine::instance().useSilentBackend();
        handler = new Handler;
        button = TD_CustomBtn::create("ui/btn.png", "ui/btn_press.png", handler, &Handler::clicked);
        // Leaves SetUp before a null button could reach the menu.
        ASSERT_NE(button, nullptr);
        scene->addChild(engine::Menu::create({button}));
    }
    void TearDown() override
    {
        // The scene goes first, while the handler its button would call still exists.
        SceneFixture::TearDown();
        engine::AudioEngine::instance().shutdown();
        handler->release();
    }

    int clicks() const
    {
        // The play log holds full paths, so the relative name has to be resolved before comparing.
        const std::string click = engine::FileUtils::instance().fullPathForFilename(kClick);
        int n = 0;
        // Each comparison adds 1 or 0. The whole log is counted, so a case depends on the rebuild
        // before it to start from zero.
        for (const std::string& played : engine::AudioEngine::instance().effectPlayLog()) n += played == click;
        return n;
    }

    glacis::test::TempFolder folder;
    // Built from folder, so it has to be declared after it; it is also destroyed first.
    glacis::test::ResourceRoot root{folder.path()};
    Handler* handler = nullptr;
    TD_CustomBtn* button = nullptr;
};

TEST_F(CustomBtnTest, ClicksEachTimeTheFingerComesOntoTheButton)
{
    enum Kind { kBegan, kMoved, kEnded };
    struct Step {
        Kind kind;
        bool onButton;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Sounds and handler calls are counted apart, because a press that is dragged off makes a
        // sound but calls nobody.
        int clicks;
        std::size_t activations;
    };
    // Coming back onto the button clicks again, but only lifting the finger on it activates it:
    // two clicks, one call. A touch that began beside the button never selects it, even when it
    // moves on and ends there.
    const std::vector<Case> cases = {
        {"a tap", {{kBegan, true}, {kEnded, true}}, 1, 1},
        {"selected, dragged off, selected again",
         {{kBegan, true}, {kMoved, false}, {kMoved, true}, {kEnded, true}},
         2,
         1},
        {"selected, dragged off and lifted there", {{kBegan, true}, {kMoved, false}, {kEnded, false}}, 1, 0},
        {"a touch beside the button", {{kBegan, false}, {kMoved, true}, {kEnded, true}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
        for (Step step : c.steps) {
            // The first point is the middle of the button, the second is well outside it.
            const Vec2 point = step.onButton ? Vec2(400, 240) : Vec2(100, 100);
            if (step.kind == kBegan) touches.touchBegan(1, point);
            if (step.kind == kMoved) touches.touchMoved(1, point);
            if (step.kind == kEnded) touches.touchEnded(1, point);
        }
        EXPECT_EQ(clicks(), c.clicks);
        ASSERT_EQ(handler->senders.size(), c.activations);
        // The handler is given the button itself, not the menu that took the touch.
        for (engine::Ref* sender : handler->senders) EXPECT_EQ(sender, button);
    }
}

TEST_F(CustomBtnTest, PressShowsTheSelectedPictureWithoutAClick)
{
    ASSERT_NE(button->getSelectedImage(), nullptr);
    EXPECT_FALSE(button->getSelectedImage()->isVisible());
    // Selects the button without the sound that selected() plays.
    button->press();
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    EXPECT_EQ(clicks(), 0);
    // The menu's own selection shows the same picture, with the click.
    button->unselected();
    // The button was put back just before, so the visible picture is the work of this call.
    button->selected();
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_EQ(clicks(), 1);
}

}  // namespace
