/*
 * Turns hits by stabbing items into bleedings drawn with one shared sprite. A hit is filtered, its
 * body is translated into a body part, and AddBlood either creates a bleeding or restarts an old
 * one. Finished bleedings stay in the list, so it grows to its limit and from then on its entries
 * are reused.
 */
#include "items/worldplugins/RDWPBleedingEffect.h"

#include "items/effects/RDBleedingEffect.h"
#include "items/worldplugins/EffectPool.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"

RDWPBleedingEffect::RDWPBleedingEffect() {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    sprite = new GameSprite(images ? images->GetImageByName("game_images/rdworld/blood") : nullptr);
    bleedings.reserve(MOST);
}

RDWPBleedingEffect::~RDWPBleedingEffect() {
    // The bleedings go first because they hold the sprite deleted after them.
    for (RDBleedingEffect* b : bleedings) delete b;
    delete sprite;
}

void RDWPBleedingEffect::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction,
                                           HitType type, void* source) {
    if (type != HIT_ITEM || !ragdoll) return;
    // The source is an untyped pointer; reading it as an item is valid only because the hit type
    // was tested above.
    RDItem* item = static_cast<RDItem*>(source);
    if (!item || !item->IsStabItem()) return;
    RDBone* bone = ragdoll->GetBone();
    AddBlood(ragdoll, bone ? bone->GetTypeOfBody(body) : BODY_NONE, 200);
}

void RDWPBleedingEffect::AddBlood(Ragdoll* ragdoll, BodyTypeEnum bodyType, float time) {
    if (!ragdoll) return;
    if (static_cast<int>(bleedings.size()) < MOST) {
        auto* b = new RDBleedingEffect(sprite);
        b->StartBleeding(ragdoll, bodyType, time);
        bleedings.push_back(b);
        return;
    }
    // With times 90, 40, 0 and 70 the scan stops at the third entry and returns 2; a finished
    // bleeding is thus reused before a running one is cut short.
    const int weakest = WeakestSlot(bleedings, [](const RDBleedingEffect* b) { return b->timeLeft; });
    bleedings[static_cast<size_t>(weakest)]->StartBleeding(ragdoll, bodyType, time);
}

void RDWPBleedingEffect::GoodbyeRagdoll(Ragdoll* ragdoll) {
    // The whole list is searched because one fighter can have several bleedings. The entries stay
    // for reuse and only drop their pointer.
    for (RDBleedingEffect* b : bleedings)
        if (b->ragdoll == ragdoll) b->ForgetRagdoll();
}

void RDWPBleedingEffect::Update(GameContext* context) {
    for (size_t i = bleedings.size(); i-- > 0;) bleedings[i]->Update();
}

void RDWPBleedingEffect::Draw(GameGraphic* graphic) {
    for (size_t i = bleedings.size(); i-- > 0;) bleedings[i]->Draw(graphic);
}
