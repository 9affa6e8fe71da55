/*
 * Shows the player's coin count and a free-coin button, and takes payments from and adds rewards
 * to the shared settings record. The balance lives in that record; the class itself holds the part
 * of a reward not yet shown and the progress of the free-coin wait. One clock, started in the
 * constructor, drives both: ActionStateChange cuts its time into whole ticks, and Tick moves the
 * countdown, the wait, the button and its pulse. Draw then reads that state.
 */
#include "game/CoinBag.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/b2_common.h>

#include "game/BlinkEffect.h"
#include "game/CoinBarDelegate.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"
#include "shell/ToastMessage.h"

CoinBag* COIN_BAG = nullptr;

namespace {

constexpr float FREE_COIN_WIDTH = 12;
constexpr float FREE_COIN_X = 20;
constexpr float COIN_ICON_SIZE = 4;
constexpr float BLINK_SCALE = 1.5f;
constexpr float CLOCK_TICKS = 600;

Setting* Record() { return GAME_CONTEXT ? static_cast<Setting*>(GAME_CONTEXT->setting) : nullptr; }

// Unlike Record, this does not test GAME_CONTEXT, so the context and its image manager must exist
// before a CoinBag is built.
GameImage* Image(const char* name) { return GAME_CONTEXT->imageManager->GetImageByName(name); }

}  // namespace

CoinBag::CoinBag(CoinBarDelegate* d) : delegate(d) {
    coinIcon = new GameSprite(Image("game_images/rdworld/coin"));
    coinIcon->width = coinIcon->height = COIN_ICON_SIZE;

    // the free-coin picture, under the top edge right of centre
    auto* freeCoin = new GameSprite(Image("game_images/info/free_coin"));
    // A picture with no width counts as square, which avoids a division by zero.
    const float aspect = freeCoin->width > 0 ? freeCoin->height / freeCoin->width : 1;
    freeCoin->width = FREE_COIN_WIDTH;
    freeCoin->height = FREE_COIN_WIDTH * aspect;
    freeCoin->position = b2Vec2(FREE_COIN_X, WORLD_HEIGHT / 2 - freeCoin->height / 2 - 0.5f);
    // Takes the clicks only; the picture at this place is drawn through freeCoinBlink.
    freeCoinButton = new GameButton(Image("framework_images/blank"), this);
    freeCoinButton->SetPosition(freeCoin->position);
    freeCoinButton->SetWidth(freeCoin->width);
    freeCoinButton->SetHeight(freeCoin->height);
    // Built after the sizing above, since the blink takes the sprite's current size as its base.
    freeCoinBlink = new BlinkEffect(freeCoin, BLINK_SCALE);

    waitRing = new GameSprite(Image("game_images/info/coin_progress"));

    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;
    // A clock of plain ticks for the whole life of the bar: a timer started again from its
    // own end would run twice in the frame it ends.
    ActionItemDef clock;
    clock.from = 0;
    clock.to = CLOCK_TICKS;
    clock.duration = CLOCK_TICKS;
    clock.repeat = 0;
    clock.worldSpeed = false;
    tickTag = actionManager->InterpolateValue(clock, this);
}

CoinBag::~CoinBag() {
    delete actionManager;
    delete coinIcon;
    delete freeCoinButton;
    // Deletes the free-coin sprite too.
    delete freeCoinBlink;
    delete waitRing;
}

bool CoinBag::Pay(int price) {
    Setting* setting = Record();
    if (!setting || price < 0) return false;  // a negative price would pay the player
    if (setting->coins < price) {
        if (TOAST_MESSAGE) TOAST_MESSAGE->ShowMessage("金币不足", 4, b2Vec2(0, 0), 120, 0, true);
        return false;
    }
    // Changes the record in memory without saving it; a price equal to the balance leaves 0.
    setting->coins -= price;
    return true;
}

void CoinBag::TakeRewardCoin() {
    Setting* setting = Record();
    if (!setting) return;
    waitCount = 0;
    // The full reward goes into the record at once; holding the same amount back here lets
    // ShownCoins climb to it tick by tick.
    rewardCountdown = REWARD_COINS;
    setting->coins += REWARD_COINS;
    setting->Save();
}

int CoinBag::ShownCoins() const {
    const Setting* setting = Record();
    return (setting ? setting->coins : 0) - rewardCountdown;
}

void CoinBag::Update() { freeCoinButton->Update(); }

void CoinBag::ButtonClickEventHandler(void* sender) {
    if (sender == freeCoinButton && delegate) delegate->RequestFreeCoin();
}

void CoinBag::ActionStateChange(int tag, float value, float delta) {
    if (tag != tickTag) return;
    // From 599 to 0 the delta is -599, and adding 600 gives the 1 tick that passed.
    if (delta < 0) delta += CLOCK_TICKS;  // the clock went round
    tickTime += delta;
    // The fraction is carried over: 0.6 left plus a delta of 1.7 runs two ticks and leaves 0.3.
    for (; tickTime >= 1; tickTime -= 1) Tick();
}

void CoinBag::Tick() {
    rewardCountdown = std::max(0, rewardCountdown - COUNT_STEP);
    if (waitCount < waitTotal) {
        waitCount += 1;
        if (freeCoinButton->enabled) {
            freeCoinBlink->StopBlink();
            freeCoinButton->SetEnable(false);
        }
    } else if (!freeCoinButton->enabled || !freeCoinBlink->IsBlinking()) {
        // An enabled button that is not blinking comes here too, so the pulse starts even when no
        // wait came before.
        freeCoinBlink->DoBlink(0);
        freeCoinButton->SetEnable(true);
    }
}

void CoinBag::DrawFreeCoin(GameGraphic* graphic) {
    const float a = graphic->color.a;
    graphic->BackupColor();
    const bool waiting = waitCount < waitTotal;
    graphic->SetColor(1, 1, 1, waiting ? a * 0.15f : a);
    freeCoinBlink->Draw(graphic);
    if (waiting && waitTotal > 0) {
        // the wait as a clockwise sector from the top that shrinks as it runs out
        const GameSprite* icon = freeCoinBlink->sprite;
        const b2Vec2 s = icon->GetScale();
        waitRing->position = icon->position + b2Vec2(3.8f * s.x, 2.2f * s.y);
        waitRing->SetScale(s.x, s.y);
        // With 150 of 600 ticks waited, left is 0.75 and the sector spans 270 degrees.
        const float left = 1 - static_cast<float>(waitCount) / static_cast<float>(waitTotal);
        const float top = b2_pi / 2;
        graphic->SetColor(1, 1, 1, a);
        waitRing->DrawRoundedCircelClockwise(graphic, top, top - left * 2 * b2_pi);
    }
    graphic->RestoreColor();
}

void CoinBag::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    DrawFreeCoin(graphic);

    const float a = graphic->color.a;
    graphic->BackupColor();
    graphic->SetColor(0.7f, 0.5f, 0, 0.75f * a);
    graphic->SetFont("Chalkduster.ttf", 3.5f);
    const std::string count = std::to_string(ShownCoins());
    const b2Vec2 at(0, WORLD_HEIGHT / 2 - 3);
    graphic->DrawString(count.c_str(), at, 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
    // Must follow DrawString, whose text width it reads: text 8 wide ends at 4, and the icon,
    // centred at 6.4, starts at 4.4.
    coinIcon->position = at + b2Vec2(0.4f + (graphic->GetLatestTextWidth() + COIN_ICON_SIZE) / 2, 0);
    graphic->SetColor(0.85f, 0.75f, 0, 0.75f * a);
    coinIcon->Draw(graphic);
    graphic->RestoreColor();
}
