#include "engine/nodes/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/FontLibrary.h"

namespace {

using engine::Label;
using engine::TextAlignment;
using glacis::test::LogCapture;

// The first and last columns holding any visible pixel of the label's picture.
std::pair<int, int> inkColumns(const Label& label)
{
    // The label must have a texture, so callers use labels whose font loads and whose text is not
    // empty.
    SDL_Surface* picture = label.getTexture()->getSurface();
    // These starting values describe an empty range: a picture with no visible pixel returns {w,
    // -1}, which fails a first < last check.
    int first = picture->w, last = -1;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            // Faint antialiased edges are left out of the measurement: alpha 64 is ignored and 65
            // counts as ink.
            if (glacis::test::pixelAt(picture, x, y).a > 64) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

class LabelTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};

TEST_F(LabelTest, RendersTextInAFamilyFontWhiteAndTintedByItsColour)
{
    Label* label = Label::create("Start 123", "arial", 24);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    engine::Size size = label->getContentSize();
    EXPECT_GT(size.width, 60);
    EXPECT_GE(size.height, 24);
    // Less than twice the font size means the text stayed on one line.
    EXPECT_LT(size.height, 48);
    EXPECT_EQ(label->getString(), "Start 123");

    label->setColor({255, 0, 0});
    glacis::test::RecordingRenderer renderer;
    label->visit(renderer, engine::AffineTransform::identity());
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.quads[0].corners[0].color, (engine::Color4B{255, 0, 0, 255}));
    // The glyphs themselves are white: the tint comes from the vertex colour alone.
    auto [first, last] = inkColumns(*label);
    // Guards the search below: some ink must exist before its colour is worth checking.
    ASSERT_LT(first, last);
    SDL_Surface* picture = label->getTexture()->getSurface();
    // Both loop conditions test this flag, so the scan stops at the first opaque white pixel. Edge
    // pixels may be partly transparent, hence one full match is enough.
    bool sawWhite = false;
    for (int y = 0; y < picture->h && !sawWhite; ++y) {
        for (int x = 0; x < picture->w && !sawWhite; ++x) {
            engine::Color4B c = glacis::test::pixelAt(picture, x, y);
            sawWhite = c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255;
        }
    }
    EXPECT_TRUE(sawWhite);
}

// A Latin family has no Chinese: the label borrows a font that has, so two different characters
// never come out as the same empty box.
TEST_F(LabelTest, CharactersTheFamilyLacksComeFromAFontThatHasThem)
{
    auto pixels = [](const char* text) {
        Label* label = Label::create(text, "arial", 24);
        SDL_Surface* picture = label->getTexture()->getSurface();
        std::vector<int> alpha;
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x) alpha.push_back(glacis::test::pixelAt(picture, x, y).a);
        return alpha;
    };
    // "one" and "mouth": a bar and a square.
    const auto one = pixels("\xe4\xb8\x80"), mouth = pixels("\xe5\x8f\xa3");
    EXPECT_NE(one, mouth);
    // The mixed line keeps its Latin letters and its characters alike.
    Label* mixed = Label::create("Glacis \xe4\xb8\x80\xe5\x8f\xa3", "arial", 24);
    EXPECT_GT(mixed->getContentSize().width, Label::create("Glacis", "arial", 24)->getContentSize().width + 30);
}

