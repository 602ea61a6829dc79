/*
 * Feeds property list text to the parser and checks the resulting tree, its typed lookups and its
 * refusals. Reading is strict: a malformed document gives no tree and exactly one log line with
 * its name. Looking things up afterwards is lenient: a missing key or an unsuitable type gives an
 * empty node or the caller's fallback, so lookups can be chained without checks.
 */
#include "engine/base/PropertyList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using engine::PropertyList;

using glacis::test::LogCapture;

std::optional<PropertyList> parse(const std::string& text, const std::string& name = "test.plist")
{
    return PropertyList::parse(text.data(), text.size(), name);
}

// Adds the XML header and the plist element, so a case only has to spell out its value.
std::string wrap(const std::string& value)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + value + "</plist>";
}

TEST(PropertyList, ReadsEveryValueTypeInNestedContainers)
{
    // Several values need work before they match: the entity becomes a plain &, the spaces around
    // -42 are dropped, and the base64 text is joined across its line break before it decodes to
    // "Hello".
    auto plist = parse(wrap(R"(
        <dict>
          <key>name</key><string>tower &amp; co</string>
          <key>count</key><integer> -42 </integer>
          <key>ratio</key><real>2.5e-1</real>
          <key>on</key><true/>
          <key>off</key><false/>
          <key>blob</key><data>
            SGVs
            bG8=
          </data>
          <key>list</key><array><integer>1</integer><dict><key>deep</key><string>x</string></dict></array>
          <key>empty</key><string></string>
        </dict>)"));
    ASSERT_TRUE(plist);
    const PropertyList& root = *plist;
    EXPECT_EQ(root.type(), PropertyList::Type::Dict);
    EXPECT_EQ(root.size(), 8u);
    EXPECT_EQ(root["name"].asString(), "tower & co");
    EXPECT_EQ(root["count"].asInt(), -42);
    EXPECT_FLOAT_EQ(root["ratio"].asFloat(), 0.25f);
    EXPECT_TRUE(root["on"].asBool());
    // The fallback is the opposite of the stored value, so getting false proves that the value was
    // read.
    EXPECT_FALSE(root["off"].asBool(true));
    const auto& blob = root["blob"].asData();
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "Hello");
    EXPECT_EQ(root["list"].size(), 2u);
    EXPECT_EQ(root["list"][0].asInt(), 1);
    EXPECT_EQ(root["list"][1]["deep"].asString(), "x");
    EXPECT_EQ(root["empty"].type(), PropertyList::Type::String);
    // An empty string that is present is a value in its own right and does not give way to the
    // fallback.
    EXPECT_EQ(root["empty"].asString("fallback"), "");
    // Keys keep document order.
    EXPECT_EQ(root.asDict().front().first, "name");
    EXPECT_EQ(root.asDict().back().first, "empty");
}

TEST(PropertyList, LookupsOnMissingOrMistypedValuesGiveFallbacks)
{
    auto plist = parse(wrap("<dict><key>s</key><string>abc</string><key>n</key><integer>7</integer></dict>"));
    ASSERT_TRUE(plist);
    const PropertyList& root = *plist;
    EXPECT_TRUE(root["missing"].isNone());
    // An empty node answers every further lookup with another empty node, whether by key or by
    // index.
    EXPECT_TRUE(root["missing"]["deeper"][3].isNone());
    EXPECT_TRUE(root["s"][0].isNone());
    EXPECT_EQ(root["s"].asInt(-1), -1);
    EXPECT_FLOAT_EQ(root["s"].asFloat(1.5f), 1.5f);
    EXPECT_EQ(root["s"].asBool(true), true);
    EXPECT_EQ(root["n"].asDict().size(), 0u);
    EXPECT_FALSE(root.contains("missing"));
}

