/*
 * Simulates particle descriptions and writes two contact sheets. readDescription flattens a plist
 * into a map of strings, Emitter looks its numbers up in that map while stepping particles
 * forward, and drawParticles paints their current state. The first sheet gives each description a
 * row with six moments in time; the second shows those whose names begin with "tq" after fifteen
 * simulated seconds, at half scale.
 */
#include "preview/ParticleSheet.h"

#include "common/Rng.h"
#include "common/Shapes.h"
#include "common/Text.h"
#include "preview/ImageFile.h"
#include "preview/XmlFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

using Values = std::map<std::string, std::string>;

// Values stay text, and one without text becomes an empty string. A file that does not parse or
// has no dictionary gives nullopt.
std::optional<Values> readDescription(const std::filesystem::path& file)
{
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* dict = parseXmlFile(file, doc) ? plistDict(doc) : nullptr;
    if (!dict) return std::nullopt;
    Values values;
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        // A plist dictionary is a flat run of siblings, so the value is whatever element follows
        // its key.
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        if (k->GetText() && v) values[k->GetText()] = v->GetText() ? v->GetText() : "";
    }
    return values;
}

// The random choices are made once at birth. Pairs ending in 0 and 1 are start and end values that
// drawParticles blends by age; the last row serves radius mode only.
struct Particle {
    double x, y, vx, vy, radial, tangential, life, age;
    double size0, size1, rot0, rot1;
    double c0[4], c1[4];
    double angle, radius, radiusDelta, degreesPerSecond;
};

// Create it, call advance in small steps, then read particles(). Each emitter seeds its Rng with
// the same 7.
class Emitter {
public:
    explicit Emitter(const Values& v) : m_v(v), m_rng(7)
    {
        m_max = static_cast<int>(get("maxParticles"));
        m_duration = get("duration");
        m_life = get("particleLifespan");
        // Spreads the maximum count over one lifespan: 100 particles living 2 seconds means 50
        // births per second. A lifespan of 0 means no births at all.
        m_rate = m_life > 0 ? m_max / m_life : 0;
    }

    void advance(double dt)
    {
        m_elapsed += dt;
        // A negative duration emits without end; otherwise births stop when it has passed and
        // living particles carry on.
        if (m_duration < 0 || m_elapsed <= m_duration) {
            // Carries fractions of a birth between steps. At 50 per second and 1/60 second, the
            // first step reaches 0.83 and spawns none; the second reaches 1.67, spawns one and
            // keeps 0.67.
            m_debt += m_rate * dt;
            while (m_debt >= 1 && static_cast<int>(m_particles.size()) < m_max) {
                spawn();
                m_debt -= 1;
            }
        }
        const bool radiusMode = get("emitterType") == 1;
        for (Particle& p : m_particles) {
            p.age += dt;
            if (radiusMode) {
                // Radius mode recomputes the position from angle and distance to the source, so
                // velocity and gravity play no part.
                p.angle += p.degreesPerSecond * kPi / 180 * dt;
                p.radius += p.radiusDelta * dt;
                p.x = get("sourcePositionx") - std::cos(p.angle) * p.radius;
                p.y = get("sourcePositiony") - std::sin(p.angle) * p.radius;
                continue;
            }
            const double dx = p.x - m_sx, dy = p.y - m_sy, len = std::hypot(dx, dy);
            double rx = 0, ry = 0;
            // A particle exactly on the source has no direction; it gets no radial or tangential
            // pull, and a division by zero is avoided.
            if (len > 0) {
                rx = dx / len;
                ry = dy / len;
            }
            // The radial direction turned by a quarter: (1, 0) becomes (0, 1).
            const double tx = -ry, ty = rx;
            p.vx += (rx * p.radial + tx * p.tangential + get("gravityx")) * dt;
            p.vy += (ry * p.radial + ty * p.tangential + get("gravityy")) * dt;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
        }
        // Removing the expired last means the particles left for drawing have an age below their
        // life.
        m_particles.erase(
            std::remove_if(m_particles.begin(), m_particles.end(), [](const Particle& p) { return p.age >= p.life; }),
            m_particles.end());
    }

