#pragma once
// The one place that knows which class makes which turret kind.
class TD_ResManage;

class TD_TurretKinds {
public:
    // Enters every turret kind's class into the resource manager's kind -> class table, so
    // createPT builds turrets of that class.
    static void registerAll(TD_ResManage* resources);
};
