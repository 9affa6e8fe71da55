/*
 * Builds a panel of toggles, sliders and backdrop buttons from the settings record and reports
 * what the user does with them to the delegate. Slide moves the panel through offset and Hide
 * fades it through alpha; both run as tweens whose tags block input in Update until
 * DidFinishAction clears them. The fixed speed and zoom override what the sliders show and switch
 * off their updates. Draw paints everything through a camera moved by offset.
 */
#include "game/menus/SettingMenu.h"

#include "game/MenuActionDelegate.h"
#include "game/SettingRanges.h"
#include "game/menus/MenuPanel.h"
#include "shell/GameActionManager.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/Setting.h"

namespace {

const char* const BACKGROUND_IMAGES[SettingMenu::BACKGROUND_COUNT] = {
    "game_images/menu/btn_bg0", "game_images/menu/btn_bg1", "game_images/menu/btn_bg2",
    "game_images/menu/btn_bg3", "game_images/menu/btn_bg4", "game_images/menu/btn_bg5"};

GameSprite* Sprite(const char* name, float width, float height) {
    auto* s = new GameSprite(MenuPanel::Image(name));
    s->width = width;
    s->height = height;
    return s;
}

// Builds the bar, thumb and progress sprites and hands them to the slider with the delegate that
// will hear its events. The value goes in last, once steps and range define the scale it is shown
// on.
GameSlider* NewSlider(const char* thumb, GameSliderDelegate* delegate, b2Vec2 centre, int steps, float min, float max,
                      float value) {
    auto* s = new GameSlider(Sprite("game_images/slider/slider_bar", 32, 1.4f), Sprite(thumb, 5, 5),
                             Sprite("game_images/slider/slider_process", 1.4f, 1.4f), delegate);
    s->InitSlider(centre, 0);
    s->SetStep(steps);
    s->SetRange(min, max);
    s->SetValue(value);
    return s;
}

Setting* Record() { return static_cast<Setting*>(GAME_CONTEXT->setting); }

}  // namespace

SettingMenu::SettingMenu(MenuActionDelegate* d) : delegate(d) {
    actionManager = new GameActionManager();
    actionManager->runsWhilePaused = true;
    const Setting* setting = Record();

    soundButton = new GameButton(MenuPanel::Image("game_images/menu/btn_sound_on"),
                                 MenuPanel::Image("game_images/menu/btn_sound_off"), this);
    MenuPanel::Place(soundButton, 5.5f, b2Vec2(-4, 16));
    // The buttons were given the on image first and the off image second, so the active state is
    // the opposite of the setting; the music button works the same way.
    soundButton->SetActiveState(!setting->soundOn);
    musicButton = new GameButton(MenuPanel::Image("game_images/menu/btn_music_on"),
                                 MenuPanel::Image("game_images/menu/btn_music_off"), this);
    MenuPanel::Place(musicButton, 5.5f, b2Vec2(4, 16));
    musicButton->SetActiveState(!setting->musicOn);
    doneButton = MenuPanel::NewButton("game_images/menu/btn_done", this, 12, b2Vec2(0, -18));

    speedSlider = NewSlider("game_images/slider/speed_thumb", this, b2Vec2(0, 8), SPEED_STEPS,
                            SettingRanges::MIN_GAME_SPEED, SettingRanges::MAX_GAME_SPEED, setting->gameSpeed);
    zoomSlider = NewSlider("game_images/slider/zoom_thumb", this, b2Vec2(0, 3), ZOOM_STEPS, SettingRanges::MIN_ZOOM,
                           SettingRanges::MAX_ZOOM, setting->zoom);
    minusIcon = Sprite("game_images/slider/minus", 3, 3);
    plusIcon = Sprite("game_images/slider/plus", 3, 3);

    for (int i = 0; i < BACKGROUND_COUNT; ++i) {
        // Six buttons 10 apart, centred on x = 0: button 0 sits at -25, button 5 at 25.
        backgroundButtons.push_back(
            MenuPanel::NewButton(BACKGROUND_IMAGES[i], this, 8, b2Vec2(-25 + 10 * static_cast<float>(i), -6)));
    }
    // Needs the full list of buttons, so it comes after the loop; the backdrop in use starts out
    // disabled.
    SwitchBackgroundOption(setting->background);
}

SettingMenu::~SettingMenu() {
    delete actionManager;
    delete soundButton;
    delete musicButton;
    delete doneButton;
    delete speedSlider;
    delete zoomSlider;
    delete minusIcon;
    delete plusIcon;
    for (GameButton* b : backgroundButtons) delete b;
}

// Zero or less means the mode fixes nothing, and the slider goes back to the record's zoom. That
// also undoes the value shown for an earlier mode, so call it for modes without a fixed zoom too.
void SettingMenu::SetFixedZoom(float zoom) {
    fixedZoom = zoom;
    zoomSlider->SetValue(zoom > 0 ? zoom : Record()->zoom);
}

void SettingMenu::SetFixedSpeed(float speed) {
    fixedSpeed = speed;
    speedSlider->SetValue(speed > 0 ? speed : Record()->gameSpeed);
}

