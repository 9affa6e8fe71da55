// The world's lists and its target and item queries: linear scans, a few per fighter and
// frame. Ties keep the earliest entry, except the hit test, which keeps the latest.
#include <algorithm>
#include <cfloat>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"

namespace {

// The activity and life tests come before GetBone, whose result is used unchecked: a living active
// fighter must have a bone.
bool IsTargetFor(Ragdoll* r, Ragdoll* asker, int group) {
    return r != asker && r->IsActive() && r->IsAlive() && r->GetBone()->GetPhysicGroup() != group;
}

float Distance(const b2Vec2& a, const b2Vec2& b) { return (a - b).Length(); }

}  // namespace

std::vector<Ragdoll*> RagdollWorld::GetRagdollList() {
    std::vector<Ragdoll*> out;
    FillRagdollList(out);
    return out;
}

// GetRagdollList is built on this method. The base class version calls GetRagdollList in turn, so
// without this override the two would call each other endlessly.
void RagdollWorld::FillRagdollList(std::vector<Ragdoll*>& out) {
    out.clear();
    for (Ragdoll* r : ragdolls)
        if (r->IsActive()) out.push_back(r);
}

// Life is not tested, so a dead bot that is still active is included.
std::vector<Ragdoll*> RagdollWorld::GetEnemyRagdollList() {
    std::vector<Ragdoll*> out;
    for (Ragdoll* r : ragdolls)
        if (r->IsActive() && (r->GetType() == RAGDOLL_BOT || r->GetType() == RAGDOLL_LEVEL_BOT)) out.push_back(r);
    return out;
}

// Uses the same test as GetEnemyRagdollList without building a list; change both together.
int RagdollWorld::GetEnemyCount() {
    int n = 0;
    for (Ragdoll* r : ragdolls)
        if (r->IsActive() && (r->GetType() == RAGDOLL_BOT || r->GetType() == RAGDOLL_LEVEL_BOT)) ++n;
    return n;
}

std::vector<RDItem*> RagdollWorld::GetItemList() { return items; }

Ragdoll* RagdollWorld::GetTargetRagdoll(Ragdoll* asker) {
    // Without a bone there is no collision group to compare, so there is no target.
    if (!asker || !asker->GetBone()) return nullptr;
    const int group = asker->GetBone()->GetPhysicGroup();
    const b2Vec2 from = asker->GetPosition();
    Ragdoll* best = nullptr;
    float bestDistance = FLT_MAX;
    for (Ragdoll* r : ragdolls) {
        if (!IsTargetFor(r, asker, group)) continue;
        const float d = Distance(r->GetPosition(), from);
        // The strict comparison keeps the earlier of equals: distances 5, 3, 3 give the second
        // fighter. The null test accepts the first candidate whatever its distance.
        if (!best || d < bestDistance) {
            best = r;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<Ragdoll*> RagdollWorld::GetTargetRagdolls(Ragdoll* asker) {
    std::vector<Ragdoll*> out;
    FillTargetRagdolls(asker, out);
    return out;
}

// The list is cleared before the early return, so the caller does not go on with old targets. Like
// FillRagdollList, this override must stay, because GetTargetRagdolls calls it.
void RagdollWorld::FillTargetRagdolls(Ragdoll* asker, std::vector<Ragdoll*>& out) {
    out.clear();
    if (!asker || !asker->GetBone()) return;
    const int group = asker->GetBone()->GetPhysicGroup();
    for (Ragdoll* r : ragdolls)
        if (IsTargetFor(r, asker, group)) out.push_back(r);
}

RDItem* RagdollWorld::GetNearestItem(const b2Vec2& point) {
    RDItem* best = nullptr;
    float bestDistance = FLT_MAX;
    for (RDItem* item : items) {
        if (!item->IsUsable()) continue;
        const float d = Distance(item->GetPosition(), point);
        if (!best || d < bestDistance) {
            best = item;
            bestDistance = d;
        }
    }
    return best;
}

// Corner a must be the lower one, or the half size turns negative. Corners (1, 2) and (3, 6) give
// centre (2, 4) and half size (1, 2).
RDItem* RagdollWorld::GetHittestItem(const b2Vec2& a, const b2Vec2& b) {
    const b2Vec2 c = 0.5f * (a + b), h = 0.5f * (b - a);
    RDItem* best = nullptr;
    float bestDistance = FLT_MAX;
    // Walking from the back with a strict comparison lets the last listed of equals win.
    for (size_t i = items.size(); i-- > 0;) {
        RDItem* item = items[i];
        if (!item->IsUsable() || !item->QueryAABB(c, h)) continue;
        // Measured to the item's position, not its edge: a large item overlapping the box can lose
        // to a small one placed nearer the centre.
        const float d = Distance(item->GetPosition(), c);
        if (!best || d < bestDistance) {
            best = item;
            bestDistance = d;
        }
    }
    return best;
}

bool RagdollWorld::CanTakeItem(RDItem* item, const b2Vec2& a, const b2Vec2& b) {
    // The item may have left the world since it was chosen. The search compares addresses only, so
    // nothing is called on an item that is no longer listed.
    if (!item || std::find(items.begin(), items.end(), item) == items.end()) return false;
    const b2Vec2 c = 0.5f * (a + b), h = 0.5f * (b - a);
    return item->IsUsable() && item->QueryAABB(c, h);
}
