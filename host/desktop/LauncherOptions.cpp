#include "LauncherOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {
// "C_S" with two positive whole numbers.
bool parseStage(const std::string& text, int& chapter, int& stage)
{
    std::size_t split = text.find('_');
    if (split == std::string::npos || split == 0 || split + 1 == text.size()) return false;
    auto number = [](const std::string& digits, int& out) {
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 4) return false;
        out = std::atoi(digits.c_str());
        return out > 0;
    };
    return number(text.substr(0, split), chapter) && number(text.substr(split + 1), stage);
}
}  // namespace

const char* LauncherOptions::usage()
{
    return "usage: glacis [--headless] [--frames N] [--fixed-step] [--screenshot FILE] [--input SCRIPT]\n"
           "              [--resources DIR] [--save-dir DIR] [--mute] [--demo] [--stage C_S [--tutorial]] [--help]\n";
}

std::optional<LauncherOptions> LauncherOptions::parse(const std::vector<std::string>& arguments, std::string& error)
{
    LauncherOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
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
            options.mute = true;
        } else if (option == "--demo") {
            options.demo = true;
        } else if (option == "--tutorial") {
            options.tutorial = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--frames") {
            if (!value(text)) return std::nullopt;
            errno = 0;
            char* end = nullptr;
            long long frames = std::strtoll(text.c_str(), &end, 10);
            if (errno != 0 || *end != '\0' || frames <= 0) {
                error = "--frames needs a positive whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            options.run.frames = static_cast<unsigned long>(frames);
        } else if (option == "--screenshot") {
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
        } else if (option == "--input") {
            if (!value(text)) return std::nullopt;
            auto script = engine::InputScript::parse(text, error);
            if (!script) return std::nullopt;
            options.run.input = *script;
        } else {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }
    return options;
}
