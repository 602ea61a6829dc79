/*
 * Turns the bot's launcher options into settings and names the chosen style back as text. parse()
 * takes one option at a time and writes straight into the fields, some of them before the value is
 * found bad, so settings are not to be played with after it has returned false.
 */
#include "autoplay/AutoplaySettings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Takes digits alone, no sign or space. Nine at most keep the value within a 32-bit long, so
// strtol cannot overflow.
bool wholeNumber(const std::string& text, long& out)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
    out = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

// The whole text must be used up: "1.5" passes, while "1.5x", "nan", "0" and "1e999" (out of
// range, which sets errno) do not. errno is cleared first because strtod leaves an old value
// standing.
bool positiveNumber(const std::string& text, double& out)
{
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && errno == 0 && *end == '\0' && std::isfinite(out) && out > 0;
}
}  // namespace

bool AutoplaySettings::isOption(const std::string& option)
{
    return option == "--autoplay-style" || option == "--autoplay-speed" || option == "--autoplay-life" ||
           option == "--autoplay-continue";
}

bool AutoplaySettings::parse(const std::string& option, const std::string& value, std::string& error)
{
    if (option == "--autoplay-continue") {
        continuePastLoss = true;
        return true;
    }
    if (option == "--autoplay-speed") {
        if (value != "1" && value != "2") {
            error = "--autoplay-speed needs 1 or 2, not \"" + value + "\"";
            return false;
        }
        speed = value == "1" ? 1 : 2;
        return true;
    }
    if (option == "--autoplay-life") {
        if (!positiveNumber(value, lifeFactor)) {
            error = "--autoplay-life needs a number above 0, not \"" + value + "\"";
            return false;
        }
        return true;
    }
    if (option != "--autoplay-style") return false;
    // Without a colon, substr takes the whole value as the name. hasArgument is kept apart from an
    // empty argument so that "full:" is refused while "full" passes.
    const std::size_t colon = value.find(':');
    const std::string name = value.substr(0, colon);
    const std::string argument = colon == std::string::npos ? "" : value.substr(colon + 1);
    const bool hasArgument = colon != std::string::npos;
    long number = 0;
    bool good = false;
    if (name == "full" || name == "no-upgrade" || name == "cheapest") {
        style = name == "full" ? Style::Full : name == "no-upgrade" ? Style::NoUpgrade : Style::Cheapest;
        good = !hasArgument;
    } else if (name == "random") {
        style = Style::Random;
        good = wholeNumber(argument, number);
        seed = static_cast<unsigned>(number);
    } else if (name == "slow") {
        style = Style::Slow;
        good = positiveNumber(argument, lookSeconds);
    } else if (name == "only") {
        style = Style::Only;
        good = wholeNumber(argument, number) && number > 0;
        onlyKind = static_cast<int>(number);
    }
    if (!good) {
        error = "--autoplay-style needs full, no-upgrade, cheapest, random:SEED, slow:SECONDS or only:KIND, not \"" +
                value + "\"";
    }
    return good;
}

std::string AutoplaySettings::styleName() const
{
    switch (style) {
    case Style::Full: return "full";
    case Style::NoUpgrade: return "no-upgrade";
    case Style::Cheapest: return "cheapest";
    case Style::Random: return "random:" + std::to_string(seed);
    case Style::Slow: {
        char text[32];
        // %g writes 0.5 as "slow:0.5", where std::to_string would give "0.500000".
        std::snprintf(text, sizeof text, "slow:%g", lookSeconds);
        return text;
    }
    case Style::Only: return "only:" + std::to_string(onlyKind);
    }
    return "full";
}
