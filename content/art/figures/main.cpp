// Writes the turret and enemy figures: their atlases "ani/pt" and "ani/dr", the armature files
// "ani/pt.xml" and "ani/dr.xml", and the build panel's icons.
#include "common/AtlasBuilder.h"
#include "common/GeneratorMain.h"
#include "figures/ArmatureXml.h"
#include "figures/BunnyMotion.h"
#include "figures/TurretIcons.h"
#include "figures/TurretMotion.h"
#include "subjects/BunnyArt.h"
#include "subjects/TurretArt.h"

using namespace art;

namespace {

// Adds the pictures of a figure that the atlas does not hold yet, so with a shared texture name
// the first figure's picture is the one kept.
void addPictures(AtlasBuilder& atlas, const Figure& f)
{
    for (const std::vector<Part>* list : {&f.parts, &f.extras})
        for (const Part& p : *list)
            if (!atlas.contains(p.texture + ".png")) {
                // The atlas is given a canvas of its own by move; the figure still needs its
                // picture afterwards, for the icon and for the sizes in the XML.
                Canvas copy(p.picture->width(), p.picture->height());
                copy.paint(*p.picture, 0, 0);
                atlas.add(p.texture + ".png", std::move(copy));
            }
}

// One atlas and one XML document collect every kind at three levels.
void writeTurrets(const Output& out)
{
    std::vector<Figure> figures;
    AtlasBuilder atlas;
    for (int kind : kTurretKinds) {
        for (int level = 1; level <= 3; ++level) {
            Figure f{turretFigureName(kind, level), turretParts(kind, level), {}, {}};
            // Comes after the parts are in place, because the attack looks at which bones exist.
            f.movements = turretMovements(kind, f.parts);
            addPictures(atlas, f);
            if (level == 1) turretIcon(kind, f.parts).savePng(out.file("ui/" + turretIconName(kind) + "_icon.png"));
            figures.push_back(std::move(f));
        }
    }
    unavailableIcon().savePng(out.file("ui/no_new_turret.png"));
    // Runs before the atlas and XML are written, so a fault leaves neither behind; it needs the
    // atlas already filled.
    validateFigures(figures, atlas, {"daiji", "gongji"});
    atlas.write(out, "ani/pt");
    writeTextFile(out.file("ani/pt.xml"), armatureXml("pt", figures));
}

void writeEnemies(const Output& out)
{
    std::vector<Figure> figures;
    AtlasBuilder atlas;
    for (int kind = 1; kind <= kBunnyKinds; ++kind) {
        Figure f{"tuzi" + std::to_string(kind), bunnyParts(kind), {bunnyBlink(kind)}, {}};
        // The blink picture is the sole extra, and its texture name is what the eye's key frame
        // shows. addPictures must therefore cover the extras too, or validation would miss that
        // frame.
        f.movements = bunnyMovements(f.parts, bunnyScale(kind), f.extras.front().texture);
        addPictures(atlas, f);
        figures.push_back(std::move(f));
    }
    validateFigures(figures, atlas, {"r", "l"});
    atlas.write(out, "ani/dr");
    writeTextFile(out.file("ani/dr.xml"), armatureXml("dr", figures));
}

}  // namespace

int main(int argc, char** argv)
{
    // An exception from the turrets' check leaves the lambda before the enemies are begun.
    return runGenerator(argc, argv, "figures", [](const Output& out) {
        writeTurrets(out);
        writeEnemies(out);
    });
}
