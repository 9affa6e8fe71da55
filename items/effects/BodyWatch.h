#pragma once
#include <memory>

#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"

// Which body of a fighter an effect's parts belong to. The fighter may change bodies (the
// speed force of slow motion moves it onto a copy in a world of its own), and a body's
// parts go with the world they are in, so an effect that keeps parts asks before it uses
// them. Copying it copies the watch. Main thread only.
class BodyWatch {
public:
    // Watches the body the fighter has now (none without a fighter).
    void Watch(Ragdoll* ragdoll) {
        bone = ragdoll ? ragdoll->GetBone() : nullptr;
        PhysicWorld* w = bone ? bone->GetWorld() : nullptr;
        world = w ? w->LifeToken() : std::weak_ptr<const void>();
        inWorld = w != nullptr;
    }
    // True while the fighter still has the watched body and that body's world is there;
    // a new body at the address of a deleted one is told apart by its world.
    bool Holds(Ragdoll* ragdoll) const {
        return ragdoll && ragdoll->GetBone() == bone && !(inWorld && world.expired());
    }

    RDBone* bone = nullptr;  // not owned

private:
    std::weak_ptr<const void> world;
    bool inWorld = false;
};
