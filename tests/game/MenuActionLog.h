/*
 * Turns each menu callback into a short string appended to one list, so a test can compare a whole
 * run of calls, in order, with the strings it expects. Callbacks that carry a float or an opener
 * log a fixed word and keep the argument in a field of its own.
 */
#pragma once
// A main screen stand-in for the menus' tests: every menu action it hears, by name.
#include <string>
#include <vector>

#include "game/MenuActionDelegate.h"

class MenuActionLog : public MenuActionDelegate {
public:
    void GameMenuAction() override { Hear("menu"); }
    void RestartAction() override { Hear("restart"); }
    void ResumeAction() override { Hear("resume"); }
    void PauseAction() override { Hear("pause"); }
    void GiveUpAction() override { Hear("give up"); }
    void RevengeAction() override { Hear("revenge"); }
    void GemMenuAction() override { Hear("gems"); }
    // The enum is printed as its integer, so a map of value 2 is heard as "map 2"; renumbering the
    // enum changes the expected strings.
    void DidSelectMap(SceneMapEnum map) override { Hear("map " + std::to_string(map)); }
    void PlayAction(GamePlayMode card) override { Hear("play " + std::to_string(card)); }
    void SettingAction(void* opener) override {
        Hear("settings");
        lastOpener = opener;
    }
    void InfoAction(void* opener) override {
        Hear("info");
        lastOpener = opener;
    }
    void SoundAction() override { Hear("sound"); }
    void MusicAction() override { Hear("music"); }
    // The value stays out of the string, where std::to_string would print 1.5 as 1.500000; entry n
    // of speeds belongs to the nth "speed" heard.
    void ChangeSpeedAction(float speed) override {
        Hear("speed");
        speeds.push_back(speed);
    }
    void ChangeZoomAction(float zoom) override {
        Hear("zoom");
        zooms.push_back(zoom);
    }
    void ChangeBackgroundAction(int index) override { Hear("backdrop " + std::to_string(index)); }
    void DoneSettingAction() override { Hear("done"); }
    void ResumeGemAction() override { Hear("resume gems"); }
    void GemAction(GemType gem, bool now) override {
        Hear("gem " + std::to_string(gem) + (now ? " now" : " after a video"));
    }

    void Hear(const std::string& what) { heard.push_back(what); }

    std::vector<std::string> heard;
    std::vector<float> speeds;
    std::vector<float> zooms;
    // Shared by the settings and info actions, so the later call overwrites the earlier opener.
    void* lastOpener = nullptr;
};
