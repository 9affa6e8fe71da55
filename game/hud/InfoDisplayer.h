#pragma once
#include <vector>

class BotInfo;
class GameGraphic;
class InfoSlot;
class PlayerInfo;
class Ragdoll;

// The HUD of the single-player fighting modes: the player's panel at the top-left and a
// row of enemy cards from the top-right corner leftwards. The owning mode reports every
// enemy that arrives and every fighter that leaves, updates it every frame (also while
// paused, when the cards stand still) and draws it from its post-layer; everything is
// drawn in screen-fixed coordinates.
//
// Ownership: the displayer owns the panel, the cards and the slots and deletes them with
// itself (the mode deletes it). Fighters are not owned; each is forgotten when it leaves.
// Main thread only.
class InfoDisplayer {
public:
    explicit InfoDisplayer(Ragdoll* player);
    ~InfoDisplayer();
    InfoDisplayer(const InfoDisplayer&) = delete;
    InfoDisplayer& operator=(const InfoDisplayer&) = delete;

    // A card for an enemy in the right-hand row; null is refused.
    void AddRagdoll(Ragdoll* ragdoll);
    // Hides the card of a leaving fighter and keeps its face; a fighter without a card
    // (the player) changes nothing.
    void GoodbyeRagdoll(Ragdoll* ragdoll);
    void Update();
    // The panel, then every card in list order.
    void Draw(GameGraphic* graphic);

    std::vector<BotInfo*> enemyCards;
    PlayerInfo* playerInfo;
    std::vector<InfoSlot*> enemySlots;
};
