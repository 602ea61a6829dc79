/*
 * Groups sprites under one texture and warns when a child breaks that. Adding a child hands it to
 * Node first, then walks its subtree for a sprite with another texture; the first mismatch is
 * logged and ends the checking for this batch.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file)
{
    return createWithTexture(TextureCache::instance().addImage(file));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture)
{
    if (!texture) return nullptr;
    auto* batch = new SpriteBatchNode;
    if (!batch->initWithTexture(texture)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture)
{
    if (!Node::init() || !texture) return false;
    m_texture = RefPtr<Texture2D>(texture);
    return true;
}

// Recursive, since sprites may sit below plain nodes or other sprites. A sprite without a texture
// counts as matching because it draws nothing.
bool SpriteBatchNode::subtreeMatches(const Node& node) const
{
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (sprite->getTexture() && sprite->getTexture() != m_texture.get()) return false;
    }
    for (const Node* child : node.getChildren()) {
        if (!subtreeMatches(*child)) return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    Node::addChild(child, zOrder, tag);
    // The parent test skips a child that Node::addChild() did not attach.
    if (m_mismatchLogged || !child || child->getParent() != this || subtreeMatches(*child)) return;
    log("sprite batch: a child does not show %s; the batch is drawn in more than one run",
        m_texture->getName().c_str());
    m_mismatchLogged = true;
}

}  // namespace engine
