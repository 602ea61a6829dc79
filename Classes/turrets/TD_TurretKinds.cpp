#include "turrets/TD_TurretKinds.h"

#include "data/TD_ResManage.h"
#include "turrets/TD_DC.h"
#include "turrets/TD_DJ.h"
#include "turrets/TD_HJ.h"
#include "turrets/TD_JG.h"
#include "turrets/TD_JS.h"
#include "turrets/TD_XXP.h"
#include "turrets/TD_ZD.h"

namespace {
template <class Kind>
void enter(TD_ResManage* resources)
{
    resources->registerTurretClass(Kind::kKind, &TD_ResManage::makeFigure<Kind>);
}
}  // namespace

void TD_TurretKinds::registerAll(TD_ResManage* resources)
{
    if (!resources) return;
    enter<TD_XXP>(resources);
    enter<TD_JS>(resources);
    enter<TD_HJ>(resources);
    enter<TD_DC>(resources);
    enter<TD_DJ>(resources);
    enter<TD_JG>(resources);
    enter<TD_ZD>(resources);
}
