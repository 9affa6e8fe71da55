#pragma once
#include "items/RDBodyItem.h"

// A piece of food (type 26) that lies in the world until a fighter eats it by butting it
// with the head; uses holds its heal, never below 0. The food plugin detects the eating,
// credits the heal and owns the food while it is eaten; the food sits at the eater's mouth,
// waits 15 ticks, shrinks to a fifth over 15 more, fades over 10, and meanwhile shows the
// heal it gave as a green "+N" that rises 2.5 units and fades over 50 draws (none for a heal
// of 0). It lives until both have faded. Eating counts plain ticks; lying, world ticks.
//
// Ownership as RDBodyItem. Main thread only.
class RDItemFood : public RDBodyItem {
public:
    // Lying food of that kind (0 to 4: food1 to food5; any other kind shows food1), heal and
    // draw width: a ball of radius 0.45 x size. Its appear time stays 0 until its maker sets it.
    RDItemFood(int kind, int heal, float size, PhysicWorld* physicWorld, b2Vec2 position);

    // RDItem
    bool IsWeapon() override { return false; }
    // Eaten: after the plugin took it out of the world and set uses to the heal the eater
    // can still gain. A sensor of the eater's group, "eating", the heal number when above 0.
    void SetOwner(Ragdoll* eater) override;
    bool QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;
    // The rising heal number, drawn at the end of Draw; each draw moves and fades it.
    void DrawScore(GameGraphic* graphic);

    int kind;
    float size;
    float chewDelay = 15;  // ticks at the mouth before eating starts
    float eatTimeMax = 15;
    float eatTime = 15;    // eating ticks left
    float scoreAlpha = 0;  // opacity of the heal number, 0 until eaten
    b2Vec2 scorePosition = b2Vec2(0, 0);

private:
    static const char* ImageOf(int kind);
};
