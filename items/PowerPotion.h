#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "items/HealthSpotDelegate.h"
#include "shell/GameButton.h"

class GameGraphic;
class GameSoundManager;
class GameSprite;
class HealthSpot;
class Ragdoll;
class RagdollWorld;
class RDBone;
class RDPlugin;
class RDSkill;

// The player's power gauge: a bottle at the bottom-left of the screen that fills by 15 for
// every ki spot that flies into the player (AddManaSpot, where enemies fall), up to 1000.
// Holding 250 or more, a tap on it starts the power mode: the player's ki skill burns (the
// gauge gives the player a yellow one when it is built), a strong-attack plugin is added,
// stun and freeze are cleared and wear off twice as fast, and a blast ring pushes every
// enemy within 25 units away, each once. The mode drains the gauge by one a world tick
// until it is empty, or until a second tap, which costs 250 more. The bottle shows grey
// below 250, yellow from 250 on and flickers in power mode.
//
// Ownership: the gauge owns its button, sprites and ki spots, and the plugin and skill it
// gives the player until the player deletes them. It does not own the player (the ragdoll
// world does): it watches the player's world through a small world plugin of its own and
// forgets the player the moment the player leaves or the world is deleted, so it never
// touches a fighter that is gone. Its destructor takes back what it gave (its own skill,
// its own strong-attack plugin, the stun rate) from a player still there; outside power
// mode it removes only the plugin it added. A mode builds one for its player after the
// player has joined the world, updates and draws it once per frame outside the physics
// step, and deletes it; RD_FACTORY must exist for the skill and the plugin (without it the
// gauge fills but gives nothing). Main thread only.
class PowerPotion : public GameButtonDelegate, public HealthSpotDelegate {
public:
    // Gives the player a ki skill coloured (0.8, 0.8, 0.2), replacing its skill; a null
    // player makes a gauge that only fills and draws.
    explicit PowerPotion(Ragdoll* player);
    ~PowerPotion() override;
    PowerPotion(const PowerPotion&) = delete;
    PowerPotion& operator=(const PowerPotion&) = delete;

    // The bottle's drawn width: modes lay out their screen beside it.
    float GetSize() const;
    // count ki spots at the point that fly to the player; nothing for a count below 1.
    void AddManaSpot(const b2Vec2& point, int count);
    // The tap (only while the player is alive), the drain, the blast and the spots.
    void Update();
    // The bottle in screen space, the blast ring and the spots in the world.
    void Draw(GameGraphic* graphic);

    // A tap on the gauge's own button; any other sender is ignored.
    void ButtonClickEventHandler(void* sender) override;
    // +15 while below the maximum, capped at it.
    void DidCollectHealthSpot() override;

    // The player while it is in the world; null once it has left.
    Ragdoll* GetPlayer() const { return ragdoll; }
    bool IsPowerMode() const;

    static constexpr float BOTTLE_WIDTH = 10;
    static constexpr float SPOT_POWER = 15;
    static constexpr float BLAST_REACH = 25;
    static constexpr float BLAST_IMPULSE = 250;
    static constexpr float BLAST_STUN = 20;
    static constexpr float POWER_STUN_RATE = 0.5f;  // of stun time: it wears off twice as fast

    GameButton* button = nullptr;  // invisible, over the bottle
    GameSprite* potionSprite = nullptr;
    GameSprite* rateSprite = nullptr;  // the fill, tinted by the state
    float maxPower = 1000;
    float power = 0;  // writable: the practice mode fills the gauge at its start
    float powerCost = 250;
    Ragdoll* ragdoll = nullptr;  // not owned; null once the player has left
    GameSprite* blastSprite = nullptr;
    float blast = 0;  // 1 at a power start, down to 0
    b2Vec2 blastCentre = b2Vec2(0, 0);
    std::vector<RDBone*> pushedBones;  // pushed by the current blast; only compared
    HealthSpot* spots = nullptr;
    float savedHurtingRate = 1;  // the body's stun rate (RDBone::hurtingRate) to give back

    RDPlugin* strongAttack = nullptr;  // the plugin this gauge added; null when none
    RDSkill* kiSkill = nullptr;        // the skill this gauge gave; only compared
    GameSoundManager* soundManager = nullptr;

private:
    class PlayerWatch;

    void Watch();
    void PlayerLeft(Ragdoll* leaving);
    void WorldGone();

    void PowerPotionUpdate();
    void BlastingUpdate();
    void PushAwayEnemies();
    void StartPower();
    void RemoveOwnPlugin();
    void RestoreHurtingRate();
    void Layout();
    void DrawPotion(GameGraphic* graphic);
    void DrawBlast(GameGraphic* graphic);

    RagdollWorld* world = nullptr;  // the player's, while watched
    PlayerWatch* watch = nullptr;   // owned by that world while in it
    b2Vec2 spotTarget = b2Vec2(0, 0);
    std::vector<RDBone*> others;  // the other fighters' bodies, while a blast pushes
    std::vector<b2Vec2> fill;     // the fill polygon, reused
};