    const std::vector<Particle>& particles() const { return m_particles; }
    // An absent key or unreadable number counts as 0, so descriptions may omit settings.
    double get(const std::string& key) const
    {
        const auto it = m_v.find(key);
        return it == m_v.end() ? 0.0 : std::atof(it->second.c_str());
    }

private:
    // Works only where the spread's key is the base key plus "Variance"; spawn spells out the
    // names that differ, such as radialAccelVariance.
    double vary(const std::string& base) { return get(base) + get(base + "Variance") * m_rng.signedUnit(); }

    void spawn()
    {
        Particle p{};
        m_sx = get("sourcePositionx");
        m_sy = get("sourcePositiony");
        p.x = m_sx + get("sourcePositionVariancex") * m_rng.signedUnit();
        p.y = m_sy + get("sourcePositionVariancey") * m_rng.signedUnit();
        // The floor of 0.01 keeps the later divisions by life valid.
        p.life = std::max(0.01, m_life + get("particleLifespanVariance") * m_rng.signedUnit());
        const double angle = vary("angle") * kPi / 180, speed = vary("speed");
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;
        p.radial = get("radialAcceleration") + get("radialAccelVariance") * m_rng.signedUnit();
        p.tangential = vary("tangentialAcceleration");
        p.size0 = std::max(0.0, vary("startParticleSize"));
        const double finish = get("finishParticleSize");
        // A negative finish size means the particle keeps its starting size.
        p.size1 = finish < 0 ? p.size0 : std::max(0.0, finish + get("finishParticleSizeVariance") * m_rng.signedUnit());
        p.rot0 = vary("rotationStart");
        p.rot1 = vary("rotationEnd");
        const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
        for (int i = 0; i < 4; ++i) {
            p.c0[i] = std::clamp(get(std::string("startColor") + channels[i]) +
                                     get(std::string("startColorVariance") + channels[i]) * m_rng.signedUnit(),
                                 0.0, 1.0);
            p.c1[i] = std::clamp(get(std::string("finishColor") + channels[i]) +
                                     get(std::string("finishColorVariance") + channels[i]) * m_rng.signedUnit(),
                                 0.0, 1.0);
        }
        p.angle = angle;
        p.radius = get("maxRadius") + get("maxRadiusVariance") * m_rng.signedUnit();
        // Chosen so the radius reaches minRadius just as life ends: from 100 to 0 in 2 seconds is
        // -50 per second.
        p.radiusDelta = (get("minRadius") - p.radius) / p.life;
        p.degreesPerSecond = vary("rotatePerSecond");
        m_particles.push_back(p);
    }

    // Only a reference, so the map must outlive the emitter.
    const Values& m_v;
    Rng m_rng;
    std::vector<Particle> m_particles;
    int m_max = 0;
    double m_duration = 0, m_life = 0, m_rate = 0, m_elapsed = 0, m_debt = 0, m_sx = 0, m_sy = 0;
};

