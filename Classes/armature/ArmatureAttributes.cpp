/*
 * Turns attribute text into values that stay within the caller's bounds. The number readers pass
 * each replaced value to note(), which counts it and keeps a description of the first; report()
 * then writes the one log line, so it belongs after the last read. Bounds must be given with min
 * no greater than max, as std::clamp requires.
 */
#include "armature/ArmatureAttributes.h"

#include <algorithm>
#include <cmath>

#include <tinyxml2.h>

#include "engine/core/Log.h"

bool ArmatureAttributes::text(const tinyxml2::XMLElement& element, const char* name, std::string& out) const
{
    const char* value = element.Attribute(name);
    if (!value) return false;
    out = value;
    return true;
}

float ArmatureAttributes::number(const tinyxml2::XMLElement& element, const char* name, float fallback)
{
    return number(element, name, fallback, -HUGE_VALF, HUGE_VALF);
}

float ArmatureAttributes::number(const tinyxml2::XMLElement& element, const char* name, float fallback, float min,
                                 float max)
{
    // A missing attribute is not counted as a problem, and the fallback is returned without being
    // clamped.
    if (!element.Attribute(name)) return fallback;
    double value = 0;
    if (element.QueryDoubleAttribute(name, &value) != tinyxml2::XML_SUCCESS || !std::isfinite(value)) {
        note(element, name);
        return fallback;
    }
    // Narrowed after clamping, so a double beyond float's range cannot become infinite.
    double clamped = std::clamp(value, static_cast<double>(std::max(min, -3.0e38f)),
                                static_cast<double>(std::min(max, 3.0e38f)));
    if (clamped != value) note(element, name);
    return static_cast<float>(clamped);
}

int ArmatureAttributes::integer(const tinyxml2::XMLElement& element, const char* name, int fallback, int min, int max)
{
    if (!element.Attribute(name)) return fallback;
    double value = 0;
    if (element.QueryDoubleAttribute(name, &value) != tinyxml2::XML_SUCCESS || !std::isfinite(value)) {
        note(element, name);
        return fallback;
    }
    // Truncation comes before the comparison, so 3.7 reads as 3 without being counted, while 1e12
    // with a max of 10 reads as 10 and is.
    double clamped = std::clamp(std::trunc(value), static_cast<double>(min), static_cast<double>(max));
    if (clamped != std::trunc(value)) note(element, name);
    return static_cast<int>(clamped);
}

void ArmatureAttributes::note(const tinyxml2::XMLElement& element, const char* name)
{
    // Only the first problem is described; later ones just raise the count.
    if (problems++ == 0) {
        firstProblem = std::string(element.Name()) + " \"" + name + "\" = \"" +
                       (element.Attribute(name) ? element.Attribute(name) : "") + "\"";
        firstProblem += " at line " + std::to_string(element.GetLineNum());
    }
}

void ArmatureAttributes::report() const
{
    if (problems == 0) return;
    engine::log("armature: %s: %d bad attribute value(s) replaced, first %s", path.c_str(), problems,
                firstProblem.c_str());
}
