/*
 * Turns a list of figures into one XML string and holds the check that callers run on the same
 * figures beforehand. The writer walks the figures three times, for pictures, for bones at rest
 * and for movements, and these sections refer to one another by texture, bone and figure name.
 * Neither function keeps state between calls. The writer itself notices a single kind of bad
 * input, a track whose bone the figure lacks, so validateFigures has to come first to catch the
 * rest.
 */
#include "figures/ArmatureXml.h"

#include <cstdio>
#include <set>
#include <stdexcept>

namespace art {

namespace {

// Formats with two decimals, then strips trailing zeros and a bare point, so 2.50 becomes "2.5"
// and 60.00 becomes "60". The fixed "%.2f" guarantees a point, which stops the stripping before it
// reaches the zeros of a whole number such as 100.
std::string number(double v)
{
    if (v == 0) return "0";  // no "-0"
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative value rounds to "-0.00" and is stripped to "-0": -0.004 takes this path,
    // which the test for zero at the top does not catch.
    return s == "-0" ? "0" : s;
}

// The value is inserted as it stands, without XML escaping, so names must not contain quotes,
// ampersands or angle brackets.
std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

// Integers such as the frame rate or a picture's width land here too, converted to double, and
// come out without a decimal point.
std::string attribute(const char* name, double value)
{
    return attribute(name, number(value));
}

}  // namespace

std::string armatureXml(const std::string& documentName, const std::vector<Figure>& figures)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<skeleton" + attribute("name", documentName) + attribute("frameRate", 60) + attribute("version", "1.5") +
           ">\n";

    xml += "  <TextureAtlas" + attribute("name", documentName) + attribute("imagePath", documentName + ".png") + ">\n";
    // Shared by all figures, so a texture used by several of them is listed once, with the pivot
    // and size of its first occurrence.
    std::set<std::string> written;
    for (const Figure& f : figures) {
        std::vector<const Part*> pictures;
        for (const Part& p : f.parts) pictures.push_back(&p);
        // The extras are listed as well, because key frames refer to them by texture name although
        // no bone rests on them.
        for (const Part& p : f.extras) pictures.push_back(&p);
        for (const Part* p : pictures) {
            if (!written.insert(p->texture).second) continue;
            xml += "    <SubTexture" + attribute("name", p->texture) + attribute("pX", p->pivotX) +
                   attribute("pY", p->pivotY) + attribute("width", p->picture->width()) +
                   attribute("height", p->picture->height()) + "/>\n";
        }
    }
    xml += "  </TextureAtlas>\n";

    xml += "  <armatures>\n";
    for (const Figure& f : figures) {
        xml += "    <armature" + attribute("name", f.name) + ">\n";
        // The attribute "bi" holds the same bare texture name as the SubTexture above, without the
        // ".png" that the atlas adds to its frame names.
        for (const Part& p : f.parts)
            xml += "      <b" + attribute("name", p.bone) + attribute("parent", "") + attribute("bi", p.texture) +
                   attribute("x", p.x) + attribute("y", -p.y) + attribute("kX", 0.0) + attribute("kY", 0.0) +
                   attribute("z", p.z) + "/>\n";
        xml += "    </armature>\n";
    }
    xml += "  </armatures>\n";

    xml += "  <animations>\n";
    for (const Figure& f : figures) {
        xml += "    <animation" + attribute("name", f.name) + ">\n";
        for (const Movement& m : f.movements) {
            // Both "dr" and "drTW" carry the movement's whole length in frames, which is read from
            // its first track.
            xml += "      <mov" + attribute("name", m.name) + attribute("dr", m.duration()) + attribute("to", m.blend) +
                   attribute("drTW", m.duration()) + attribute("lp", m.loop ? 1 : 0) + attribute("twE", 0.0) + ">\n";
            for (const Track& t : m.tracks) {
                // Needed for the bone's own picture; throws std::logic_error if the figure has no
                // such bone.
                const Part& rest = f.part(t.bone);
                xml += "        <b" + attribute("name", t.bone) + attribute("sc", 1) + attribute("dl", 0.0) + ">\n";
                // Positions are offsets from the rest position written above, not absolute ones.
                // An empty img falls back to the bone's own texture, so every key frame names a
                // picture.
                for (const Key& k : t.keys)
                    xml += "          <f" + attribute("img", k.img.empty() ? rest.texture : k.img) +
                           attribute("x", k.x) + attribute("y", -k.y) + attribute("cX", k.scaleX) +
                           attribute("cY", k.scaleY) + attribute("kX", 0.0) + attribute("kY", 0.0) +
                           attribute("alpha", k.alpha) + attribute("hide", k.hidden ? 1 : 0) +
                           attribute("dr", k.duration) + "/>\n";
                xml += "        </b>\n";
            }
            xml += "      </mov>\n";
        }
        xml += "    </animation>\n";
    }
    xml += "  </animations>\n";
    xml += "</skeleton>\n";
    return xml;
}

// Stops at the first fault, since fail throws. The checks on looping, length and tracks apply to
// every movement a figure has, not just to the required ones.
void validateFigures(const std::vector<Figure>& figures, const AtlasBuilder& atlas,
                     const std::vector<std::string>& requiredMovements)
{
    auto fail = [](const std::string& what) { throw std::logic_error(what); };
    for (const Figure& f : figures) {
        std::set<std::string> bones;
        for (const Part& p : f.parts) {
            // The set serves twice: insert reports a repeated bone here, and the track check below
            // looks bones up in it.
            if (!bones.insert(p.bone).second) fail(f.name + ": bone given twice: " + p.bone);
            if (!atlas.contains(p.texture + ".png")) fail(f.name + ": no atlas frame for " + p.texture);
            if (p.texture.find('.') != std::string::npos)
                fail(f.name + ": a picture name must not contain a dot: " + p.texture);
        }
        for (const std::string& name : requiredMovements) {
            bool found = false;
            for (const Movement& m : f.movements) found = found || m.name == name;
            if (!found) fail(f.name + ": no movement " + name);
        }
        for (const Movement& m : f.movements) {
            if (!m.loop) fail(f.name + "/" + m.name + ": every movement of the game loops");
            // With no tracks the duration is 0. A length below 2 could not hold two key frames of
            // at least one frame.
            if (m.tracks.empty() || m.duration() < 2) fail(f.name + "/" + m.name + ": a movement needs frames");
            for (const Track& t : m.tracks) {
                if (!bones.count(t.bone)) fail(f.name + "/" + m.name + ": track of a missing bone " + t.bone);
                // The movement's duration is that of its first track, so this compares the later
                // tracks with the first: 40 frames against 35 fails.
                if (t.frames() != m.duration())
                    fail(f.name + "/" + m.name + "/" + t.bone + ": track length differs from the movement");
                if (t.keys.size() < 2)
                    fail(f.name + "/" + m.name + "/" + t.bone + ": a looping track needs two key frames");
                for (const Key& k : t.keys) {
                    // Tested per key, because a zero or negative duration can hide in a sum that
                    // still matches the movement.
                    if (k.duration < 1)
                        fail(f.name + "/" + m.name + "/" + t.bone + ": a key frame lasts at least one frame");
                    if (!k.img.empty() && !atlas.contains(k.img + ".png"))
                        fail(f.name + "/" + m.name + ": no atlas frame for " + k.img);
                    // Negative scales pass, and they must: mirrored movements flip pictures with
                    // them.
                    if (k.scaleX == 0 || k.scaleY == 0)
                        fail(f.name + "/" + m.name + "/" + t.bone + ": a zero scale has no inverse");
                }
            }
        }
    }
}

}  // namespace art
