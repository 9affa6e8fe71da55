#pragma once
#include <box2d/b2_math.h>

#include "scene/entities/SceneEntity.h"

// One falling leaf.
struct StructLeaf {
    bool active = false;
    int swayTimer = 0;  // updates until the swing turns
    b2Vec2 position = b2Vec2(0, 0);
    b2Vec2 velocity = b2Vec2(0, 0);
    float sway = 0;  // horizontal acceleration
    float angle = 0;
    float spin = 0;
    float alpha = 0;
    float fadeSpeed = 0;
    float size = 0;
};

// Leaves falling from a tree: up to three at a time, released one by one every 50 to 100
// world ticks at random along the body's length (its angle gives the line), each fading
// in over 20 ticks and out over 200 while it falls at its own speed, turns and swings from
// side to side. The leaves stay at the body's place. One sprite (owned) is moved and sized
// for each leaf. Main thread only.
class FallingLeafEntity : public SceneEntity {
public:
    static constexpr int LEAF_COUNT = 3;

    FallingLeafEntity(EntityTypeEnum type, GameSprite* sprite);
    ~FallingLeafEntity() override;

    void Update() override;
    // In the current colour times each leaf's alpha; the colour is put back.
    void Draw(GameGraphic* graphic) override;
    // Releases the leaf at a random point of the line.
    void ActiveLeafEntity(StructLeaf& leaf);

    GameSprite* sprite;  // owned
    StructLeaf leaves[LEAF_COUNT];
    b2Vec2 direction;  // of the release line
    float spread;      // half its length
    float spawnTimer = -1;
    float leafSize;  // the largest a leaf is drawn
    b2Vec2 releasePoint;
};
