/*
 * Runs eating in two stages each frame: head butts are first matched with food items, then the
 * records of fighters that have eaten are advanced. A match moves the food out of the world into a
 * record that is made at the fighter's first meal and reused for later ones. The heal is applied
 * at the bite, before the record first updates that food.
 */
#include "items/worldplugins/RDWPFood.h"

#include "items/worldplugins/EatingInfo.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDWPDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollDelegate.h"

RDWPFood::~RDWPFood() {
    for (EatingInfo* e : eaters) delete e;
}

EatingInfo* RDWPFood::RecordOf(Ragdoll* fighter) const {
    for (size_t i = eaters.size(); i-- > 0;)
        if (eaters[i]->ragdoll == fighter) return eaters[i];
    return nullptr;
}

void RDWPFood::GoodbyeRagdoll(Ragdoll* ragdoll) {
    for (size_t i = eaters.size(); i-- > 0;) {
        if (eaters[i]->ragdoll != ragdoll) continue;
        delete eaters[i];
        eaters.erase(eaters.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void RDWPFood::Update(GameContext* context) {
    if (delegate) {
        delegate->FillRagdollList(fighters);
        for (Ragdoll* r : fighters) EatingFoodUpdate(r);
    }
    // The count is taken before the loop, so a record appended meanwhile waits for the next frame,
    // and the second test ends the walk if the list shrinks.
    for (size_t i = 0, n = eaters.size(); i < n && i < eaters.size(); ++i) eaters[i]->Update(context);
}

void RDWPFood::EatingFoodUpdate(Ragdoll* fighter) {
    RDBone* bone = fighter ? fighter->GetBone() : nullptr;
    RagdollDelegate* world = fighter ? fighter->GetDelegate() : nullptr;
    if (!bone || !world || bone->GetAttackType() != ATTACK_HEAD) return;
    const float h = bone->GetFixPointHalfSize();
    const b2Vec2 head = bone->GetBodyPartPosition(BODY_HEAD);
    RDItem* food = fighter->GetHittestItem(head - b2Vec2(h, h), head + b2Vec2(h, h));
    if (!food || food->type != RD_ITEM_FOOD) return;

    bone->StopAttacking();
    world->TakeItemOutWorld(food);  // the eating record owns it from now on
    EatingInfo* record = RecordOf(fighter);
    if (!record) {
        record = new EatingInfo(fighter);
        eaters.push_back(record);
    }
    record->foods.push_back(food);

    // Whole numbers; the food shows what was really gained.
    const int health = static_cast<int>(bone->GetHealth());
    const int most = static_cast<int>(bone->GetHealthMax());
    int heal = food->uses;
    // With health 70.6, a maximum of 100 and food worth 50, 70 + 50 passes 100, so the heal
    // becomes 30 and health 100. The sum is made in long long because a large food value could
    // overflow int.
    if (static_cast<long long>(health) + heal > most) heal = most - health;
    food->uses = heal;
    if (heal > 0) bone->SetHealth(static_cast<float>(health + heal));
    food->SetOwner(fighter);
}

void RDWPFood::Draw(GameGraphic* graphic) {
    for (EatingInfo* e : eaters) e->Draw(graphic);
}
