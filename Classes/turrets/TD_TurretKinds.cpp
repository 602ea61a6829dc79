/*
 * Builds the table of turret kinds at compile time and serves it whole as a span, by a linear
 * search on the id, or entry by entry into the resource manager.
 */
#include "turrets/TD_TurretKinds.h"

#include "turrets/TD_DC.h"
#include "turrets/TD_DJ.h"
#include "turrets/TD_DT.h"
#include "turrets/TD_HJ.h"
#include "turrets/TD_Ice.h"
#include "turrets/TD_JG.h"
#include "turrets/TD_JS.h"
#include "turrets/TD_TNT.h"
#include "turrets/TD_XXP.h"
#include "turrets/TD_ZD.h"

namespace {
// Id and factory come from the same class. TD_ZD must redeclare kKind as 111, or the 101 inherited
// from TD_XXP would be used.
template <class Kind>
constexpr TD_TurretKind kind(const char* figure, const char* icon)
{
    return {Kind::kKind, figure, icon, &TD_ResManage::makeFigure<Kind>};
}

constexpr TD_TurretKind kKinds[] = {
    kind<TD_XXP>("xxplv", "ui/xxp_icon.png"), kind<TD_Ice>("bingtalv", "ui/bingta_icon.png"),
    kind<TD_JS>("jslv", "ui/js_icon.png"),    kind<TD_DT>("sdtlv", "ui/dt_icon.png"),
    kind<TD_HJ>("hjlv", "ui/hj_icon.png"),    kind<TD_DC>("dclv", "ui/dc_icon.png"),
    kind<TD_DJ>("dztlv", "ui/dj_icon.png"),   kind<TD_TNT>("tntlv", "ui/tnt_icon.png"),
    kind<TD_JG>("jgtlv", "ui/jg_icon.png"),   kind<TD_ZD>("zdklv", "ui/zd_icon.png"),
};
}  // namespace

std::span<const TD_TurretKind> TD_TurretKinds::all()
{
    return kKinds;
}

const TD_TurretKind* TD_TurretKinds::find(int id)
{
    for (const TD_TurretKind& entry : kKinds) {
        // Points into the static table, so the result stays valid and must not be freed.
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

void TD_TurretKinds::registerAll(TD_ResManage& resources)
{
    for (const TD_TurretKind& entry : kKinds)
        resources.registerTurretKind(entry.id, entry.figure, entry.icon, entry.make);
}
