/*
 * Registers a figure maker for each turret class under that class's kind number. Registration has
 * to come before figures are created from the table.
 */
#include "turrets/TD_TurretKinds.h"

#include "data/TD_ResManage.h"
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
template <class Kind>
void enter(TD_ResManage& resources)
{
    // Key and maker come from the same class, so they cannot drift apart.
    resources.registerTurretClass(Kind::kKind, &TD_ResManage::makeFigure<Kind>);
}
}  // namespace

void TD_TurretKinds::registerAll(TD_ResManage& resources)
{
    enter<TD_XXP>(resources);
    enter<TD_Ice>(resources);
    enter<TD_JS>(resources);
    enter<TD_DT>(resources);
    enter<TD_HJ>(resources);
    enter<TD_DC>(resources);
    enter<TD_DJ>(resources);
    enter<TD_TNT>(resources);
    enter<TD_JG>(resources);
    // TD_ZD's own kKind hides the 101 it inherits from TD_XXP; without it this entry would use the
    // same key.
    enter<TD_ZD>(resources);
}
