#pragma once
#include "shell/ActionItem.h"
#include "shell/GameButton.h"

class BlinkEffect;
class CoinBarDelegate;
class GameActionManager;
class GameGraphic;
class GameSprite;

// The coin bar (COIN_BAG): the one place where the player's coins (Setting::coins) are
// paid, rewarded and shown. It draws the count at the top centre with a coin icon and a
// blinking free-coin button at the top right; a reward's 200 coins are in the record at
// once and the shown count climbs to it by 2 a tick. Its ticks run on its own manager,
// also while the game is paused. The panels that show it (the gem menu, the character
// page) update and draw it in their own screen-fixed coordinates (camera at the origin,
// zoom 1); the main screen only builds and deletes it.
//
// Ownership: owns its manager, sprites, button and blink; the delegate is the main
// screen's. Built after GAME_CONTEXT (its settings record and pictures). Main thread only.
class CoinBag : public GameButtonDelegate, public ActionItemDelegate {
public:
    using ActionItemDelegate::ActionStateChange;
    static constexpr int REWARD_COINS = 200;
    static constexpr int COUNT_STEP = 2;  // coins a tick the shown count climbs after a reward

    explicit CoinBag(CoinBarDelegate* delegate);
    ~CoinBag() override;
    CoinBag(const CoinBag&) = delete;
    CoinBag& operator=(const CoinBag&) = delete;

    // Pays price coins: false with the toast "金币不足" when fewer are held, false without
    // a word for a negative price; either way nothing changes. Does not save (the callers
    // do). Uses no state of the bar.
    static bool Pay(int price);
    // 200 coins more, saved at once; the shown count climbs to the new total.
    void TakeRewardCoin();
    // The free-coin button with finger 0 (before the panel's other input).
    void Update();
    void Draw(GameGraphic* graphic);
    // The number the bar shows now.
    int ShownCoins() const;

    void ButtonClickEventHandler(void* sender) override;
    void ActionStateChange(int tag, float value, float delta) override;

    GameActionManager* actionManager = nullptr;
    CoinBarDelegate* delegate = nullptr;
    GameSprite* coinIcon = nullptr;
    GameButton* freeCoinButton = nullptr;
    BlinkEffect* freeCoinBlink = nullptr;
    GameSprite* waitRing = nullptr;
    int waitCount = 0;
    int waitTotal = 0;  // no wait after a reward in this design
    int rewardCountdown = 0;
    int tickTag = 0;     // the endless clock that drives the bar, one step a tick
    float tickTime = 0;  // ticks of the clock not yet stepped

private:
    void Tick();
    void DrawFreeCoin(GameGraphic* graphic);
};

// Built by the main screen when it starts and deleted by it.
extern CoinBag* COIN_BAG;
