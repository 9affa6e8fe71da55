#pragma once
#include <box2d/b2_math.h>

class GameGraphic;
class GameSprite;

// What a laser draws: a flickering glow at the laser, and after the shot the beam, a
// 2-unit stripe of the shot's length along its angle, with its tail just behind the
// start. Drawn in the current colour; the laser item (or its network mirror) sets it and
// moves the glow. Owns its sprites; holds no physics. Main thread only.
class LazerBeam {
public:
    LazerBeam();
    LazerBeam(const LazerBeam&) = delete;
    LazerBeam& operator=(const LazerBeam&) = delete;
    ~LazerBeam();

    // The beam of that length, centred (less 2 units back along it) at centre, turned by
    // angle. A second shot replaces the first.
    void Fire(float length, const b2Vec2& centre, float angle);
    void Update(const b2Vec2& position);  // moves the glow
    void Draw(GameGraphic* graphic);

    static constexpr float BEAM_HEIGHT = 2;

    GameSprite* glowSprite = nullptr;  // "game_images/rdworld/particle"
    GameSprite* beamSprite = nullptr;  // "game_images/rdworld/lazerbeam", made by Fire
    GameSprite* tailSprite = nullptr;  // "game_images/rdworld/lazerbeamtail", made by Fire
};
