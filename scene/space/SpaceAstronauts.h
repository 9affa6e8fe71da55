#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/ActionItem.h"
#include "shell/GameColor.h"

class GameActionManager;
class GameCustomImage;
class GameGraphic;
class GameSprite;

// The canvases astronauts draw themselves into, waiting for the next astronaut. Empty when
// the game starts; a canvas goes in when its astronaut is deleted and comes out for the
// next one, so there are never more canvases than astronauts ever lived at once. The
// canvases are freed when the process ends.
extern std::vector<GameCustomImage*> ASTRONAUT_CANVAS_POOL;

// A tinted figure floating across the sky, built of several pictures (body and hands)
// that it draws into its own off-screen canvas every update, so that the whole figure is
// tilted, mirrored and tinted as one picture. The canvas comes from and goes back to
// ASTRONAUT_CANVAS_POOL. Owned by SpaceAstronauts. Main thread only.
class SpaceAstronaut {
public:
    SpaceAstronaut() = default;
    SpaceAstronaut(const SpaceAstronaut&) = delete;
    SpaceAstronaut& operator=(const SpaceAstronaut&) = delete;
    virtual ~SpaceAstronaut() = default;

    virtual b2Vec2 GetPosition() { return b2Vec2(0, 0); }
    virtual void Update() {}
    virtual void Draw(GameGraphic* graphic) {}

    // A canvas of 150 x 150 pixels (15 x 15 world units) that a sprite showing it does not
    // delete: the pool's first one that still works, else a new one. Pooled canvases of a
    // GL context that has gone are deleted on the way (their framebuffers died with it).
    static GameCustomImage* GetCanvas();
    // Back into the pool; null is ignored.
    static void ReturnCanvas(GameCustomImage* canvas);

    static constexpr int kCanvasPixels = 150;

    bool alive = true;
};

// What the two astronauts share: a canvas from the pool shown by a sprite (mirrored half
// of the time, 12 to 14 wide) at half opacity in a space tint, a body picture scaled to
// fill the canvas, a tilt by 30 degrees over a crossing of 2000 world ticks, and the end
// once past the far side of the area. Owns its action manager, sprites and (back to the
// pool) its canvas.
class CanvasAstronaut : public SpaceAstronaut, public ActionItemDelegate {
public:
    ~CanvasAstronaut() override;

    b2Vec2 GetPosition() override;
    void Draw(GameGraphic* graphic) override;
    void DidFinishAction(int tag) override;

    GameActionManager* actionManager;
    int tiltTag = 0;
    GameCustomImage* canvas;
    GameSprite* sprite;
    GameSprite* body;
    GameColor color;
    float areaWidth;
    b2Vec2 velocity;

protected:
    CanvasAstronaut(const char* bodyPicture, float areaWidth);

    // The body scaled to fill the canvas's height; returns that factor.
    float FitBodyToCanvas();
    // The tilt and the velocity of the crossing from the sprite's position to there.
    void StartCrossing(b2Vec2 to);
    // One tick of the crossing; not alive once past the far side.
    void Drift();
};

// An astronaut raising a greeting hand: it waves every 100 ticks and is mirrored half of
// the time (the hand then on the other side). Starts and ends just outside the area.
class HiAstronaut : public CanvasAstronaut {
public:
    HiAstronaut(b2Vec2 from, b2Vec2 to, float areaWidth);
    ~HiAstronaut() override;

    void Update() override;

    GameSprite* hand;
    b2Vec2 handOffset;
};

// An astronaut swinging both arms, the far one behind its body; it starts exactly at its
// spawn point, tilts and crosses like the greeting one.
class WavingAstronaut : public CanvasAstronaut {
public:
    WavingAstronaut(b2Vec2 from, b2Vec2 to, float areaWidth);
    ~WavingAstronaut() override;

    void Update() override;

    GameSprite* leftHand;
    GameSprite* rightHand;
    b2Vec2 leftHandOffset;
    b2Vec2 rightHandOffset;
};

// The astronauts of the backdrop: one starts each time the climb passes the next spawn
// point (every 300 to 500 units); each is deleted once it has crossed to the far side or
// sunk half an area height below the stage. The battle scene owns it and sets the area.
// Owns its astronauts. Main thread only.
class SpaceAstronauts {
public:
    SpaceAstronauts(float width, float height);
    SpaceAstronauts(const SpaceAstronauts&) = delete;
    SpaceAstronauts& operator=(const SpaceAstronauts&) = delete;
    ~SpaceAstronauts();

    // t: the scene's travelled distance.
    void Update(float t);
    void Draw(GameGraphic* graphic);
    void SpawAstronaut();

    std::vector<SpaceAstronaut*> astronauts;
    float areaWidth;
    float areaHeight;
    float nextSpawn;
};
