/*
 * Turns the argument list into a LauncherOptions in one pass from left to right, and holds the two
 * help texts. An option either sets a flag or takes the argument after it through a local helper
 * that moves the index on. The first bad option ends the parse with its message in error. Rules
 * about combinations are checked after the loop, so the order of options on the command line does
 * not matter to them. A script file is read during the parse, so an unreadable one fails like any
 * other bad value.
 */
#include "LauncherOptions.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/TD_Language.h"

namespace {
// "C_S" with two positive whole numbers.
bool parseStage(const std::string& text, int& chapter, int& stage)
{
    // Splits at the first underscore and refuses an empty half. "2_4" gives chapter 2 and stage 4;
    // "2_4_1" leaves "4_1" as the stage, which the digit test refuses.
    std::size_t split = text.find('_');
    if (split == std::string::npos || split == 0 || split + 1 == text.size()) return false;
    auto number = [](const std::string& digits, int& out) {
        // Four digits at most keep atoi far from overflow: 9999 is the largest value it sees.
        // Signs and spaces are refused as non-digits, and "0" or "000" by the test for a positive
        // result.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 4) return false;
        out = std::atoi(digits.c_str());
        return out > 0;
    };
    // The chapter may already be written when the stage is refused, so the outputs count only when
    // this returns true.
    return number(text.substr(0, split), chapter) && number(text.substr(split + 1), stage);
}

// "@FILE" names a file that holds the script, such as a recorded session.
bool readScript(const std::string& argument, std::string& text, std::string& error)
{
    // Without the leading @ the argument is itself the script and no file is touched.
    if (!argument.starts_with('@')) {
        text = argument;
        return true;
    }
    const std::string name = argument.substr(1);
    std::error_code failure;
    // This form reports through failure instead of throwing. It follows links, so a link to a
    // regular file is accepted.
    const auto status = std::filesystem::status(name, failure);
    if (failure || !std::filesystem::exists(status)) {
        error = "--input cannot read " + name;
        return false;
    }
    // A device or a pipe could be read forever.
    if (!std::filesystem::is_regular_file(status)) {
        error = "--input " + name + " is no regular file";
        return false;
    }
    std::ifstream file(name, std::ios::binary);
    // One byte past the bound tells a file that is too large, however it grew since its status.
    text.assign(LauncherOptions::kMaxInputFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end-of-file and fail flags, which is the normal case
    // here. Only bad() or a file that did not open counts as a read error.
    if (!file.is_open() || file.bad()) {
        error = "--input cannot read " + name;
        return false;
    }
    // gcount is the number of bytes really read, so this cuts off the zero padding; an empty file
    // leaves an empty text.
    text.resize(static_cast<std::size_t>(file.gcount()));
    // The bound is 16 << 20 = 16777216 bytes. A file of just that size passes and one byte more is
    // refused; shifting back by 20 prints 16 in the message.
    if (text.size() > LauncherOptions::kMaxInputFileBytes) {
        error = "--input " + name + " is larger than " + std::to_string(LauncherOptions::kMaxInputFileBytes >> 20) +
                " MB";
        return false;
    }
    return true;
}
}  // namespace

const char* LauncherOptions::usage()
{
    return "usage: glacis [--headless] [--frames N] [--fixed-step] [--screenshot FILE] [--input SCRIPT|@FILE]\n"
           "              [--record FILE] [--resources DIR] [--save-dir DIR] [--mute] [--language en|zh]\n"
           "              [--demo] [--stage C_S [--tutorial]] [--autoplay C_S|all [--passes N]\n"
           "              [--autoplay-style STYLE] [--autoplay-speed 1|2] [--autoplay-life X]\n"
           "              [--autoplay-continue]] [--renderer gl|software] [--check-resources DIR] [--help]\n";
}

// Plain text that parse never consults: a new option has to be added to parse, here and in usage
// by hand, and changed limits or defaults have to be carried over the same way.
const char* LauncherOptions::helpText()
{
    return "usage: glacis [options]\n"
           "  --headless         no window, no sound device; draws only the frames asked for\n"
           "  --frames N         stop after N frames\n"
           "  --fixed-step       every frame advances exactly 1/60 s (headless: without sleeping)\n"
           "  --screenshot FILE  write the last frame as a PNG picture\n"
           "  --input SCRIPT     injected input, events separated by \";\" (design coordinates,\n"
           "                     800 x 480, origin bottom-left):\n"
           "                       <frame>:down|move|up|tap:x,y   <frame>:back\n"
           "                     several fingers joined by \"&\", \"id@x,y\" names a finger:\n"
           "                       10:down:100,100&300,100; 12:up:1@310,100\n"
           "  --input @FILE      the script read from FILE, such as a recorded session\n"
           "  --record FILE      write the session's touches and back keys to FILE as a script\n"
           "                     (frames then advance exactly 1/60 s, so --fixed-step replays it)\n"
           "  --resources DIR    the resource folder (default: found next to the executable)\n"
           "  --save-dir DIR     where progress and analytics are kept\n"
           "                     (default: $XDG_DATA_HOME/glacis, else ~/.local/share/glacis)\n"
           "  --mute             sound off (the host's sound preference); no sound device opened\n"
           "  --language CODE    the language of texts and pictures for this run (en, zh, or any\n"
           "                     folder under the resources' lang/); default: the one chosen on the\n"
           "                     options page, else the system's (LC_ALL, LC_MESSAGES, LANG), else en\n"
           "  --demo             the engine's demo scene instead of the game\n"
           "  --stage C_S        straight into stage S of chapter C (for example 2_4), skipping the\n"
           "                     title page and the tutorial; an unknown stage ends with an error\n"
           "  --tutorial         with --stage 1_1: keep the tutorial of the first stage\n"
           "  --autoplay C_S     a bot plays stage S of chapter C through the game's own touches\n"
           "                     (implies --fixed-step): one JSON line per stage played, then a\n"
           "                     summary line; exit status 0 only when every stage played was won\n"
           "  --autoplay all     the bot plays the campaign in order on the save, from the first\n"
           "                     stage not yet won, each stage opened by winning the one before\n"
           "  --passes N         with --autoplay all: play the whole campaign N times in one\n"
           "                     process, logging the resident memory after each pass\n"
           "  --autoplay-style STYLE\n"
           "                     the player the bot stands for: full (the default), no-upgrade,\n"
           "                     cheapest (its cheapest kind only), random:SEED (random purchases),\n"
           "                     slow:SECONDS (looks at the field that seldom), only:KIND (builds\n"
           "                     that kind alone, and every stage offers it whatever its table says)\n"
           "  --autoplay-speed 1|2\n"
           "                     play at normal or double speed (default 2); both give one result\n"
           "  --autoplay-life X  every wave enemy's life times X, for measuring margins\n"
           "  --autoplay-continue\n"
           "                     with --autoplay all: every stage played, each entered straight; a\n"
           "                     loss is taken at once (no revive, no reset) and play goes on\n"
           "  --renderer gl|software\n"
           "                     how the window draws: OpenGL, or SDL's software renderer (for\n"
           "                     machines without a GPU); by default software where the OpenGL\n"
           "                     driver itself draws on the CPU (llvmpipe, softpipe, swrast), else gl\n"
           "  --check-resources DIR\n"
           "                     check the content of a resource folder and end: every problem as\n"
           "                     file:line: message and status 1, or a summary and status 0\n"
           "  --help             this text\n"
           "keys: Esc or Backspace back / menu, space pause, f double speed (while a stage runs),\n"
           "      F11 or Alt+Enter full screen\n";
}

// Works on a local object that starts from the defaults in the struct and is returned only when
// every check has passed, so a caller never sees half-filled options.
std::optional<LauncherOptions> LauncherOptions::parse(const std::vector<std::string>& arguments, std::string& error)
{
    LauncherOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the next argument, and moving i makes the loop skip it. A missing or empty
        // argument is an error, so later code can count on a value that is not empty. The argument
        // is taken as it stands, even when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--headless") {
            options.run.headless = true;
        } else if (option == "--fixed-step") {
            options.run.fixedStep = true;
        } else if (option == "--mute") {
            // One option sets two flags: mute for the host's sound preference, and silent in the
            // run options that go to the engine's loop.
            options.mute = true;
            options.run.silent = true;
        } else if (option == "--demo") {
            options.demo = true;
        } else if (option == "--tutorial") {
            options.tutorial = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--frames") {
            if (!value(text)) return std::nullopt;
            // strtoll sets errno on overflow but does not clear it, so an older error would
            // otherwise make a good number fail. "12x" is refused because end stops at the x, and
            // "0" or "-5" by the sign test.
            errno = 0;
            char* end = nullptr;
            long long frames = std::strtoll(text.c_str(), &end, 10);
            if (errno != 0 || *end != '\0' || frames <= 0) {
                error = "--frames needs a positive whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            options.run.frames = static_cast<unsigned long>(frames);
        } else if (option == "--renderer") {
            if (!value(text)) return std::nullopt;
            if (text != "gl" && text != "software") {
                error = "--renderer needs gl or software, not \"" + text + "\"";
                return std::nullopt;
            }
            options.run.renderer = text;
        } else if (option == "--screenshot") {
            // The value goes straight into its field. That is fine even on failure, since the
            // whole object is then dropped.
            if (!value(options.run.screenshot)) return std::nullopt;
        } else if (option == "--resources") {
            if (!value(options.resources)) return std::nullopt;
        } else if (option == "--save-dir") {
            if (!value(options.saveDir)) return std::nullopt;
        } else if (option == "--stage") {
            if (!value(text)) return std::nullopt;
            if (!parseStage(text, options.stageChapter, options.stageNumber)) {
                error = "--stage needs chapter_stage such as 2_4, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (option == "--autoplay") {
            if (!value(text)) return std::nullopt;
            // "all" skips parseStage, so the chapter keeps its initial 0. parseStage accepts only
            // numbers above 0, which leaves 0 free to stand for the whole campaign, here and in
            // the checks after the loop.
            if (text != "all" && !parseStage(text, options.autoplayChapter, options.autoplayStage)) {
                error = "--autoplay needs chapter_stage such as 2_4 or all, not \"" + text + "\"";
                return std::nullopt;
            }
            options.autoplay = true;
            options.run.fixedStep = true;
        } else if (option == "--passes") {
            if (!value(text)) return std::nullopt;
            char* end = nullptr;
            // Needs no errno test: on overflow strtol returns the largest or smallest long, and
            // both fall outside 1 to 10.
            const long passes = std::strtol(text.c_str(), &end, 10);
            if (*end != '\0' || passes < 1 || passes > 10) {
                error = "--passes needs a number from 1 to 10, not \"" + text + "\"";
                return std::nullopt;
            }
            options.autoplayPasses = static_cast<int>(passes);
        } else if (AutoplaySettings::isOption(option)) {
            // --autoplay-continue is a bare switch, so it must not swallow the next argument; its
            // text stays empty. Every other option in this group needs a value, and
            // AutoplaySettings judges it.
            if (option != "--autoplay-continue" && !value(text)) return std::nullopt;
            if (!options.autoplaySettings.parse(option, text, error)) return std::nullopt;
            // Remembered because the settings alone may equal their defaults; the check after the
            // loop needs to know that one was given.
            options.autoplaySettingsGiven = true;
        } else if (option == "--language") {
            if (!value(options.language)) return std::nullopt;
            // A code is accepted only when fromLocale gives it back unchanged, so a spelling it
            // would rewrite is refused and not silently replaced.
            if (TD_Language::fromLocale(options.language) != options.language) {
                error = "--language needs a language code such as en or zh, not \"" + options.language + "\"";
                return std::nullopt;
            }
        } else if (option == "--check-resources") {
            if (!value(options.checkResources)) return std::nullopt;
        } else if (option == "--record") {
            if (!value(options.record)) return std::nullopt;
            // A script names frames, not times. Recording with a fixed step makes the same frame
            // number fall at the same moment of play on replay.
            options.run.fixedStep = true;
        } else if (option == "--input") {
            std::string argument;
            // The file is read only once a value was found. Inline and file scripts both end up in
            // text and go through the same parser, so their syntax is the same.
            if (!value(argument) || !readScript(argument, text, error)) return std::nullopt;
            auto script = engine::InputScript::parse(text, error);
            if (!script) return std::nullopt;
            options.run.input = *script;
        } else {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }
    // An explicit --passes 1 equals the default and therefore passes without --autoplay.
    // "--autoplay 2_4 --passes 3" has chapter 2 and is refused.
    if (options.autoplayPasses > 1 && (!options.autoplay || options.autoplayChapter != 0)) {
        error = "--passes goes with --autoplay all";
        return std::nullopt;
    }
    if (options.autoplaySettingsGiven && !options.autoplay) {
        error = "the --autoplay-... options go with --autoplay";
        return std::nullopt;
    }
    // When this flag is set, the check above has already made sure of --autoplay, so a chapter
    // other than 0 means a single stage, which has no next stage to go on to.
    if (options.autoplaySettings.continuePastLoss && options.autoplayChapter != 0) {
        error = "--autoplay-continue goes with --autoplay all";
        return std::nullopt;
    }
    return options;
}
