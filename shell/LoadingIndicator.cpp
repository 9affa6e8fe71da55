/*
 * Runs a wait overlay as a small state machine around two fades of the mask's alpha. Show and Hide
 * start a fade on the overlay's own action manager and keep its tag; DidFinishAction clears that
 * tag, and the end of a fade-out also clears shown. At most one of showTag and hideTag is set,
 * because each side removes the other's fade before starting its own. Update and Draw do nothing
 * unless shown is set.
 */
#include "shell/LoadingIndicator.h"

#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameInput.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

namespace {

constexpr float SPINNER_SIZE = 10;  // world units
constexpr float TURN = -6.2832f;    // one clockwise turn
constexpr float TURN_TICKS = 60;

GameSprite* ImageSprite(const char* name) {
    GameImageManager* images = GAME_CONTEXT ? GAME_CONTEXT->imageManager : nullptr;
    // Without a context or image manager the sprite is still created, with a null image, so the
    // constructor can set its fields unchecked.
    return new GameSprite(images ? images->GetImageByName(name) : nullptr);
}

ActionItemDef Linear(float from, float to, float ticks, int repeat) {
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = from;
    def.to = to;
    def.duration = ticks;
    def.repeat = repeat;
    def.worldSpeed = false;
    return def;
}

}  // namespace

LoadingIndicator::LoadingIndicator(LoadingIndicatorDelegate* d) : delegate(d) {
    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;
    mask = ImageSprite("game_images/mask");
    mask->width = WORLD_WIDTH;
    mask->height = WORLD_HEIGHT;
    mask->alpha = 0;
    spinner = ImageSprite("game_images/indicator");
    spinner->width = spinner->height = SPINNER_SIZE;
    // One full turn ends where it began, so the restart at 0 does not show. No delegate is passed,
    // as nothing waits for its end.
    actionManager->AddAction(spinner->angle, Linear(0, TURN, TURN_TICKS, -1), nullptr);
}

LoadingIndicator::~LoadingIndicator() {
    // The manager goes before the sprites because its actions were set up on their alpha and
    // angle.
    delete actionManager;
    delete mask;
    delete spinner;
}

float LoadingIndicator::Opacity() const { return mask->alpha; }

void LoadingIndicator::Show() {
    if (shown && hideTag == 0) return;
    if (hideTag != 0) {
        actionManager->RemoveActionWithTag(hideTag);
        hideTag = 0;
    }
    shown = true;
    // Starting from the present alpha avoids a jump: a fade-out stopped at 0.4 rises from 0.4 to
    // 1.
    showTag = actionManager->AddAction(mask->alpha, Linear(mask->alpha, 1, SHOW_TICKS, 1), this);
}

void LoadingIndicator::Hide() {
    if (hideTag != 0) return;
    if (GameUtility::Equal(mask->alpha, 0)) {
        // Nothing on screen yet: a fade-in that has just begun stops, and the overlay is gone.
        if (showTag != 0) {
            actionManager->RemoveActionWithTag(showTag);
            showTag = 0;
            // No fade-out will run here to clear shown in DidFinishAction, so it is cleared at
            // once.
            shown = false;
        }
        return;
    }
    if (showTag != 0) {
        actionManager->RemoveActionWithTag(showTag);
        showTag = 0;
    }
    // From where a fade-in left it, so a half-shown overlay does not flash up first.
    hideTag = actionManager->AddAction(mask->alpha, Linear(mask->alpha, 0, HIDE_TICKS, 1), this);
}

void LoadingIndicator::DidFinishAction(int tag) {
    if (tag == showTag) {
        showTag = 0;
    } else if (tag == hideTag) {
        hideTag = 0;
        shown = false;
    }
}

void LoadingIndicator::Update() {
    if (!shown) return;
    GameInput* input = GAME_CONTEXT ? GAME_CONTEXT->input : nullptr;
    if (!input) return;
    Finger& finger = input->fingers[0];
    if (finger.state == TOUCH_UP) {
        // A second tap during the fade-out must not report the cancel again. The test has to come
        // before Hide, which sets hideTag.
        if (hideTag == 0 && delegate) delegate->CancelLoading();
        Hide();
    }
    // Nothing behind the overlay sees a touch: no down, no lift, no move.
    finger.state = TOUCH_NONE;
    finger.prevPosition = finger.position;
}

void LoadingIndicator::Draw(GameGraphic* graphic) {
    if (!shown || !graphic) return;
    GameCamera* camera = graphic->camera;
    if (camera) {
        // The camera is saved before the reset and restored last, so the overlay ignores the
        // game's view and later drawing gets it back.
        camera->BackupCamera();
        camera->ResetCamera();
    }
    graphic->BackupColor();
    const float o = mask->alpha;
    mask->width = WORLD_WIDTH;  // the whole view, also after the window changed size
    mask->height = WORLD_HEIGHT;
    graphic->SetColor(1, 1, 1, o * 0.5f);
    mask->Draw(graphic);
    graphic->SetColor(1, 1, 1, o);
    spinner->Draw(graphic);
    graphic->RestoreColor();
    if (camera) camera->RestoreCamera();
}
