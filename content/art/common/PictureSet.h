#pragma once
// A list of named pictures a generator writes, e.g. {"ui/ok.png", picture}.
#include "common/Canvas.h"
#include "common/Output.h"

#include <string>
#include <utility>
#include <vector>

namespace art {

class PictureSet {
public:
    // While a language is drawn, a picture that translated no text is the English one: left out.
    void add(const std::string& file, Canvas picture);
    // Writes every picture; ".jpg" names are written as JPEG, all others as PNG.
    void write(const Output& out) const;
    std::size_t size() const { return m_pictures.size(); }

private:
    std::vector<std::pair<std::string, Canvas>> m_pictures;
};

}  // namespace art
