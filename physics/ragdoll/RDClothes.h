#pragma once
#include <box2d/b2_math.h>

#include "physics/ragdoll/RDTypes.h"

class AttackEffect;
class GameGraphic;
class GameSprite;
class RDBone;

// A costume over the stick fighter: the plain costume (no costume at all) and the base of
// every real one. A skin holds exactly one, calls Update before it draws and the draw
// hooks in its own drawing order, clones it when the skin is copied, and deletes it
// through the virtual destructor, so a costume deletes the part sprites it owns. Every
// hook does nothing here; the hand and foot hooks answer false.
class RDClothes {
public:
    RDClothes() = default;
    RDClothes(const RDClothes&) = delete;
    RDClothes& operator=(const RDClothes&) = delete;

    // A new costume of the same kind, owned by the caller.
    virtual RDClothes* Clone() { return new RDClothes(); }
    // May add snapshots of the costume's parts to the skin's trail for that striking part;
    // the skin then adds none of its own.
    virtual void AddAttackEffectPart(AttackTypeEnum type, AttackEffect* trail) {}
    // Places the parts from the body; offset is the skin's shiver this frame, scale its
    // sprite scale (the fighter's scale / 10).
    virtual void Update(RDBone* bone, b2Vec2 offset, float scale) {}
    // Draw over the segment the skin has just drawn.
    virtual void DrawLeftUpArm(GameGraphic* graphic) {}
    virtual void DrawLeftLowArm(GameGraphic* graphic) {}
    virtual void DrawRightUpArm(GameGraphic* graphic) {}
    virtual void DrawRightLowArm(GameGraphic* graphic) {}
    virtual void DrawLeftUpLeg(GameGraphic* graphic) {}
    virtual void DrawLeftLowLeg(GameGraphic* graphic) {}
    virtual void DrawRightUpLeg(GameGraphic* graphic) {}
    virtual void DrawRightLowLeg(GameGraphic* graphic) {}
    virtual void DrawBody(GameGraphic* graphic) {}
    // The skin's own sprite of that hand or foot, already placed, turned, sized and
    // mirrored for this frame. True: the costume drew the hand or foot itself and the skin
    // draws none; false: the skin draws its own sprite.
    virtual bool DrawLeftHand(GameGraphic* graphic, GameSprite* skinSprite) { return false; }
    virtual bool DrawRightHand(GameGraphic* graphic, GameSprite* skinSprite) { return false; }
    virtual bool DrawLeftFeet(GameGraphic* graphic, GameSprite* skinSprite) { return false; }
    virtual bool DrawRightFeet(GameGraphic* graphic, GameSprite* skinSprite) { return false; }
    virtual ~RDClothes() = default;
};
