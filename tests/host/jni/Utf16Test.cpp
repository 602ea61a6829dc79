// Text handed to Java: valid UTF-8 converts exactly, anything malformed becomes U+FFFD.
#include "Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf16Test, ConvertsValidTextAndReplacesMalformedSequences)
{
    // A malformed sequence costs one U+FFFD however many bytes it spans: F4 90 80 80 gives one. In
    // the GBK row each of the four bytes is a lead byte without its continuation byte, so it gives
    // four. "\xE4" and "A" are separate literals because a hex escape would swallow the A as
    // another digit.
    const struct {
        const char* name;
        std::string input;
        std::u16string expected;
    } cases[] = {
        {"ascii", "2_5", u"2_5"},
        {"empty", "", u""},
        {"two bytes", "\xC3\xA9", u"\u00E9"},
        {"three bytes", "\xE4\xB8\xAD", u"\u4E2D"},
        {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"embedded zero is kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"sequence cut at the end", "a\xE4\xB8", u"a\uFFFD"},
        {"sequence interrupted by ascii",
         "\xE4"
         "A",
         u"\uFFFDA"},
        {"overlong form", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond the last code point", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"byte that starts nothing",
         "\xFF"
         "x",
         u"\uFFFDx"},
        {"table text left in GBK", "\xD6\xD0\xCE\xC4", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        // Puts the row's name into a failure message, since the strings alone are hard to tell
        // apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf16(c.input), c.expected);
    }
}

}  // namespace
