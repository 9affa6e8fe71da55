#pragma once
#include <box2d/b2_math.h>

class GameGraphic;
class GameSprite;

// A spinning propeller seen from the side: a stick and two blade bars a quarter turn
// apart, turning in a plane tilted 10 degrees toward the viewer, so each bar grows and
// shrinks as it turns. Drawn under the flat ship and by the delivery ships. Owns its
// three sprites. Main thread only.
class Propeller {
public:
    // The blades at position, radius wide at rest; the stick rises stickHeight above it
    // (hangs from it when flipped).
    Propeller(const b2Vec2& position, float radius, float stickHeight, bool flipStick);
    Propeller(const Propeller&) = delete;
    Propeller& operator=(const Propeller&) = delete;
    ~Propeller();

    // One frame of spin: 4.7 degrees clockwise x frame factor x the speed override when it
    // is set (it is cleared), else x the world speed.
    void Update();
    // Moves the propeller and its sprites, then Update().
    void Update(b2Vec2 position);
    // Blade A, blade B, stick.
    void Draw(GameGraphic* graphic);
    // The bar at the spin angle in the plane tilted by tilt: its drawn width and angle.
    void UpdatePropellerWithAngle(GameSprite* blade, float spin, float tilt);

    GameSprite* stick;   // owned
    GameSprite* bladeA;  // owned
    GameSprite* bladeB;  // owned
    float radius;
    float angle = 0;  // spin, radians, kept within one turn
    b2Vec2 position;
    float speedOverride = 0;  // 0 = the world speed; set by the owner before each Update
};
