/*
 * StartScreen has both managers load their resources and builds the two sprites, Draw paints the
 * door first so that the logo lies over it, and Update counts down to the request for the next
 * screen.
 */
#include "shell/ScreenLoading.h"

#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"
#include "shell/GameSoundManager.h"
#include "shell/GameSprite.h"

namespace {

// A sprite that owns its image, or null when the image is missing.
GameSprite* OwnedSprite(GameImage* image) {
    if (!image) return nullptr;
    image->ownedBySprite = true;
    return new GameSprite(image);
}

}  // namespace

ScreenLoading::~ScreenLoading() {
    delete door;
    delete logo;
}

void ScreenLoading::StartScreen() {
    countdown = 60;
    imageManager = GAME_CONTEXT->imageManager;
    soundManager = GAME_CONTEXT->soundManager;
    imageManager->LoadALLResource();
    soundManager->LoadALLResource();
    door = OwnedSprite(imageManager->LoadImage("game_images/door_bg"));
    if (door) {
        door->width = WORLD_WIDTH;
        door->height = WORLD_HEIGHT;
    }
    logo = OwnedSprite(imageManager->LoadImage("game_images/logo"));
    // Brings the logo to a width of 30: a baseWidth of 60 gives 0.5. A width of 0 would divide by
    // zero.
    if (logo && logo->baseWidth > 0) logo->SetScale(30 / logo->baseWidth);
}

void ScreenLoading::Update() {
    countdown -= 1;  // per frame, not scaled by the frame factor
    // The 60th call leaves 0, so the request goes out on the 61st.
    if (countdown < 0 && delegate) delegate->ChangeScreen(SCREEN_MAIN, nullptr);
}

void ScreenLoading::Draw(GameGraphic* graphic) {
    if (door) door->Draw(graphic);
    if (logo) logo->Draw(graphic);
}
