/*
 * Rebuilds the dotted stroke from the link bodies at each draw. Each link adds its two ends to the
 * current polyline, and neighbours with no joint between them close it and start another. Draw and
 * FindPieces split by the same rule and must stay alike, though Draw reuses one buffer and draws
 * each piece as it closes.
 */
#include "scene/entities/MagicPenChainEntity.h"

#include <cmath>

#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "scene/entities/DottedStroke.h"
#include "shell/GameSprite.h"

MagicPenChainEntity::MagicPenChainEntity(EntityTypeEnum t, GameSprite* s, float size, float link,
                                         const std::vector<b2Body*>& links, b2World* w, float overlap, float spacing)
    : sprite(s), bodies(links), world(w), linkLength(link), dotSize(size), dotSpacing(spacing) {
    type = t;
}

MagicPenChainEntity::~MagicPenChainEntity() {
    delete sprite;
    for (size_t i = bodies.size(); i-- > 0;)
        if (bodies[i]) B2Compat::DestroyBody(bodies[i]);
}

void MagicPenChainEntity::AppendLinkEnds(size_t i, std::vector<b2Vec2>& out) const {
    const b2Vec2 c = bodies[i]->GetPosition();
    const float a = bodies[i]->GetAngle();
    const b2Vec2 e(0.5f * linkLength * std::cos(a), 0.5f * linkLength * std::sin(a));
    out.push_back(c - e);
    out.push_back(c + e);
}

// Box2D lists a joint with both of its bodies, so searching one side is enough.
bool MagicPenChainEntity::Joined(b2Body* a, b2Body* b) {
    for (b2JointEdge* e = a->GetJointList(); e; e = e->next)
        if (e->other == b) return true;
    return false;
}

void MagicPenChainEntity::FindPieces(std::vector<std::vector<b2Vec2>>& pieces) const {
    pieces.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        // The empty test comes first, as i - 1 would wrap round at 0. Four links with the joint
        // between 1 and 2 gone give two pieces of four points each.
        if (pieces.empty() || !Joined(bodies[i], bodies[i - 1])) pieces.emplace_back();
        AppendLinkEnds(i, pieces.back());
    }
}

void MagicPenChainEntity::Draw(GameGraphic* graphic) {
    piece_.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i > 0 && !Joined(bodies[i], bodies[i - 1])) {
            DottedStroke::Draw(graphic, sprite, piece_.data(), static_cast<int>(piece_.size()), dotSpacing, dotSize,
                               dots_);
            piece_.clear();
        }
        AppendLinkEnds(i, piece_);
    }
    // The last piece has no break after it, so it is drawn here; with no links it is empty and
    // gives no dots.
    DottedStroke::Draw(graphic, sprite, piece_.data(), static_cast<int>(piece_.size()), dotSpacing, dotSize, dots_);
}
