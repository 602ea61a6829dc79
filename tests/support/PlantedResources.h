#pragma once
// The generated resources with mistakes planted in copies of their files: a text replaced, a
// file written anew or a file taken away. The generated files themselves are never touched.
#include <memory>
#include <string>
#include <vector>

#include "support/OverlaidResources.h"
#include "support/TempFolder.h"

namespace glacis::test {

class PlantedResources {
public:
    // `file` is below the resource root ("iphonehd/db/paota.xml").
    struct Plant {
        enum Kind { kReplace, kWrite, kRemove } kind;
        std::string file, from, to;
    };
    // The first `from` of the generated file becomes `to`; a missing `from` fails the test.
    static Plant replace(std::string file, std::string from, std::string to)
    {
        return {Plant::kReplace, file, from, to};
    }
    static Plant write(std::string file, std::string text) { return {Plant::kWrite, file, {}, text}; }
    static Plant remove(std::string file) { return {Plant::kRemove, file, {}, {}}; }

    PlantedResources(const std::string& generated, const std::vector<Plant>& plants);
    std::string root() const { return resources->root(); }
    std::string path(const std::string& file) const { return root() + "/" + file; }
    // The line of the first `text` in a file of the folder; 0 when it is not there.
    int lineOf(const std::string& file, const std::string& text) const;

private:
    TempFolder overlay;
    std::unique_ptr<OverlaidResources> resources;
};

}  // namespace glacis::test