// Slide and Hide both call this first, so a slide and a fade never run together and an old tween
// cannot finish later and hide a panel that was just opened.
void SettingMenu::StopTweens() {
    MenuPanel::StopTween(actionManager, slideTag);
    MenuPanel::StopTween(actionManager, hideTag);
}

void SettingMenu::Slide(b2Vec2 target, bool animated) {
    StopTweens();
    slideTag = MenuPanel::Slide(actionManager, offset, target, animated, FADE_TICKS, visible, this);
    // Must follow the slide helper, which is handed visible. A panel that was half faded when its
    // fade was stopped gets its full alpha back here.
    alpha = visible ? 1 : 0;
}

void SettingMenu::Hide() {
    StopTweens();
    // Starts from the current alpha rather than 1, so the panel does not flash when it is already
    // partly transparent.
    hideTag = actionManager->AddAction(alpha, ActionItemDef::PlainTween(EASE_LINEAR, alpha, 0, FADE_TICKS), this);
}

void SettingMenu::DidFinishAction(int tag) {
    if (tag == slideTag) {
        slideTag = 0;
        // The same slide serves for opening and closing; where it ended tells which. Away from its
        // place the panel is closed, and Update and Draw skip it from now on.
        if (!MenuPanel::InPlace(offset)) visible = false;
    } else if (tag == hideTag) {
        hideTag = 0;
        visible = false;
    }
}

// The disabled button marks the current choice. An index outside the list, such as -1, leaves all
// of them enabled.
void SettingMenu::SwitchBackgroundOption(int index) {
    for (int i = 0; i < static_cast<int>(backgroundButtons.size()); ++i) backgroundButtons[i]->SetEnable(i != index);
}

void SettingMenu::Update() {
    if (!visible) return;
    const MenuPanel::ScreenCamera screen(GAME_CONTEXT->camera);
    if (!slideTag && !hideTag) {
        // A slider fixed by the mode is not updated, so it takes no input but is still drawn.
        if (fixedSpeed <= 0) speedSlider->Update();
        if (fixedZoom <= 0) zoomSlider->Update();
        soundButton->Update();
        musicButton->Update();
        for (GameButton* b : backgroundButtons) b->Update();
        doneButton->Update();
    }
}

void SettingMenu::ButtonClickEventHandler(void* sender) {
    if (!delegate) return;
    if (sender == soundButton) {
        delegate->SoundAction();
    } else if (sender == musicButton) {
        delegate->MusicAction();
    } else if (sender == doneButton) {
        delegate->DoneSettingAction();
    } else {
        // The remaining buttons are the backdrops; the position in the list is the number the
        // delegate gets. An unknown sender matches none and nothing happens.
        for (int i = 0; i < static_cast<int>(backgroundButtons.size()); ++i) {
            if (sender != backgroundButtons[i]) continue;
            delegate->ChangeBackgroundAction(i);
            SwitchBackgroundOption(i);
        }
    }
}

void SettingMenu::SliderEventHandler(void* sender, int event, float value) {
    // Other slider events are dropped, so the delegate hears of value changes alone.
    if (event != SLIDER_EVENT_CHANGED || !delegate) return;
    if (sender == speedSlider)
        delegate->ChangeSpeedAction(value);
    else if (sender == zoomSlider)
        delegate->ChangeZoomAction(value);
}

void SettingMenu::DrawSlider(GameGraphic* graphic, GameSlider* slider, bool fixed) {
    if (fixed)
        graphic->SetColor(0, 0, 0, 0.2f * alpha);  // fixed by the mode: dark
    else
        graphic->SetColor(1, 1, 1, alpha);
    const b2Vec2 centre = slider->GetPosition();
    // The icons sit one unit beyond half the slider's width: for a width of 32 they are 17 to the
    // left and right of the centre. One pair serves both sliders, so it must be placed anew before
    // each drawing.
    const float reach = 1 + slider->GetWidth() / 2;
    minusIcon->position = centre - b2Vec2(reach, 0);
    minusIcon->Draw(graphic);
    plusIcon->position = centre + b2Vec2(reach, 0);
    plusIcon->Draw(graphic);
    slider->Draw(graphic);
}

void SettingMenu::Draw(GameGraphic* graphic) {
    if (!visible || !graphic) return;
    const MenuPanel::ScreenCamera screen(GAME_CONTEXT->camera, offset);
    graphic->BackupColor();
    graphic->SetColor(0.5f, 0.5f, 1, alpha);
    soundButton->Draw(graphic);
    musicButton->Draw(graphic);
    DrawSlider(graphic, speedSlider, fixedSpeed > 0);
    DrawSlider(graphic, zoomSlider, fixedZoom > 0);
    graphic->SetColor(0.2f, 0.8f, 0.2f, alpha);
    doneButton->Draw(graphic);
    // White leaves the backdrop pictures in their own colours; only alpha still acts on them.
    graphic->SetColor(1, 1, 1, alpha);
    for (GameButton* b : backgroundButtons) b->Draw(graphic);
    graphic->RestoreColor();
}
