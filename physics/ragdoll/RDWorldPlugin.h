#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDTypes.h"

class b2Body;
class GameContext;
class GameGraphic;
class Ragdoll;
class RDWPDelegate;

// A behaviour of the whole ragdoll world that hears of every fighter added, hit and
// removed. The world owns the plugins added to it and deletes them with itself; a plugin
// owns nothing it is told about. Every operation does nothing by default.
class RDWorldPlugin {
public:
    RDWorldPlugin() = default;
    RDWorldPlugin(const RDWorldPlugin&) = delete;
    RDWorldPlugin& operator=(const RDWorldPlugin&) = delete;

    virtual void SetDelegate(RDWPDelegate* d) { delegate = d; }  // once, when added
    // After the main screen has heard of the hit. Body and source may be null.
    virtual void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                                   void* source) {}
    virtual void HelloRagdoll(Ragdoll* ragdoll) {}    // a fighter added after the plugin
    virtual void GoodbyeRagdoll(Ragdoll* ragdoll) {}  // before the items and other fighters hear
    virtual void Update(GameContext* context) {}      // after all fighters
    virtual void Draw(GameGraphic* graphic) {}        // after all fighters and items
    virtual ~RDWorldPlugin() = default;

    RDWPDelegate* delegate = nullptr;  // the world; null until added
};
