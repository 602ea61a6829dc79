#pragma once
// Picture sizes of the map sprites, from the "sourceSize" of each frame of the map sprite atlas
// "iphonehd/map/obj.plist", by picture number.
#include "data/ObjInfo.h"
#include "engine/base/RefMap.h"

class TD_ObjInfo : public engine::Ref {
public:
    static TD_ObjInfo* create() { return engine::createAutoreleased<TD_ObjInfo>(); }
    bool init() { return true; }

    // A frame "12.png" gives picture 12; a later frame with the same number replaces the earlier
    // one. Frames without a "{width,height}" size are skipped; a missing atlas leaves no entries.
    void loadObjInfo();
    // Null when the picture has no entry.
    ObjInfo* getObjInfo(int id) const { return infos.find(id); }
    // Every picture number with an entry, ascending.
    std::vector<int> getObjIds() const { return infos.keys(); }

private:
    engine::IntRefMap<ObjInfo> infos;
};
