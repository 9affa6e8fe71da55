#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "shell/ActionItem.h"
#include "shell/GameButton.h"
#include "shell/GameSlider.h"

class GameActionManager;
class GameGraphic;
class GameSprite;
class MenuActionDelegate;

// The settings panel: sound and music toggles, the game speed and zoom sliders, six
// backdrop buttons and Done. Every change goes to the main screen at once (through
// MenuActionDelegate), which applies it and keeps it in the settings record; the panel
// itself never saves: the main screen saves on Done. A mode that fixes the speed or the
// zoom makes that slider show the fixed value, drawn dark, and refuse input.
//
// Laid out in screen-fixed world units (camera at the origin, zoom 1); drawn moved by
// offset, touched only in place and while none of its tweens runs. Tweens count plain
// ticks on its own manager, also while paused.
//
// Ownership: owns its manager, buttons, sliders and icons; the delegate is the main
// screen's, the opener only a mark. Main thread only; needs GAME_CONTEXT and its settings
// record.
class SettingMenu : public GameButtonDelegate, public ActionItemDelegate, public GameSliderDelegate {
public:
    static constexpr float FADE_TICKS = 30;
    static constexpr int BACKGROUND_COUNT = 6;
    static constexpr int SPEED_STEPS = 6;  // 0.75 .. 1.5 by 0.125
    static constexpr int ZOOM_STEPS = 8;   // 0.8 .. 1.4 by 0.075

    explicit SettingMenu(MenuActionDelegate* delegate);
    ~SettingMenu() override;
    SettingMenu(const SettingMenu&) = delete;
    SettingMenu& operator=(const SettingMenu&) = delete;

    // The running mode's fixed zoom or speed (above 0: shown and the slider refuses input;
    // otherwise the slider shows the record's value). Called each time the panel opens.
    void SetFixedZoom(float zoom);
    void SetFixedSpeed(float speed);
    // To the offset, tweened or at once; away from (0, 0) the panel ends hidden.
    void Slide(b2Vec2 target, bool animated);
    // Fades out, then hidden.
    void Hide();
    // Every backdrop button enabled but index's (the current choice).
    void SwitchBackgroundOption(int index);

    void Update();
    void Draw(GameGraphic* graphic);

    void ButtonClickEventHandler(void* sender) override;
    void SliderEventHandler(void* sender, int event, float value) override;
    void DidFinishAction(int tag) override;

    MenuActionDelegate* delegate = nullptr;
    GameActionManager* actionManager = nullptr;
    void* opener = nullptr;
    GameButton* soundButton = nullptr;
    GameButton* musicButton = nullptr;
    GameButton* doneButton = nullptr;
    GameSlider* speedSlider = nullptr;
    GameSlider* zoomSlider = nullptr;
    GameSprite* minusIcon = nullptr;
    GameSprite* plusIcon = nullptr;
    float alpha = 0;
    int slideTag = 0;
    b2Vec2 offset = b2Vec2(0, 0);
    bool visible = false;
    int hideTag = 0;
    float fixedZoom = -1;
    float fixedSpeed = -1;
    std::vector<GameButton*> backgroundButtons;

private:
    void DrawSlider(GameGraphic* graphic, GameSlider* slider, bool fixed);
    void StopTweens();
};
