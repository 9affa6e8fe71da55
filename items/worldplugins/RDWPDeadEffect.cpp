/*
 * Starts a burst and a sound when an active fighter departs, then keeps the burst until it reports
 * that it is over. The bursts take only the fighter's position, so they go on playing after the
 * fighter is gone. They share two sprites, which must outlive them.
 */
#include "items/worldplugins/RDWPDeadEffect.h"

#include "items/effects/RDDisapearEffect.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"

RDWPDeadEffect::RDWPDeadEffect() {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    soundManager = GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr;
    particleSprite = new GameSprite(images ? images->GetImageByName("game_images/rdworld/particle") : nullptr);
    smokeSprite = new GameSprite(images ? images->GetImageByName("game_images/rdworld/smoke") : nullptr);
}

RDWPDeadEffect::~RDWPDeadEffect() {
    // The bursts are deleted before the sprites they were given.
    for (RDDisapearEffect* b : bursts) delete b;
    delete particleSprite;
    delete smokeSprite;
}

void RDWPDeadEffect::GoodbyeRagdoll(Ragdoll* ragdoll) {
    if (!ragdoll || !ragdoll->IsActive()) return;
    if (soundManager) soundManager->PlaySound("gone");
    auto* burst = new RDDisapearEffect(particleSprite, smokeSprite);
    // The position is read now, while the fighter still exists.
    burst->StartEffect(ragdoll->GetPosition());
    bursts.push_back(burst);
}

void RDWPDeadEffect::Update(GameContext* context) {
    // Each burst is updated before its end is tested, so one that finishes in this call is removed
    // at once. The backward walk keeps the remaining indices valid.
    for (size_t i = bursts.size(); i-- > 0;) {
        bursts[i]->Update();
        if (bursts[i]->IsActive()) continue;
        delete bursts[i];
        bursts.erase(bursts.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RDWPDeadEffect::Draw(GameGraphic* graphic) {
    for (RDDisapearEffect* b : bursts) b->Draw(graphic);
}
