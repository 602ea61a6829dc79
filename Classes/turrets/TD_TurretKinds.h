#pragma once
// The one place where every turret kind's class is entered in the resource manager's figure
// table, so that createPT makes turrets and not plain figures.
class TD_ResManage;

class TD_TurretKinds {
public:
    static void registerAll(TD_ResManage& resources);
};
