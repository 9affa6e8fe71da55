#pragma once
#include <box2d/b2_math.h>

class GameGraphic;
class GameSprite;

// The crackle around a lightning item that lies or is held: two short bolts jumping
// between five points around the item, renewed on every tenth update and jittered a
// little every frame. Draws nothing until its first Update, in the current drawing
// colour. Owns its sprite; holds no physics. Main thread only.
class LightningItemAura {
public:
    explicit LightningItemAura(const b2Vec2& centre);
    LightningItemAura(const LightningItemAura&) = delete;
    LightningItemAura& operator=(const LightningItemAura&) = delete;
    ~LightningItemAura();

    void Update(const b2Vec2& centre);
    void Draw(GameGraphic* graphic);

    // New points within a random square of 2 to 3 units around the centre.
    void UpdateAuraLightningPoint();
    // One bolt from a to b (see AuraDrawing::DrawBolt).
    static void DrawLightning(GameGraphic* graphic, GameSprite* sprite, const b2Vec2& a, const b2Vec2& b);

    static constexpr int POINT_COUNT = 5;

    GameSprite* sprite = nullptr;  // "game_images/rdworld/lightning_aura"
    b2Vec2 centre;
    b2Vec2 points[POINT_COUNT];
    int countdown = -1;  // updates until the points are renewed; -1 before the first update
};
