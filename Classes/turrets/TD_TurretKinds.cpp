#include "turrets/TD_TurretKinds.h"

#include "data/TD_ResManage.h"
#include "turrets/TD_DT.h"
#include "turrets/TD_Ice.h"
#include "turrets/TD_TNT.h"

void TD_TurretKinds::registerAll(TD_ResManage& resources)
{
    resources.registerTurretClass(TD_Ice::kKind, &TD_ResManage::makeFigure<TD_Ice>);
    resources.registerTurretClass(TD_DT::kKind, &TD_ResManage::makeFigure<TD_DT>);
    resources.registerTurretClass(TD_TNT::kKind, &TD_ResManage::makeFigure<TD_TNT>);
}
