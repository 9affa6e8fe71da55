#pragma once
#include <vector>

#include "physics/ragdoll/RDWorldPlugin.h"

class GameSoundManager;
class GameSprite;
class RDDisapearEffect;

// A fighter that leaves the world while it is in play vanishes in a puff of dark particles
// and smoke, with the sound "gone" (world plugin 0). A fighter taken out of play before it
// leaves goes quietly.
//
// Ownership: the plugin owns its bursts and the two sprites it lends them; the ragdoll
// world owns the plugin. A burst is deleted in the update that finds it over. Main thread
// only.
class RDWPDeadEffect : public RDWorldPlugin {
public:
    RDWPDeadEffect();
    ~RDWPDeadEffect() override;

    // A burst at the fighter's position when it is active; null is ignored.
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    GameSoundManager* soundManager = nullptr;  // the game context's
    std::vector<RDDisapearEffect*> bursts;
    GameSprite* particleSprite = nullptr;  // "game_images/rdworld/particle"
    GameSprite* smokeSprite = nullptr;     // "game_images/rdworld/smoke"
};