// Draws the emitter's particles around (ox, oy), its source at that point, scaled.
void drawParticles(cairo_t* cr, const Emitter& emitter, const Canvas* texture, double ox, double oy, double scale,
                   bool additive)
{
    if (!texture) return;
    cairo_save(cr);
    cairo_set_operator(cr, additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    for (const auto& p : emitter.particles()) {
        const double t = p.age / p.life;
        const double size = (p.size0 + (p.size1 - p.size0) * t) * scale;
        if (size <= 0) continue;
        double col[4];
        for (int i = 0; i < 4; ++i) col[i] = p.c0[i] + (p.c1[i] - p.c0[i]) * t;
        cairo_save(cr);
        // Positions are taken relative to the source, which therefore lands on (ox, oy); y is
        // subtracted because it points up in the description.
        cairo_translate(cr, ox + (p.x - emitter.get("sourcePositionx")) * scale,
                        oy - (p.y - emitter.get("sourcePositiony")) * scale);
        cairo_rotate(cr, (p.rot0 + (p.rot1 - p.rot0) * t) * kPi / 180);
        // The size sets the texture's longer side: a 64 × 32 texture at size 16 is scaled by 0.25
        // to 16 × 8.
        const double k = size / std::max(texture->width(), texture->height());
        cairo_scale(cr, k, k);
        cairo_set_source_rgba(cr, col[0], col[1], col[2], col[3]);
        // Masking uses only the texture's alpha; the colour comes entirely from the particle.
        cairo_mask_surface(cr, texture->surface(), -texture->width() / 2.0, -texture->height() / 2.0);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

}  // namespace

void writeParticleSheets(const std::filesystem::path& root, const std::filesystem::path& folder)
{
    const std::filesystem::path lizi = root / "lizi";
    if (!std::filesystem::exists(lizi)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(lizi))
        if (entry.path().extension() == ".plist") files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the rows in the same order from run to run.
    std::sort(files.begin(), files.end());
    const double moments[] = {0.1, 0.25, 0.5, 0.9, 1.5, 3.0};
    constexpr int kCell = 180, kLabel = 110;
    Canvas sheet(kLabel + 6 * kCell, static_cast<int>(files.size()) * kCell + 20);
    cairo_t* cr = sheet.cr();
    setColor(cr, Color::hex(0x1d2430));
    cairo_paint(cr);
    TextStyle label;
    label.size = 11;
    label.outlineWidth = 0;
    label.fill = palette::white;
    for (int c = 0; c < 6; ++c)
        drawText(cr, std::to_string(moments[c]).substr(0, 4) + " s", kLabel + c * kCell + kCell / 2.0, 10, label);
    for (std::size_t row = 0; row < files.size(); ++row) {
        const auto values = readDescription(files[row]);
        // A description that cannot be read leaves its row blank without moving the others.
        if (!values) continue;
        Emitter probe(*values);
        std::string info = files[row].filename().string() + "\nduration " +
                           std::to_string(probe.get("duration")).substr(0, 5);
        drawTextLeft(cr, info, 6, 20 + row * kCell + kCell / 2.0, label);
        std::optional<Canvas> texture;
        const auto textureName = values->find("textureFileName");
        if (textureName != values->end()) texture = loadImage(root / textureName->second);
        for (int c = 0; c < 6; ++c) {
            // Every column starts again from zero and steps at 1/60 second up to its moment, so
            // 0.5 takes about 30 steps.
            Emitter emitter(*values);
            for (double t = 0; t < moments[c]; t += 1.0 / 60) emitter.advance(1.0 / 60);
            const double ox = kLabel + c * kCell + kCell / 2.0, oy = 20 + row * kCell + kCell / 2.0;
            cairo_save(cr);
            // The inset of 2 leaves a gap of 4 between cells, and the clip keeps wide effects out
            // of their neighbours.
            cairo_rectangle(cr, ox - kCell / 2.0 + 2, oy - kCell / 2.0 + 2, kCell - 4, kCell - 4);
            cairo_clip(cr);
            setColor(cr, Color::hex(0x2c3646));
            cairo_paint(cr);
            drawParticles(cr, emitter, texture ? &*texture : nullptr, ox, oy, 1.0, true);
            cairo_restore(cr);
        }
    }
    sheet.savePng(folder / "particles.png");

    // The weather at full screen size (scaled by half), after it has filled the screen: the
    // emitter stands at the top centre as the game places it.
    std::vector<std::filesystem::path> weather;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    for (const auto& file : files)
        if (file.filename().string().rfind("tq", 0) == 0) weather.push_back(file);
    Canvas screens(static_cast<int>(weather.size()) * 410 + 10, 280);
    setColor(screens.cr(), Color::hex(0x1d2430));
    cairo_paint(screens.cr());
    for (std::size_t i = 0; i < weather.size(); ++i) {
        const auto values = readDescription(weather[i]);
        if (!values) continue;
        Emitter emitter(*values);
        for (int f = 0; f < 60 * 15; ++f) emitter.advance(1.0 / 60);
        std::optional<Canvas> texture;
        const auto textureName = values->find("textureFileName");
        if (textureName != values->end()) texture = loadImage(root / textureName->second);
        const double left = 10 + i * 410, top = 30;
        cairo_t* cr = screens.cr();
        cairo_save(cr);
        cairo_rectangle(cr, left, top, 400, 240);
        cairo_clip(cr);
        setColor(cr, Color::hex(0x79c94c));
        cairo_paint(cr);
        // The 400 × 240 tile is an 800 × 480 screen at scale 0.5, with the source in the middle of
        // its top edge.
        drawParticles(cr, emitter, texture ? &*texture : nullptr, left + 200, top, 0.5,
                      values->count("blendFuncDestination") && values->at("blendFuncDestination") == "1");
        cairo_restore(cr);
        // Drawn after the restore, because the label lies above the tile and the clip would hide
        // it.
        drawText(cr, weather[i].filename().string() + "  " + std::to_string(emitter.particles().size()) + " particles",
                 left + 200, 15, label);
    }
    screens.savePng(folder / "weather.png");
}

}  // namespace art
