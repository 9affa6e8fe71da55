#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDWorldPlugin.h"

class GameSoundManager;
class PhysicWorld;
class RDCoin;
class RDWPCoinDelegate;

// Coins where fighters leave the world, picked up by the player (the world plugin of the
// modes that pay coins). Each departure may drop up to five coins (a third of them drop
// none); a living fighter whose control is on and is not a bot picks up a coin by touching
// it, and the delegate is paid its value, once per coin, with the sound "gold". The bots
// in the world when the plugin joins it leave without paying: skipDrops counts them, and
// every departure while it is above 0 drops nothing and lowers it by one.
//
// Ownership: the plugin owns its coins, whose bodies live in the given PhysicWorld, so the
// ragdoll world that owns the plugin must be deleted before that PhysicWorld. It owns
// neither the world nor the delegate (which may be null: nobody is paid). Main thread only.
class RDWPCoin : public RDWorldPlugin {
public:
    RDWPCoin(PhysicWorld* world, RDWPCoinDelegate* delegate);
    ~RDWPCoin() override;

    // Joins the world; the bots already in it (types 3 and 4) are counted into skipDrops.
    void SetDelegate(RDWPDelegate* d) override;
    // A drop at the fighter's position, unless skipDrops takes the departure.
    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    // The coins' lives (the dead ones are deleted), then the pick-ups.
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // A drop at the point: by dropChance percent, then 1 to 5 coins (or none) fanning out
    // upwards, with the sound "gold".
    void SpawCoin(const b2Vec2& point);
    // Appends a coin made elsewhere, owned from now on; null and listed coins are ignored.
    void AddCoin(RDCoin* coin);
    // The fighter takes every takeable coin it touches; nothing without a body.
    void CollectCoins(Ragdoll* fighter);

    GameSoundManager* soundManager = nullptr;  // the game context's
    int skipDrops = 0;
    PhysicWorld* world;
    std::vector<RDCoin*> coins;
    RDWPCoinDelegate* coinDelegate;
    int dropChance = 100;  // percent

private:
    void Play(const char* sound);

    std::vector<Ragdoll*> fighters;  // the world's, while they collect
};
