#pragma once
#include <box2d/b2_math.h>

#include "physics/core/StructUserData.h"
#include "scene/entities/BasePhysicEntity.h"

// A bomb lying on the map: a dynamic ball that a fighter lights by touching it. Its fuse
// burns for 100 frames; then it blows every other movable body of its world away from it
// (hardest up close), lights the bombs within 15 units (they go off 100 frames later), and
// vanishes in an explosion drawn frame by frame where it was. The body carries user data
// of kind USER_DATA_BOMB_ENTITY naming this entity, so that explosions find other bombs.
//
// Ownership: as BasePhysicEntity (the bomb picture and the body, destroyed in its world
// at the explosion or with the entity), plus the explosion sprite. Updated after the world
// steps, never inside a step. Main thread only.
class BombEntity : public BasePhysicEntity {
public:
    // The explosion pictures, one a frame.
    static constexpr int EXPLOSION_FRAMES = 6;
    static const char* ExplosionImage(int frame);

    static constexpr float BLAST_FORCE = 30000;  // per unit of mass x 10, at 1 unit or closer
    static constexpr float CHAIN_DISTANCE = 15;  // bombs nearer than this are lit

    BombEntity(EntityTypeEnum type, GameSprite* sprite, b2Body* body, b2World* world);
    ~BombEntity() override;

    void Update() override;
    void Draw(GameGraphic* graphic) override;
    // Lights the fuse; a lit bomb keeps its count.
    void BoomThisBomb();

    int fuse = 100;  // frames from lighting to the explosion
    int fuseCount = 0;
    GameSprite* explosionSprite;  // owned
    b2Vec2 lastPosition = b2Vec2(0, 0);
    bool exploded = false;
    int explosionFrame = 0;
    int frameDelay = 0;
    bool lit = false;
    StructUserData userData;
    bool animationOver = false;  // the last explosion frame has been shown

private:
    void Explode();
    // Whether a fighter's body touches the bomb.
    bool TouchedByFighter() const;
};
