#pragma once
#include <box2d/b2_math.h>

// The comic sound words; RDWPSoundText shows each as its word image
// "game_images/sound_msg/msg_" + bop, bopcombo, attack, ki, throw, slash, hitted,
// disappear, explore, lightning, wind, lazer, saber, lazer_hit, eating.
enum SoundTextEnum : int {
    SOUND_TEXT_BOP = 0,
    SOUND_TEXT_BOP_COMBO = 1,
    SOUND_TEXT_ATTACK = 2,
    SOUND_TEXT_KI = 3,
    SOUND_TEXT_THROW = 4,
    SOUND_TEXT_SLASH = 5,
    SOUND_TEXT_HITTED = 6,
    SOUND_TEXT_DISAPPEAR = 7,
    SOUND_TEXT_EXPLORE = 8,
    SOUND_TEXT_LIGHTNING = 9,
    SOUND_TEXT_WIND = 10,
    SOUND_TEXT_LAZER = 11,
    SOUND_TEXT_SABER = 12,
    SOUND_TEXT_LAZER_HIT = 13,
    SOUND_TEXT_EATING = 14,
};

// The sink for sound words that every fighter, item, skill and plugin is handed. The
// world plugin that implements it belongs to the ragdoll world; holders never delete it.
class SoundText {
public:
    virtual void AddSoundText(SoundTextEnum word, const b2Vec2& position) {}  // default size
    virtual void AddSoundText(SoundTextEnum word, const b2Vec2& position, float size) {}
    virtual ~SoundText() = default;
};
