#pragma once
#include "game/GamePlayMode.h"
#include "game/GemInfo.h"
#include "scene/maps/SceneMap.h"

// What every panel of the main screen asks of it (the battle menu, the start menu, the
// settings panel, the revenge offer, the gem menu). Every operation does nothing by
// default; the main screen implements all of them. Not deleted through this interface.
class MenuActionDelegate {
public:
    virtual void GameMenuAction() {}
    virtual void RestartAction() {}
    virtual void ResumeAction() {}
    virtual void PauseAction() {}
    virtual void GiveUpAction() {}
    virtual void RevengeAction() {}
    virtual void GemMenuAction() {}
    virtual void DidSelectMap(SceneMapEnum map) {}
    virtual void PlayAction(GamePlayMode card) {}
    // opener: the calling menu itself, brought back when the panel closes.
    virtual void SettingAction(void* opener) {}
    virtual void InfoAction(void* opener) {}
    virtual void RateAction() {}
    virtual void SoundAction() {}
    virtual void MusicAction() {}
    virtual void ChangeSpeedAction(float speed) {}
    virtual void ChangeZoomAction(float zoom) {}
    virtual void ChangeBackgroundAction(int index) {}
    virtual void DoneSettingAction() {}
    virtual void ResumeGemAction() {}
    // now: use it at once; else after a rewarded video.
    virtual void GemAction(GemType gem, bool now) {}

protected:
    ~MenuActionDelegate() = default;
};
