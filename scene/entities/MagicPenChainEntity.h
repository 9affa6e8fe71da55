#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "scene/entities/SceneEntity.h"

class b2Body;
class b2World;

// A pen stroke built as a chain of link bodies joined end to end, drawn as dots along the
// links; where the physics world broke a joint the chain is drawn in separate pieces. Owns
// its sprite and the link bodies, which it destroys in their world; so it must be deleted
// before that world.
class MagicPenChainEntity : public SceneEntity {
public:
    MagicPenChainEntity(EntityTypeEnum type, GameSprite* sprite, float dotSize, float linkLength,
                        const std::vector<b2Body*>& bodies, b2World* world, float overlap, float dotSpacing);
    ~MagicPenChainEntity() override;

    void Draw(GameGraphic* graphic) override;
    // The strokes the chain is drawn as: link ends, one list per unbroken piece.
    void FindPieces(std::vector<std::vector<b2Vec2>>& pieces) const;

    GameSprite* sprite;           // owned
    std::vector<b2Body*> bodies;  // owned, in world, in chain order
    b2World* world;
    float linkLength;
    float dotSize;
    float dotSpacing;

private:
    // The two ends of link i, half a link length either way along its angle.
    void AppendLinkEnds(size_t i, std::vector<b2Vec2>& out) const;
    // Whether a joint still joins the two links.
    static bool Joined(b2Body* a, b2Body* b);

    std::vector<b2Vec2> piece_;  // reused by every draw
    std::vector<b2Vec2> dots_;
};
