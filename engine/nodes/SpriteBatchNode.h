#pragma once
// A subtree of sprites that all show one texture (directly, or inside container nodes such as the
// bones of a figure), so that the renderer draws it in one run. Children keep their z order and
// visibility; the batch adds no drawing of its own.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    // Null after one log line when the picture cannot be loaded.
    static SpriteBatchNode* create(const std::string& file);
    static SpriteBatchNode* createWithTexture(Texture2D* texture);

    bool initWithTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }

    // A child holding a sprite of another texture is kept (it still draws right) but logged once
    // per batch, since it splits the batch's run.
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

private:
    bool subtreeMatches(const Node& node) const;

    RefPtr<Texture2D> m_texture;
    bool m_mismatchLogged = false;
};

}  // namespace engine
