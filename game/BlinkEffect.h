#pragma once
#include "shell/ActionItem.h"

class GameActionManager;
class GameGraphic;
class GameSprite;

// An attention pulse around an icon: a ghost of the sprite grows and fades while the
// sprite itself pops a little, one pulse of 30 ticks every 90 ticks until stopped. The
// pulse runs on its own manager in plain ticks and keeps going while the game is paused.
//
// Ownership: owns the sprite and its manager. Main thread only.
class BlinkEffect : public ActionItemDelegate {
public:
    static constexpr float PULSE_TICKS = 30;
    static constexpr float PAUSE_TICKS = 60;  // between the end of a pulse and the next

    // The sprite's draw size at this point is its base size. maxScale is the ghost's
    // largest size (1.5: half as large again); 1 gives no ghost and no pop.
    BlinkEffect(GameSprite* sprite, float maxScale);
    ~BlinkEffect() override;
    BlinkEffect(const BlinkEffect&) = delete;
    BlinkEffect& operator=(const BlinkEffect&) = delete;

    // Starts pulsing after delay ticks; ignored while pulsing.
    void DoBlink(float delay);
    // Back to the sprite alone at its base size; ignored while idle.
    void StopBlink();
    bool IsBlinking() const { return blinkTag != 0; }
    // The ghost (while pulsing) and the sprite, in the current colour.
    void Draw(GameGraphic* graphic);

    void DidFinishAction(int tag) override;

    GameActionManager* actionManager = nullptr;
    GameSprite* sprite = nullptr;
    float baseWidth = 0;
    float baseHeight = 0;
    float maxScale = 1;
    float scale = 1;
    int blinkTag = 0;

private:
    bool Grows() const;
};
