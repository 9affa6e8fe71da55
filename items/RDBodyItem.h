#pragma once
#include <box2d/box2d.h>

#include "physics/core/B2Compat.h"
#include "physics/core/StructUserData.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDTypes.h"
#include "physics/ragdoll/SoundText.h"
#include "shell/GameColor.h"
#include "shell/PolygonDrawing.h"

class GameContext;
class GameGraphic;
class GameSoundManager;
class GameSprite;
class PhysicWorld;
class RDBone;

// The common life of every item made of one Box2D body drawn with one sprite: the melee
// weapons, thrown blades, rock, bombs, guns, spell items and food all derive from it.
//   Lying: a dynamic body in a fresh collision group that touches only standing surfaces,
//     hanging on a vertical slider from the world's anchor body, so it falls straight down
//     and never turns; once its appear time has run out (world ticks) it fades out over 100
//     plain ticks and dies. It stays usable while it fades.
//   Held: in a hand box of its owner, in the owner's collision group as a weapon sensor that
//     never touches its own fighter; fully opaque while it has uses, fading over 10 ticks
//     once they are spent.
//   Released: thrown or fired, back in the world's list with its thrower kept as owner.
// A subclass builds its body, hands it to LieInWorld, and calls the steps it follows from
// its own Update; the steps say what they change.
//
// Ownership: the item owns its body (its slider dies with it) and its sprite, and destroys
// both in its destructor, which must run while its PhysicWorld exists and is not stepping.
// It owns neither its owner, nor its world, nor its sound manager or sound-word sink.
// Fields are public: the network mirrors and the tests read them. Main thread only.
class RDBodyItem : public RDItem {
public:
    ~RDBodyItem() override;

    // RDItem
    void SetGameSoundText(SoundText* sink) override { soundText = sink; }
    // The body's position; far away (1e9, 1e9) once the item has no body.
    b2Vec2 GetPosition() override;
    bool IsBodyBelongToItem(b2Body* b) override { return b != nullptr && b == body; }
    // No owner and never released.
    bool IsUsable() override { return owner == nullptr && !released; }

    // The hand box holding the item, BODY_NONE while it is in no hand of its owner.
    BodyTypeEnum GetHoldingBox() const;
    // Held in the left hand box the item is turned by a further 3.1416 and drawn mirrored.
    FlipEnum GetFlip() const { return GetHoldingBox() == BODY_LEFT_HAND_BOX ? FLIP_Y : FLIP_NONE; }
    float GetBodyAngle() const { return body ? body->GetAngle() : 0.0f; }

    GameSoundManager* soundManager = nullptr;  // the game context's
    SoundText* soundText = nullptr;            // null until SetGameSoundText
    GameSprite* sprite = nullptr;              // owned
    b2Body* body = nullptr;                    // owned; null when it could not be built
    PhysicWorld* world = nullptr;              // the world of the body
    float alpha = 1;                           // opacity
    b2Joint* slider = nullptr;                 // holds the lying item on a vertical line
    float width = 0;                           // draw size of the sprite
    float height = 0;
    bool released = false;    // thrown or fired: back in the world, never usable again
    float throwStrength = 0;  // the owner's strength at the release

protected:
    // The sprite on the named image at its own size (a sprite without frames for a null
    // name: the item draws something else); the sound manager of the game context.
    RDBodyItem(PhysicWorld* world, RDItemTypeEnum type, const char* image);

    // ---------------- Birth ----------------
    // Draw width w, the height in the image's proportions (GameSprite::SetScale).
    void SetSpriteWidth(float w);
    // Adopts a new dynamic body and lays it down: a fresh collision group, mask
    // COLLIDE_GROUND, a vertical prismatic slider from the anchor body at its position. A
    // null body (a shape the factory refused) leaves the item without one.
    void LieInWorld(b2Body* made);

    // The body's one fixture takes a new shape (a spell or shot growing); filter, sensor
    // flag, density and friction stay, the mass is recomputed. False, and the body kept as
    // it was, when the shape is refused or the body has no fixture.
    bool ReplaceShape(const b2Shape& shape);

    // ---------------- Holding and release ----------------
    // owner = fighter; the slider goes; category COLLIDE_BODY | COLLIDE_WEAPON, mask
    // everything else, the owner's group; every fixture a sensor; static when asked (swung
    // items are placed by hand each tick, thrown ones stay dynamic for their flight).
    void TakeIntoHand(Ragdoll* fighter, bool makeStatic);
    // Thrown or fired: released, the owner's strength kept, and the owner hands the item
    // back to the world (which then updates, draws and deletes it). The owner stays set.
    void ReleaseToWorld();

    // ---------------- Life steps (called from Update) ----------------
    // The appear time counts down in world ticks, then the opacity falls by 0.01 a tick;
    // false once the item died.
    bool StepLying(GameContext* context);
    // Opacity 1 while uses are left, else it falls by 0.1 a tick and the item dies at 0.
    void StepHeld(GameContext* context);
    // The whole life step of an item that lies until taken and fades once spent: true when
    // the rest of the update should run (the item is held; a dying held item still runs).
    bool StepLife(GameContext* context);

    // ---------------- The hand ----------------
    RDBone* OwnerBone() const;
    b2Body* HandBox() const;   // the holding hand box, null while in no hand
    float HandOffset() const;  // 3.1416 in the left hand box, 0 in the right one
    float HandAngle() const;   // hand box angle + hand offset
    // The punch of the holding hand is under way.
    bool IsHandAttacking() const;
    // Ticks of the owner's world: frame factor x the world speed of its PhysicWorld.
    float OwnerTick(GameContext* context) const;

    // ---------------- Feedback ----------------
    void Play(const char* sound);
    void Word(SoundTextEnum word, const b2Vec2& at);
    // The sprite at the body's position and angle, at the draw size, mirrored in the left
    // hand, in that colour (the caller keeps the graphic's colour).
    void DrawSprite(GameGraphic* graphic, const GameColor& colour);

    // Every touching contact of the body with a fighter's body whose first fixture is not
    // a sensor: visit(victim, touched body). Every other body in contact is woken first.
    template <class Visit>
    void ForEachTouchedFighter(Visit visit);
};

template <class Visit>
void RDBodyItem::ForEachTouchedFighter(Visit visit) {
    if (!body) return;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Body* other = edge->other;
        if (!other->IsAwake()) other->SetAwake(true);
        if (!edge->contact->IsTouching()) continue;
        b2Fixture* first = other->GetFixtureList();
        if (!first || first->IsSensor()) continue;
        StructUserData* data = B2Compat::GetStructUserData(other);
        if (!data || data->kind != USER_DATA_RDBONE || !data->object) continue;
        visit(static_cast<RDBone*>(data->object), other);
    }
}
