#pragma once
#include <box2d/b2_math.h>

#include "shell/ActionItem.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// What a ki ball draws: a small ball that wobbles in the hand, grows over 8 frames when
// fired (it counts as flying only once grown), and on its burst swells to an 80-unit
// flash while it fades out, after which it is inactive and draws nothing. Drawn in white
// at its own alpha times the current one. The growth runs on the ball's own action
// manager, which joins the global list and is stepped with every manager once a frame
// (standing still while the game is paused). Owns the manager and its sprite; holds no
// physics. Used by the ki ball item and its network mirror. Main thread only.
class KiBall : public ActionItemDelegate {
public:
    KiBall(b2Vec2 position, float size);
    KiBall(const KiBall&) = delete;
    KiBall& operator=(const KiBall&) = delete;
    ~KiBall() override;

    void Update(const b2Vec2& position);
    // Grows to that size over 8 frames.
    void Fire(float size);
    // The burst starts.
    void Explore() { exploring = true; }
    // Fired and fully grown.
    bool IsFirring() const { return fired && growTag == 0; }
    bool IsExploring() const { return exploring; }
    bool IsActive() const { return active; }
    void Draw(GameGraphic* graphic);

    // ActionItemDelegate: the end of the growth.
    void DidFinishAction(int tag) override;

    static constexpr float GROW_TICKS = 8;
    static constexpr float BURST_SIZE = 80;

    GameActionManager* actionManager = nullptr;
    GameSprite* sprite = nullptr;  // "game_images/rdworld/ki_ball"
    bool active = true;
    float noiseTime = 0;
    float size = 0;
    int growTag = 0;  // the growth under way, 0 when none
    bool fired = false;
    float alpha = 0.6f;
    bool exploring = false;
};
