/*
 * Runs decodeBase64 over a table of padded, unpadded, wrapped and malformed texts, and checks both
 * its answer and the bytes it leaves in the output.
 */
#include "engine/base/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Base64, DecodesPaddedUnpaddedAndWrappedTextAndRefusesTheRest)
{
    struct Case {
        const char* text;
        bool ok;
        const char* decoded;
    };
    const Case cases[] = {
        {"SGVsbG8=", true, "Hello"},
        {"SGVsbG8", true, "Hello"},
        {" SGVs\r\n bG8h\t", true,
         "Hell"
         "o!"},
        {"SGk=", true, "Hi"},
        {"SA==", true, "H"},
        {"", true, ""},
        {"SGVsbG8h=", false, ""},  // padding after a whole group
        {"S", false, ""},          // a lone digit holds no byte
        {"SG=k", false, ""},       // digits after padding
        {"SGV-", false, ""},
        {"=", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The byte already there shows that the output is replaced and not appended to, and that a
        // refused text empties it.
        std::vector<unsigned char> out{9};
        EXPECT_EQ(engine::decodeBase64(c.text, out), c.ok);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.decoded);
    }
}

}  // namespace
