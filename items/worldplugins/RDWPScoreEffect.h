#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDWorldPlugin.h"
#include "shell/ActionItem.h"
#include "shell/GameColor.h"

class GameActionManager;

// One floating number.
struct ScoreItem {
    int tag = -1;  // of its fading tween
    b2Vec2 position{0, 0};
    int value = 0;
    float size = 1;  // font size, world units
    GameColor color;
};

// Floating numbers (world plugin 6): the damage of every hit in red, rising 2.5 units and
// fading over 50 plain ticks, and the scores a mode posts with AddScore. The shooting,
// practice and demo modes switch the damage numbers off through showDamage.
//
// Ownership: the plugin owns its numbers and its action manager, whose tweens write the
// numbers' alpha; like every action manager it stands still while the game is paused.
// Main thread only.
class RDWPScoreEffect : public RDWorldPlugin, public ActionItemDelegate {
public:
    static constexpr float LIFE = 50;

    RDWPScoreEffect();
    ~RDWPScoreEffect() override;

    // A hit with damage above 0 shows minus the damage (truncated) while showDamage is set.
    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void Update(GameContext* context) override {}
    void Draw(GameGraphic* graphic) override;

    // A number at the position in that colour and font size, fading from the colour's alpha.
    void AddScore(const b2Vec2& position, int value, GameColor color, float size);

    // ActionItemDelegate: the number of that tag rises each step and goes at the end;
    // unknown tags are ignored.
    void DidFinishAction(int tag) override;
    void ActionStateChange(int tag, float value) override;
    using ActionItemDelegate::ActionStateChange;

    // "+40" above 0, else the plain number ("-12", "0").
    static void FormatValue(int value, char* out, int size);

    GameActionManager* actionManager = nullptr;
    std::vector<ScoreItem*> items;
    bool showDamage = true;

private:
    ScoreItem* Find(int tag) const;
};
