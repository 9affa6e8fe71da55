#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/core/PhysicEventDelegate.h"
#include "scene/entities/BasePhysicEntity.h"

class PhysicWorld;

// A wooden box of the map that breaks when it is struck hard: a blow, a fall or a body
// meeting it at BREAK_SPEED or more (measured along the contact, so a fist breaks it as
// surely as a falling crate; one-way platforms are not counted, since their contacts may
// yet be let through). Breaking replaces the box by its four quarters, each drawn with its
// quarter of the box's picture, thrown apart from the point struck, and a burst of
// splinters; the quarters tumble on the ground (they never touch fighters or each other)
// and fade out after two seconds, when their bodies go.
//
// Ownership: as BasePhysicEntity (the picture and the box body, destroyed in its world),
// plus the quarters' bodies and the splinter sprite. The entity watches its box's contacts
// through the PhysicWorld, which must outlive it; the break itself happens in Update,
// after the step. Main thread only.
class BreakablePhysicEntity : public BasePhysicEntity, public PhysicEventDelegate {
public:
    static constexpr float BREAK_SPEED = 18;  // world units a second, along the contact normal
    static constexpr int PIECE_COUNT = 4;
    static constexpr int SPLINTER_COUNT = 6;
    static constexpr float PIECE_LIFE = 120;  // world ticks before the quarters fade
    static constexpr float PIECE_FADE = 30;   // world ticks of fading
    static constexpr float SPLINTER_LIFE = 40;
    static constexpr float SPLINTER_WIDTH = 2.4f;
    static constexpr const char* SPLINTER_IMAGE = "game_images/map/scenery/splinter";

    // A box body in the physics world; a null body or world gives a box that never breaks.
    // useFilter: the file let the box meet fighters (the quarters never do).
    BreakablePhysicEntity(EntityTypeEnum type, GameSprite* sprite, b2Body* body, PhysicWorld* world, bool useFilter);
    ~BreakablePhysicEntity() override;

    void Update() override;
    void Draw(GameGraphic* graphic) override;

    // Notes a blow hard enough to break the box (inside the step; the break follows in the
    // next Update).
    bool PreSolveContact(b2Body* ownBody, b2Body* otherBody, b2Contact* contact) override;

    // Breaks the box now, struck at the world point; false when it is broken already, has
    // no body or the world is stepping.
    bool Break(b2Vec2 point);
    bool IsBroken() const { return broken; }
    // The quarters still in the world.
    int PieceCount() const;

    struct Piece {
        b2Body* body = nullptr;        // owned, in the world
        b2Vec2 offset = b2Vec2(0, 0);  // its centre in the box's frame
        std::vector<b2Vec2> quarter;   // its outline in the box's frame, for the picture
    };
    struct Splinter {
        b2Vec2 position = b2Vec2(0, 0);
        b2Vec2 velocity = b2Vec2(0, 0);  // world units a tick
        float angle = 0;
        float spin = 0;
    };

    PhysicWorld* physicWorld;
    bool useFilter;
    b2Vec2 boxSize;  // width and height of the box
    bool breakPending = false;
    b2Vec2 hitPoint = b2Vec2(0, 0);
    Piece pieces[PIECE_COUNT];
    Splinter splinters[SPLINTER_COUNT];
    float age = 0;               // world ticks since the break
    GameSprite* splinterSprite;  // owned

private:
    void UpdatePieces();
    void RemovePieces();
    void DrawPieces(GameGraphic* graphic, float alpha);
    void DrawSplinters(GameGraphic* graphic);

    bool broken = false;
    bool listening = false;
};
