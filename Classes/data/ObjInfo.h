#pragma once
// The untrimmed picture size of one map sprite picture.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class ObjInfo : public engine::Ref {
public:
    static ObjInfo* create(int id, engine::Size size) { return engine::createAutoreleased<ObjInfo>(id, size); }
    ObjInfo(int pictureId, engine::Size pictureSize) : id(pictureId), size(pictureSize) {}
    bool init() { return true; }

    // The picture number: the frame name up to its first ".".
    int id = 0;
    engine::Size size;
};