TEST(PropertyList, ConvertsBetweenNumberTypesAndStrings)
{
    struct Case {
        const char* value;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // A -9 in the table is the fallback passed below and means that no conversion exists. Reals
    // lose their fraction towards zero, so -2.75 gives -2 and not -3. 4294967296 is 2 to the power
    // 32: too big for int, exact as a float, and true because it is not zero.
    const Case cases[] = {
        {"<integer>3</integer>", 3, 3.0f, true},
        {"<integer>0</integer>", 0, 0.0f, false},
        {"<real>2.75</real>", 2, 2.75f, false},  // bool of a real is not defined: fallback
        {"<real>-2.75</real>", -2, -2.75f, false},
        {"<string>12</string>", 12, 12.0f, false},
        {"<string>0.5</string>", 0, 0.5f, false},
        {"<string>true</string>", -9, -9.0f, true},
        {"<string>12px</string>", -9, -9.0f, false},
        {"<integer>4294967296</integer>", -9, 4294967296.0f, true},  // too large for int
        {"<real>1e300</real>", -9, -9.0f, false},                    // too large for float and int
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto plist = parse(wrap(c.value));
        ASSERT_TRUE(plist);
        EXPECT_EQ(plist->asInt(-9), c.asInt);
        EXPECT_FLOAT_EQ(plist->asFloat(-9.0f), c.asFloat);
        EXPECT_EQ(plist->asBool(false), c.asBool);
    }
}

TEST(PropertyList, RefusesMalformedDocumentsWithOneLogLineNamingThem)
{
    std::string deep;
    // One level more than allowed, with every array closed, so depth is the only thing wrong with
    // it.
    for (int i = 0; i < PropertyList::kMaxDepth + 1; ++i) deep += "<array>";
    for (int i = 0; i < PropertyList::kMaxDepth + 1; ++i) deep += "</array>";
    std::string veryDeep;  // beyond what the XML parser itself allows
    for (int i = 0; i < 5000; ++i) veryDeep += "<dict><key>k</key>";
    // The 20-digit integer does not fit in 64 bits and is refused while parsing, unlike 4294967296
    // above, which parses and only fails as an int. A lone base64 character carries 6 bits, too
    // few for one byte.
    const std::string cases[] = {
        "",
        "<plist><dict><key>a</key><string>x</string></plist>",          // unclosed tag
        "<plist><dict><key>a</key></dict></plist>",                     // key without a value
        "<plist><dict><string>x</string></dict></plist>",               // value without a key
        "<plist><dict><key>a</key><key>b</key><true/></dict></plist>",  // two keys in a row
        "<plist><string>a<dict/></string></plist>",                     // element inside a scalar
        "<plist><integer>12abc</integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><real>nan</real></plist>",
        "<plist><real></real></plist>",
        "<plist><true>yes</true></plist>",
        "<plist><data>SGVsbG8=x</data></plist>",
        "<plist><data>S</data></plist>",
        "<plist><data>SG!s</data></plist>",
        "<plist><widget/></plist>",
        "<plist/>",
        "<plist><true/><false/></plist>",
        "<dict><key>a</key><true/></dict>",  // not a property list
        wrap(deep),
        wrap(veryDeep),
    };
    for (const std::string& text : cases) {
        // Shortened because the deepest case is about 90,000 characters long.
        SCOPED_TRACE(text.substr(0, 80));
        // A fresh capture for each document, so that the count of one line belongs to it alone.
        LogCapture log;
        EXPECT_FALSE(parse(text, "broken.plist"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("broken.plist"), std::string::npos);
    }
}

TEST(PropertyList, AcceptsNestingUpToTheLimitAndUnpaddedData)
{
    std::string nested;
    // Exactly the limit in arrays, with an integer inside the innermost one: the scalar does not
    // count as a further level.
    for (int i = 0; i < PropertyList::kMaxDepth; ++i) nested += "<array>";
    nested += "<integer>5</integer>";
    for (int i = 0; i < PropertyList::kMaxDepth; ++i) nested += "</array>";
    auto plist = parse(wrap(nested));
    ASSERT_TRUE(plist);
    const PropertyList* node = &*plist;
    // Steps into the first element once per array and ends on the integer. The pointer refers into
    // the tree that plist owns.
    for (int i = 0; i < PropertyList::kMaxDepth; ++i) node = &(*node)[0];
    EXPECT_EQ(node->asInt(), 5);

    // Three characters carry 18 bits, enough for two bytes with 2 bits spare, so the missing "="
    // does no harm.
    auto data = parse(wrap("<data>SGk</data>"));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->asData().begin(), data->asData().end()), "Hi");
}

TEST(PropertyList, LoadLogsAMissingFile)
{
    LogCapture log;
    EXPECT_FALSE(PropertyList::load("no/such/atlas.plist"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no/such/atlas.plist"), std::string::npos);
}

}  // namespace
