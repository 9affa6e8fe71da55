#pragma once
#include <vector>

class BotInfo;
class GameGraphic;
class InfoSlot;
class Ragdoll;

// The HUD of the practice mode and the network modes: a row of player cards from the
// top-left corner rightwards and a row of bot cards from the top-right corner leftwards,
// without the player's panel. Used as InfoDisplayer is: the owning mode reports arrivals
// and departures, updates it every frame and draws it from its post-layer.
//
// Ownership: the displayer owns both rows' cards and slots and deletes them with itself.
// Fighters are not owned; each is forgotten when it leaves. Main thread only.
class VersusInfoDisplayer {
public:
    // Empty rows, then the local player's card.
    explicit VersusInfoDisplayer(Ragdoll* localPlayer);
    ~VersusInfoDisplayer();
    VersusInfoDisplayer(const VersusInfoDisplayer&) = delete;
    VersusInfoDisplayer& operator=(const VersusInfoDisplayer&) = delete;

    // A card in the left-hand (player) row; null is refused.
    void AddPlayer(Ragdoll* ragdoll);
    // A card in the right-hand (bot) row; null is refused.
    void AddRagdoll(Ragdoll* ragdoll);
    // Hides the first matching card of the bot row, then of the player row.
    void GoodbyeRagdoll(Ragdoll* ragdoll);
    // The player row, then the bot row.
    void Update();
    void Draw(GameGraphic* graphic);

    std::vector<BotInfo*> playerCards;
    std::vector<InfoSlot*> playerSlots;
    std::vector<BotInfo*> botCards;
    std::vector<InfoSlot*> botSlots;
};
