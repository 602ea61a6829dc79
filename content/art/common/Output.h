#pragma once
// Where a generator writes: every program gets the resolution folder (the resource root's
// "iphonehd") as its first argument and names its files relative to it.
#include <filesystem>
#include <string>

namespace art {

class Output {
public:
    explicit Output(std::filesystem::path root) : m_root(std::move(root)) {}

    // The full path of a resource such as "ui/ok.png"; its folder is created.
    std::filesystem::path file(const std::string& relative) const;

    // Reads the root from argv[1]; prints a usage line and returns false without one.
    static bool fromArguments(int argc, char** argv, Output& out);

private:
    std::filesystem::path m_root;
};

// Writes `text` to `file` (folders created), throwing std::runtime_error on failure.
void writeTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace art
