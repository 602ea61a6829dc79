// Run in node on the browser build: what the browser's C and C++ libraries must give the game.
// The text conversion between UTF-8 and GBK (the tables keep their texts in GBK) and the float
// text conversion that the toolchain's C++ library lacks and the build adds.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "data/TD_Util.h"

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

void checkConversion()
{
    // "炮塔" (turret) and "胡萝卜" (carrot), with ASCII mixed in.
    struct Case {
        const char* utf8;
        const char* gbk;
    };
    const Case cases[] = {
        {"\xE7\x82\xAE\xE5\xA1\x94", "\xC5\xDA\xCB\xFE"},
        {"x1 \xE8\x83\xA1\xE8\x90\x9D\xE5\x8D\x9C!", "x1 \xBA\xFA\xC2\xDC\xB2\xB7!"},
    };
    for (const Case& c : cases) {
        std::string text = c.utf8;
        check(TD_Util::UTF8ToGBK(text) == 0 && text == c.gbk, std::string("to GBK: ") + c.utf8);
        check(TD_Util::GBKToUTF8(text) == 0 && text == c.utf8, std::string("back to UTF-8: ") + c.utf8);
    }
    std::string ascii = "Start";
    check(TD_Util::GBKToUTF8(ascii) == 2 && ascii == "Start", "ASCII is left as it is");
    // A lead byte with no second byte is no GBK text.
    std::string cut = "\xC5\xDA\xCB";
    check(TD_Util::GBKToUTF8(cut) == -1, "a cut GBK text is refused");
}

template <class Real>
void checkRead(const char* text, std::errc error, std::size_t used, Real expected)
{
    Real value = -7;
    auto [end, status] = std::from_chars(text, text + std::strlen(text), value);
    bool ok = status == error && static_cast<std::size_t>(end - text) == used &&
              (error == std::errc() ? value == expected : value == -7);
    check(ok, std::string("reading \"") + text + "\"");
}

void checkFloatText()
{
    checkRead<double>("2.5", std::errc(), 3, 2.5);
    checkRead<double>("-0.125e2x", std::errc(), 8, -12.5);
    checkRead<float>("1e-3", std::errc(), 4, 1e-3f);
    checkRead<float>("3", std::errc(), 1, 3.0f);
    checkRead<double>("0x10", std::errc(), 1, 0.0);
    checkRead<double>("+1", std::errc::invalid_argument, 0, 0.0);
    checkRead<double>(" 1", std::errc::invalid_argument, 0, 0.0);
    checkRead<double>("", std::errc::invalid_argument, 0, 0.0);
    checkRead<double>("e5", std::errc::invalid_argument, 0, 0.0);
    checkRead<float>("1e60", std::errc::result_out_of_range, 4, 0.0f);
    checkRead<double>("1e999", std::errc::result_out_of_range, 5, 0.0);

    for (float value : {0.5f, 0.1f, 1.0f / 3.0f, 100000.0f, -2.75e-8f, 16777216.0f}) {
        char buffer[64];
        auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        float back = 0;
        std::from_chars(buffer, written.ptr, back);
        check(written.ec == std::errc() && back == value, "writing " + std::string(buffer, written.ptr));
    }
    char small[2];
    check(std::to_chars(small, small + sizeof small, 0.125f).ec == std::errc::value_too_large,
          "writing into too small a buffer");
}

}  // namespace

int main()
{
    checkConversion();
    checkFloatText();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
