/*
 * Turns an armature XML file into lookup tables and paints single poses from them. loadFigures
 * fills pivots by texture name, bones by armature name and movements by animation name. drawPose
 * then joins these tables: the figure name picks both the bones and the movements, and each bone's
 * name picks its key track. The y values change sign on loading and are flipped back to canvas
 * direction when drawn.
 */
#include "preview/FigureFile.h"

#include "preview/XmlFile.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

using tinyxml2::XMLElement;

double number(const XMLElement* e, const char* name, double fallback)
{
    return e->DoubleAttribute(name, fallback);
}

std::string text(const XMLElement* e, const char* name)
{
    const char* v = e->Attribute(name);
    return v ? v : "";
}

}  // namespace

// Gives nullopt when the XML cannot be parsed; an absent section just leaves its map empty.
std::optional<FigureFile> loadFigures(const std::filesystem::path& xml)
{
    tinyxml2::XMLDocument doc;
    if (!parseXmlFile(xml, doc)) return std::nullopt;
    const XMLElement* root = doc.RootElement();
    FigureFile file;
    if (const XMLElement* atlas = root->FirstChildElement("TextureAtlas"))
        for (const XMLElement* t = atlas->FirstChildElement("SubTexture"); t; t = t->NextSiblingElement("SubTexture"))
            file.textures[text(t, "name")] = {number(t, "pX", 0), number(t, "pY", 0)};
    if (const XMLElement* armatures = root->FirstChildElement("armatures"))
        for (const XMLElement* a = armatures->FirstChildElement("armature"); a; a = a->NextSiblingElement("armature")) {
            // A repeated armature name adds its bones to the same list and appears twice in the
            // order.
            auto& bones = file.armatures[text(a, "name")];
            file.order.push_back(text(a, "name"));
            for (const XMLElement* b = a->FirstChildElement("b"); b; b = b->NextSiblingElement("b"))
                bones.push_back(
                    {text(b, "name"), text(b, "bi"), number(b, "x", 0), -number(b, "y", 0), b->IntAttribute("z", 0)});
        }
    if (const XMLElement* animations = root->FirstChildElement("animations"))
        for (const XMLElement* a = animations->FirstChildElement("animation"); a;
             a = a->NextSiblingElement("animation")) {
            auto& movements = file.animations[text(a, "name")];
            for (const XMLElement* m = a->FirstChildElement("mov"); m; m = m->NextSiblingElement("mov")) {
                FigureFile::Movement movement{text(m, "name"), m->IntAttribute("dr", 0), {}};
                for (const XMLElement* b = m->FirstChildElement("b"); b; b = b->NextSiblingElement("b")) {
                    auto& keys = movement.tracks[text(b, "name")];
                    // A duration below 1 is raised to 1, because drawPose divides by it. A bone
                    // listed without any key keeps an empty track, which drawPose treats as
                    // hidden.
                    for (const XMLElement* f = b->FirstChildElement("f"); f; f = f->NextSiblingElement("f"))
                        keys.push_back({text(f, "img"), number(f, "x", 0), -number(f, "y", 0), number(f, "cX", 1),
                                        number(f, "cY", 1), number(f, "alpha", 1), f->IntAttribute("hide", 0) != 0,
                                        std::max(1, f->IntAttribute("dr", 1))});
                }
                movements.push_back(std::move(movement));
            }
        }
    return file;
}

void drawPose(const Canvas& target, const FigureFile& file, const AtlasFile& atlas, const std::string& figure,
              const std::string& movementName, double frame, double ox, double oy,
              const std::vector<std::string>& turned, double degrees)
{
    const auto bonesIt = file.armatures.find(figure);
    const auto animIt = file.animations.find(figure);
    if (bonesIt == file.armatures.end() || animIt == file.animations.end()) return;
    const FigureFile::Movement* movement = nullptr;
    // The search runs to the end, so the last of several movements with one name is used.
    for (const auto& m : animIt->second)
        if (m.name == movementName) movement = &m;
    if (!movement) return;
    std::vector<FigureFile::Bone> bones = bonesIt->second;
    // Low z is painted first and ends up underneath; the stable sort keeps file order among equal
    // z. It works on a copy, as the file is const.
    std::stable_sort(bones.begin(), bones.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    cairo_t* cr = target.cr();
    for (const FigureFile::Bone& bone : bones) {
        const auto track = movement->tracks.find(bone.name);
        if (track == movement->tracks.end() || track->second.empty())
            continue;  // bones without a list are hidden in that movement
        const auto& keys = track->second;
        int total = 0;
        for (const auto& k : keys) total += k.duration;
        // Each track loops over its own total. With durations 5 and 3, frame 14 becomes t = 6,
        // which lands in the second key with t = 1.
        double t = std::fmod(frame, std::max(1, total));
        std::size_t i = 0;
        while (i + 1 < keys.size() && t >= keys[i].duration) {
            t -= keys[i].duration;
            ++i;
        }
        const FigureFile::Key& a = keys[i];
        // The last key blends back towards the first, so a loop closes smoothly; a lone key blends
        // with itself.
        const FigureFile::Key& b = keys[(i + 1) % keys.size()];
        if (a.hidden) continue;
        // Before a hidden key the pose is held instead of drifting towards values that are not
        // shown.
        const double f = b.hidden ? 0 : t / a.duration;
        auto mix = [f](double u, double v) { return u + (v - u) * f; };
        // A key may swap the bone's picture. Atlas frames carry the .png ending, the pivot table
        // does not.
        const std::string frameName = (a.img.empty() ? bone.texture : a.img) + ".png";
        if (!atlas.frames.count(frameName)) continue;
        const std::string textureName = a.img.empty() ? bone.texture : a.img;
        const auto tex = file.textures.find(textureName);
        const double px = tex != file.textures.end() ? tex->second.pivotX : 0;
        const double py = tex != file.textures.end() ? tex->second.pivotY : 0;
        const Canvas picture = atlas.frame(frameName);
        const bool turn = std::find(turned.begin(), turned.end(), bone.name) != turned.end();
        cairo_save(cr);
        // Cairo applies these calls to the picture in reverse: scale, rotate, then move, so a
        // turned bone spins about its own pivot.
        cairo_translate(cr, ox + bone.x + mix(a.x, b.x), oy - (bone.y + mix(a.y, b.y)));
        if (turn) cairo_rotate(cr, degrees * 3.14159265358979323846 / 180);
        cairo_scale(cr, mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY));
        // The negative offset puts the pivot, measured from the picture's top left, on the bone's
        // position.
        cairo_set_source_surface(cr, picture.surface(), -px, -py);
        cairo_paint_with_alpha(cr, std::clamp(mix(a.alpha, b.alpha), 0.0, 1.0));
        cairo_restore(cr);
    }
}

}  // namespace art