TEST_F(LabelTest, RendersAgainOnlyWhenTheTextOrFontChanges)
{
    Label* label = Label::create("10", "arial", 20);
    engine::Texture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    label->setString("10");
    label->setColor({1, 2, 3});
    EXPECT_EQ(label->getTexture(), first);
    float narrow = label->getContentSize().width;
    label->setString("1000");
    EXPECT_NE(label->getTexture(), first);
    EXPECT_GT(label->getContentSize().width, narrow);
    engine::Texture2D* second = label->getTexture();
    label->setFontSize(40);
    EXPECT_NE(label->getTexture(), second);
    EXPECT_GT(label->getContentSize().height, 40);
    // Empty text draws nothing.
    label->setString("");
    glacis::test::RecordingRenderer renderer;
    label->visit(renderer, engine::AffineTransform::identity());
    EXPECT_TRUE(renderer.quads.empty());
}
TEST_F(LabelTest, WrapsAtItsWidthAndAlignsInsideItsBox)
{
    Label* single = Label::create("word", "arial", 20);
    Label* wrapped = Label::create("word word word word word word", "arial", 20, {120, 0}, TextAlignment::Left);
    ASSERT_NE(wrapped->getTexture(), nullptr);
    EXPECT_EQ(wrapped->getContentSize().width, 120);
    EXPECT_GE(wrapped->getContentSize().height, 3 * single->getContentSize().height - 3);

    struct Case {
        TextAlignment alignment;
        int minFirst, maxFirst;  // where the ink may start in a 300-wide box
    };
    int inkWidth = inkColumns(*single).second - inkColumns(*single).first;
    const Case cases[] = {
        {TextAlignment::Left, 0, 4},
        {TextAlignment::Center, (300 - inkWidth) / 2 - 4, (300 - inkWidth) / 2 + 4},
        {TextAlignment::Right, 300 - inkWidth - 6, 300 - inkWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Label* boxed = Label::create("word", "arial", 20, {300, 60}, c.alignment,
                                     engine::VerticalTextAlignment::Center);
        EXPECT_EQ(boxed->getContentSize(), engine::Size(300, 60));
        int first = inkColumns(*boxed).first;
        EXPECT_GE(first, c.minFirst);
        EXPECT_LE(first, c.maxFirst);
    }
}

TEST_F(LabelTest, AMissingFontLogsOnceAndGivesAnEmptyLabel)
{
    // Failed fonts are remembered for the process: names of this run's own keep it repeatable.
    static int run = 0;
    ++run;
    std::string missing = "fonts/nowhere" + std::to_string(run) + ".ttf";
    std::string otherMissing = "fonts/elsewhere" + std::to_string(run) + ".ttf";
    LogCapture log;
    Label* label = Label::create("Hello", missing, 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    label->setString("Hello again");
    Label::create("More", missing, 20);
    // The size differs but the name does not, so a failure is remembered by font name and stays
    // silent here.
    Label::create("More", missing, 30);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions(missing));
    // Another missing font is named in a line of its own.
    Label::create("Other", otherMissing, 20);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.mentions(otherMissing));
    glacis::test::RecordingRenderer renderer;
    label->visit(renderer, engine::AffineTransform::identity());
    EXPECT_TRUE(renderer.quads.empty());
}

// The text libraries are not installed, or a library of that name lacks their functions: one line
// says so, labels keep their texts and sizes but draw nothing, and the run goes on. Once the
// libraries can be found again, labels draw.
TEST_F(LabelTest, MissingTextLibrariesLeaveLabelsBlankWithOneLogLine)
{
    struct Case {
        const char* ttf;
        const char* fontconfig;
        const char* reason;
    };
    const Case cases[] = {
        {"libglacis-no-such-ttf.so.0", nullptr, "cannot load the text library libglacis-no-such-ttf.so.0"},
        {"libz.so.1", nullptr, "the text library libz.so.1 is incomplete"},
        {nullptr, "libglacis-no-such-fontconfig.so.1", "cannot load the text library libglacis-no-such-fontconfig.so.1"},
        {nullptr, "libz.so.1", "the text library libz.so.1 is incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        LogCapture log;
        engine::FontLibrary::setSonamesForTests(c.ttf, c.fontconfig);
        Label* label = Label::create("Hello", "arial", 20, {120, 30}, TextAlignment::Center,
                                     engine::VerticalTextAlignment::Center);
        Label* other = Label::create("Again", "arial", 24);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(other, nullptr);
        label->setString("Hello again");
        EXPECT_EQ(label->getTexture(), nullptr);
        EXPECT_EQ(other->getTexture(), nullptr);
        EXPECT_EQ(label->getString(), "Hello again");
        EXPECT_EQ(label->getContentSize(), engine::Size(120, 30));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.mentions(c.reason)) << log.lines[0];
        EXPECT_TRUE(log.mentions("labels show no text")) << log.lines[0];
        glacis::test::RecordingRenderer renderer;
        label->visit(renderer, engine::AffineTransform::identity());
        EXPECT_TRUE(renderer.quads.empty());

        engine::FontLibrary::setSonamesForTests(nullptr, nullptr);
        label->setString("Hello once more");
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

}  // namespace
