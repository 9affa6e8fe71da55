#pragma once

class GameContext;
class GameGraphic;
class RDPluginDelegate;
class SoundText;

enum RDPluginTypeEnum : int {
    RD_PLUGIN_NONE = 0,
    RD_PLUGIN_MELEE = 1,
    RD_PLUGIN_FIRE = 3,
    RD_PLUGIN_STRONG_ATTACK = 4,
};

// An add-on behaviour a fighter owns, updates and draws with itself, and deletes with
// itself or when it removes the plugin (by type, or that very plugin). The plugin owns
// neither its fighter nor its sound-word sink. Every operation does nothing by default.
class RDPlugin {
public:
    RDPlugin() = default;
    RDPlugin(const RDPlugin&) = delete;
    RDPlugin& operator=(const RDPlugin&) = delete;

    virtual void SetDelegate(RDPluginDelegate* d) { delegate = d; }
    virtual void SetGameSoundText(SoundText* soundText) {}
    virtual void Update(GameContext* context) {}
    virtual void Draw(GameGraphic* graphic) {}
    virtual ~RDPlugin() = default;

    RDPluginDelegate* delegate = nullptr;  // the fighter; null until set
    RDPluginTypeEnum type = RD_PLUGIN_NONE;
    float extraDamage = 0;  // added to the strength of each strong hit
};
