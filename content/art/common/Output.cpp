/*
 * Resolves resource names against one root folder and creates folders on demand, so generators
 * need not prepare the tree.
 */
#include "common/Output.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace art {

std::filesystem::path Output::file(const std::string& relative) const
{
    // An absolute `relative` would replace m_root, as path's operator/ does.
    std::filesystem::path path = m_root / relative;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

bool Output::fromArguments(int argc, char** argv, Output& out)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <resolution folder of the resources>\n", argc > 0 ? argv[0] : "generator");
        return false;
    }
    out = Output(argv[1]);
    return true;
}

void writeTextFile(const std::filesystem::path& file, const std::string& text)
{
    // A bare file name has no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
    if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace art
