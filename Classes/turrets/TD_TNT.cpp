/*
 * Sets up the area turret with a blast hit and a null sound path.
 */
#include "turrets/TD_TNT.h"

TD_TNT::TD_TNT() : TD_AreaTurret(kKind, HitBlast, "lizi/tnt_gj.plist", nullptr) {}
