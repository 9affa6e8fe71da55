/*
 * Creates coins when fighters depart, ages them, and hands them to fighters that touch them. Each
 * update first advances the coins and deletes the dead, then asks the world for its fighters and
 * tests each eligible one against the remaining coins. A pick-up only marks the coin as taken; it
 * stays listed until its closing animation has cleared alive and a later update removes it.
 */
#include "items/worldplugins/RDWPCoin.h"

#include <algorithm>

#include "items/worldplugins/RDCoin.h"
#include "items/worldplugins/RDWPCoinDelegate.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControl.h"
#include "physics/ragdoll/RDWPDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameSoundManager.h"
#include "shell/GameUtility.h"

RDWPCoin::RDWPCoin(PhysicWorld* physicWorld, RDWPCoinDelegate* d) : world(physicWorld), coinDelegate(d) {
    soundManager = GAME_CONTEXT ? GAME_CONTEXT->soundManager : nullptr;
}

RDWPCoin::~RDWPCoin() {
    for (RDCoin* c : coins) delete c;
}

void RDWPCoin::SetDelegate(RDWPDelegate* d) {
    // The base class must store the delegate first, since Update depends on it to find the
    // fighters.
    RDWorldPlugin::SetDelegate(d);
    if (!d) return;
    d->FillRagdollList(fighters);
    for (Ragdoll* r : fighters)
        if (r->GetType() == RAGDOLL_BOT || r->GetType() == RAGDOLL_LEVEL_BOT) ++skipDrops;
    // The list is only scratch space here; clearing it keeps no fighter pointers until the next
    // update refills it.
    fighters.clear();
}

void RDWPCoin::GoodbyeRagdoll(Ragdoll* ragdoll) {
    if (!ragdoll) return;
    if (skipDrops > 0) {
        --skipDrops;
        return;
    }
    SpawCoin(ragdoll->GetPosition());
}

void RDWPCoin::SpawCoin(const b2Vec2& point) {
    // At a dropChance of 100 this never returns; at 0 it always does.
    if (GameUtility::RandomInt(1, 100) > dropChance) return;
    // Of 30 equal rolls, 10 give one coin, 5 give two, 3 give three, one gives four, one gives
    // five and 10 give none: 38 coins in 30 drops, about 1.27 each.
    const int roll = GameUtility::RandomInt(1, 30);
    int n = 0;
    if (roll <= 10)
        n = 1;
    else if (roll <= 15)
        n = 2;
    else if (roll <= 18)
        n = 3;
    else if (roll == 19)
        n = 4;
    else if (roll == 20)
        n = 5;
    if (n == 0) return;
    // Side by side, 2 units per second apart, flying up.
    for (int i = 0; i < n; ++i) {
        // The spread is centred on 0: three coins get -2, 0 and 2, four get -3, -1, 1 and 3. The
        // random part then shifts each by at most 0.4.
        const float x = static_cast<float>(2 * i - (n - 1));
        const b2Vec2 velocity(x + GameUtility::RandomFloat(-2, 2) * 0.2f, GameUtility::RandomFloat(20, 40));
        coins.push_back(new RDCoin(world, point, velocity, 1));
    }
    Play("gold");
}

void RDWPCoin::AddCoin(RDCoin* coin) {
    if (!coin || std::find(coins.begin(), coins.end(), coin) != coins.end()) return;
    coins.push_back(coin);
}

void RDWPCoin::Update(GameContext* context) {
    // Going backwards, an erase moves only coins that have already been updated, so none is
    // skipped.
    for (size_t i = coins.size(); i-- > 0;) {
        coins[i]->Update(context);
        if (coins[i]->alive) continue;
        delete coins[i];
        coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Without a delegate the coins still age and die, but nobody can collect them.
    if (!delegate) return;
    delegate->FillRagdollList(fighters);
    // The player and the network players pick coins up: never a bot, a fighter that is
    // beaten or one whose control is off.
    for (Ragdoll* r : fighters) {
        RDControl* control = r->GetControl();
        if (!control || control->controlType == RDControl::CONTROL_TYPE_BOT) continue;
        if (!r->IsAlive() || !r->IsControlling()) continue;
        CollectCoins(r);
    }
}

void RDWPCoin::CollectCoins(Ragdoll* fighter) {
    RDBone* bone = fighter ? fighter->GetBone() : nullptr;
    if (!bone) return;
    b2Vec2 lower, upper;
    bone->GetBound(lower, upper);
    // By index over the coins there were: a paid delegate may add coins.
    for (size_t i = 0, n = coins.size(); i < n && i < coins.size(); ++i) {
        RDCoin* c = coins[i];
        // TakeCoin comes last because it changes the coin. It succeeds once per coin, so two
        // fighters touching the same coin cannot both be paid for it.
        if (c->taken || !c->HitTest(lower, upper) || !c->TakeCoin()) continue;
        if (coinDelegate) coinDelegate->TakeCoin(c->value);
        Play("gold");
    }
}

void RDWPCoin::Draw(GameGraphic* graphic) {
    for (RDCoin* c : coins) c->Draw(graphic);
}

void RDWPCoin::Play(const char* sound) {
    if (soundManager) soundManager->PlaySound(sound);
}
