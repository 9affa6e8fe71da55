/*
 * Keeps one card per kind for its whole life and shows a chosen subset: SetGems picks, prices and
 * places the cards. Show, Hide and Slide start tweens that write straight into alpha and offset,
 * and DidFinishAction clears their tags and decides whether the menu is still visible. While a tag
 * is set, Update gives no touches to the menu. Otherwise the coin bag comes first, then the cards,
 * and a touch that is left over closes the menu through the delegate.
 */
#include "game/gems/GemMenu.h"

#include "game/CoinBag.h"
#include "game/MenuActionDelegate.h"
#include "game/gems/GemItem.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameInput.h"
#include "shell/GameSetting.h"
#include "shell/GameSprite.h"

namespace {

// The order the cards are built in.
constexpr GemType KINDS[] = {GEM_SKIP,  GEM_LEVELUP, GEM_MORE_SUPPLY, GEM_SNIPER,
                             GEM_SPEED, GEM_CUSTOM,  GEM_MORE_KISPOT, GEM_MORE_BARRIER};

// An exact test: an offset that differs from zero at all counts as slid away.
bool AtOrigin(b2Vec2 p) { return p.x == 0 && p.y == 0; }

ActionItemDef Fade(float from, float to) {
    ActionItemDef def;
    def.from = from;
    def.to = to;
    def.duration = GemMenu::FADE_TICKS;
    def.worldSpeed = false;
    return def;
}

}  // namespace

GemMenu::GemMenu(MenuActionDelegate* d)
    : delegate(d),
      actionManager(new GameActionManager()),
      mask(new GameSprite(GAME_CONTEXT->imageManager->GetImageByName("game_images/mask"))) {
    // The menu is open while the game is paused. Without this the fade would stand still, its tag
    // would stay set and Busy would keep the cards from being touched.
    actionManager->runsWhilePaused = true;
    for (GemType kind : KINDS) allGems.push_back(new GemItem(kind, this));
}

GemMenu::~GemMenu() {
    delete actionManager;  // first: its tweens write into the menu
    for (GemItem* gem : allGems) delete gem;
    delete mask;
}

// Expects at most one offer per kind, because two would share one card, with the later price and
// place. An empty list leaves only the mask and the coin bar.
void GemMenu::SetGems(const std::vector<GemInfo>& gems) {
    shownGems.clear();
    for (const GemInfo& info : gems)
        for (GemItem* gem : allGems)
            if (gem->type == info.type) {
                gem->price = info.price;
                shownGems.push_back(gem);
                break;
            }
    const float n = static_cast<float>(shownGems.size());
    for (size_t i = 0; i < shownGems.size(); ++i) {
        const float k = static_cast<float>(i);
        shownGems[i]->SetSize(CARD_WIDTH);
        // Centres the row on the origin. With three cards x is -16.5, 0, 16.5 and y is 5, 0, -5; a
        // single card stands at (0, 0).
        shownGems[i]->SetPosition(b2Vec2(8.25f - 8.25f * n + 16.5f * k, 2.5f * (n - 1) - 5 * k));
    }
}

void GemMenu::StopTween(int& tag) {
    if (tag) actionManager->RemoveActionWithTag(tag);
    tag = 0;
}

// Both fades are stopped first, so that two tweens never write alpha together and an old hide
// cannot finish later and make the reopened menu invisible.
void GemMenu::Show() {
    visible = true;
    StopTween(hideTag);
    StopTween(showTag);
    showTag = actionManager->AddAction(alpha, Fade(0, 1), this);
}

// Starts from the current alpha, so hiding halfway through a show does not jump to full
// brightness. The menu stays visible, and is drawn, until the tween reports its end.
void GemMenu::Hide() {
    StopTween(showTag);
    StopTween(hideTag);
    hideTag = actionManager->AddAction(alpha, Fade(alpha, 0), this);
}

// The immediate form settles visibility at once; the animated one leaves it alone until
// DidFinishAction sees where the offset came to rest.
void GemMenu::Slide(b2Vec2 target, bool animated) {
    StopTween(slideTag);
    if (!animated) {
        offset = target;
        visible = AtOrigin(target);
        return;
    }
    ActionItemDef def;
    def.type = EASE_SLOW_DOWN;
    def.vecFrom = offset;
    def.vecTo = target;
    def.duration = FADE_TICKS;
    def.worldSpeed = false;
    slideTag = actionManager->AddAction(offset, def, this);
}

void GemMenu::DidFinishAction(int tag) {
    if (tag == showTag) {
        showTag = 0;
    } else if (tag == hideTag) {
        hideTag = 0;
        visible = false;
    } else if (tag == slideTag) {
        slideTag = 0;
        if (!AtOrigin(offset)) visible = false;
    }
}

void GemMenu::Update() {
    if (!visible) return;
    GameCamera* camera = GAME_CONTEXT->camera;
    camera->BackupCamera();
    // Touches are read against the reset camera, the same screen-fixed layout the cards are placed
    // in. The fight's camera is put back at the end.
    camera->ResetCamera();
    if (!Busy()) {
        if (COIN_BAG) COIN_BAG->Update();
        // By index with the count taken first: a card's tap may close the menu.
        for (size_t i = 0, n = shownGems.size(); i < n && i < shownGems.size(); ++i) shownGems[i]->Update();
        Finger& finger = GAME_CONTEXT->input->fingers[0];
        if (finger.state == TOUCH_DOWN) {  // nothing took it: a tap beside the cards
            finger.state = TOUCH_NONE;
            if (delegate) delegate->ResumeGemAction();
        }
    }
    camera->RestoreCamera();
}

void GemMenu::Draw(GameGraphic* graphic) {
    if (!visible || !graphic) return;
    GameCamera* camera = GAME_CONTEXT->camera;
    camera->BackupCamera();
    camera->ResetCamera();
    // Moving the camera by the offset shifts mask, cards and coin bar together the opposite way,
    // so no card position has to change during a slide.
    camera->position = offset;
    camera->UpdateCamera();
    graphic->BackupColor();
    mask->width = camera->viewWorldWidth;
    mask->height = camera->viewWorldHeight;
    mask->position.Set(0, 0);
    graphic->SetColor(1, 1, 1, 0.5f * alpha);
    mask->Draw(graphic);
    graphic->SetColor(1, 1, 1, alpha);
    for (GemItem* gem : shownGems) gem->Draw(graphic);
    if (COIN_BAG) COIN_BAG->Draw(graphic);
    graphic->RestoreColor();
    camera->RestoreCamera();
}

// A negative price passes false to the delegate and takes no coins here. A free card goes through
// Pay with 0, like a paid one with its price; if Pay refuses, nothing is saved or used.
void GemMenu::DidSelectGem(GemItem* item) {
    if (!item || !delegate) return;
    if (item->price < 0) {  // after a rewarded video; the menu stays open meanwhile
        delegate->GemAction(item->type, false);
        return;
    }
    if (!CoinBag::Pay(item->price)) return;  // the coin bar says why
    // Saved before the gem takes effect, so the payment is on record by the time the delegate
    // acts.
    if (GAME_CONTEXT->setting) GAME_CONTEXT->setting->Save();
    delegate->GemAction(item->type, true);
}
