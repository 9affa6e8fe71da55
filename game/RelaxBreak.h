#pragma once
#include "shell/ActionItem.h"

class GameActionManager;
class GameProcessDelegate;
class RDWPRagdollMessage;
class Ragdoll;

// The relax break that the fighting modes offer after long play: at a natural break (a
// wave cleared, a fighter down) the mode offers one; when the main screen says one is due
// (IsRelaxTime: enough play, not the network game, an interstitial advert ready), a bubble
// "放松下你灵活有力的手指" shows over the player a delay later for 240 ticks, and 150 ticks
// after it the interstitial advert (ShowInterstitial, which starts the play time again).
// The mode puts its next spawn or wave off by the time Offer answers, so the advert does
// not fall into a fight. Its timers count plain ticks and stand still while paused.
//
// Ownership: owned by the mode; owns its manager; the delegate, the bubble plugin and the
// player are the mode's and must outlive it. Main thread only.
class RelaxBreak : public ActionItemDelegate {
public:
    static constexpr float BUBBLE_TICKS = 240;
    static constexpr float ADVERT_AFTER_BUBBLE = 150;
    static constexpr float SPAWN_PAUSE = 300;  // added to the delay for the mode's next spawn
    static constexpr const char* BUBBLE_TEXT = "放松下你灵活有力的手指";

    explicit RelaxBreak(GameProcessDelegate* delegate);
    ~RelaxBreak() override;
    RelaxBreak(const RelaxBreak&) = delete;
    RelaxBreak& operator=(const RelaxBreak&) = delete;

    // A natural break: when a relax break is due (and none is under way), the bubble over
    // the player delay ticks from now and the advert after it. Answers the world ticks the
    // mode puts its next spawn off by (delay + 300), or 0 without a break.
    float Offer(float delay, RDWPRagdollMessage* messages, Ragdoll* player);
    bool IsUnderWay() const { return bubbleTag != 0 || advertTag != 0; }

    void DidFinishAction(int tag) override;

    GameProcessDelegate* delegate = nullptr;
    GameActionManager* actionManager = nullptr;
    RDWPRagdollMessage* messages = nullptr;
    Ragdoll* player = nullptr;
    int bubbleTag = 0;
    int advertTag = 0;
};
