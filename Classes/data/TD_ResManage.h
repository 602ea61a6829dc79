#pragma once
// The shared graphics of the game: the figure data and atlases loaded once at launch, the two
// sprite batch nodes that draw every turret and every enemy figure of a stage, the figures built
// by kind and level, and the icon picture of each turret kind.
//
// A figure object is made by its kind's class factory and then initialised here as an armature,
// so a kind's class only has to derive from Armature (and from AnimationEventListener to hear
// its movements). The turret kinds and the enemies' class are entered from above (the turret
// kind table, the context); until then enemy figures are plain Armatures.
#include <map>
#include <string>

#include "armature/Armature.h"
#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteBatchNode.h"

class TD_ResManage : public engine::Ref {
public:
    // Makes a new, not yet initialised figure object (one reference, owned by the caller).
    using FigureFactory = Armature* (*)();
    template <class Figure>
    static Armature* makeFigure()
    {
        return new Figure;
    }

    TD_ResManage();
    // Detaches the batches, empties the node table and unloads what init loaded.
    ~TD_ResManage() override;

    // Loads the turret figures and atlas, the enemy figures and atlas, the three font atlases and
    // the map sprite atlas, in that order. A missing file costs one log line and is skipped.
    bool init();
    // Makes the turret batch ("ani/pt.png") and the enemy batch ("ani/dr.png"), adds both to
    // `layer` at z order 0 and fills the icon table. Batches of an earlier call leave their
    // parent first, so restarting stages never piles up batches. A picture that cannot be
    // loaded leaves its batch missing (the engine logs it).
    void createRes(engine::Node* layer);

    // A new turret figure of kind `id` (101, 103 to 111) and `level`: armature and movements of
    // the kind's figure name with the level filled in, its container at z order 0 in the turret
    // batch or in `batch`, idle movement "daiji" playing, the figure its own listener when it is
    // one. Autoreleased: the caller keeps it. Null for an unknown kind or without a batch.
    Armature* createPT(int id, int level);
    Armature* createPT(int id, int level, engine::SpriteBatchNode* batch);
    // The same for an enemy figure "tuzi<id>", in the enemy batch or in `batch`, playing "r".
    Armature* createEnemy(int id);
    Armature* createEnemy(int id, engine::SpriteBatchNode* batch);

    // The icon picture of a turret kind once createRes has run; "" for a kind without one.
    std::string getTurretRes(int id) const;
    // The node table's entry, or null.
    engine::Node* getBatachNode(int key) const;
    // Detaches every node of the node table from its parent and empties the table.
    void removeRes();

    // A turret kind: its figure name without the level, its icon and its class. A null factory
    // or an empty figure name is refused.
    bool registerTurretKind(int id, const std::string& figure, const std::string& icon, FigureFactory factory);
    // The classes that createPT and createEnemy build. A turret class is accepted only for a kind
    // entered before; a null factory is refused.
    bool registerTurretClass(int id, FigureFactory factory);
    bool registerEnemyClass(FigureFactory factory);

private:
    Armature* createFigure(FigureFactory factory, const std::string& name, engine::SpriteBatchNode* batch,
                           const char* firstMovement);
    void releaseBatches();

    engine::IntRefMap<engine::Node> nodeTable;
    std::map<int, std::string> iconTable;
    engine::RefPtr<engine::SpriteBatchNode> turretBatch;
    engine::RefPtr<engine::SpriteBatchNode> enemyBatch;
    struct TurretKind {
        std::string figure;
        std::string icon;
        FigureFactory make;
    };
    std::map<int, TurretKind> turretKinds;
    FigureFactory enemyClass;
    bool loaded = false;
};
