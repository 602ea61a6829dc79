#pragma once
// Reads the attributes of one armature file as outside input: a missing attribute gives its
// default, a value that is not a finite number or lies outside its range is replaced (by the
// default, or the nearest bound), and a file with any such value costs one log line naming it.
#include <string>

namespace tinyxml2 {
class XMLElement;
}

class ArmatureAttributes {
public:
    explicit ArmatureAttributes(std::string file) : path(std::move(file)) {}

    // Whether the element has the attribute; `out` takes its text when it has.
    bool text(const tinyxml2::XMLElement& element, const char* name, std::string& out) const;
    float number(const tinyxml2::XMLElement& element, const char* name, float fallback);
    float number(const tinyxml2::XMLElement& element, const char* name, float fallback, float min, float max);
    // Read as a number and truncated, so "3.0" reads 3 and "1e12" is clamped, not overflowed.
    int integer(const tinyxml2::XMLElement& element, const char* name, int fallback, int min, int max);

    // Counts a value of the element that the caller refused for a reason of its own.
    void reject(const tinyxml2::XMLElement& element, const char* name) { note(element, name); }

    // The one log line, when a value had to be replaced.
    void report() const;

private:
    void note(const tinyxml2::XMLElement& element, const char* name);

    std::string path;
    int problems = 0;
    std::string firstProblem;
};
