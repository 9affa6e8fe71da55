/*
 * Adds hit recording and item helpers to the fight stage. Orders go to the fighter, Tick moves the
 * fight on, and the answers are then read from the recorder, the sound names and the sound words,
 * which pile up over the whole life of the stage.
 */
#include "tests/support/ItemStage.h"

#include <algorithm>

#include "physics/ragdoll/RDBone.h"
#include "shell/GameActionManager.h"
#include "shell/GameGlobals.h"

ItemStage::ItemStage(platform::Backend backend, int width, int height) : FightStage(backend, width, height) {
    recorder = new HitRecorder();
    // From here the ragdoll world owns the recorder; the stage keeps a plain pointer for reading.
    if (ragdolls) ragdolls->AddRDWorldPlugin(recorder);
}

// The ratio is a global, so a value changed in one test would otherwise carry over into the next.
ItemStage::~ItemStage() { WORLD_SPEED_RATIO = 1; }

float ItemStage::TablePower(RDItemTypeEnum type) {
    switch (type) {
        case RD_ITEM_SWORD:
            return 150;
        case RD_ITEM_SABRE:
            return 120;
        case RD_ITEM_SPEAR:
            return 220;
        case RD_ITEM_AXE:
        case RD_ITEM_HAMMER:
            return 180;
        case RD_ITEM_LIGHTSABER:
            return 350;
        case RD_ITEM_GUN:
            return 100;
        case RD_ITEM_SNIPER:
            return 200;
        case RD_ITEM_LAZER:
            return 380;
        case RD_ITEM_FIRE:
            return 280;
        case RD_ITEM_AIR:
            return 220;
        case RD_ITEM_LIGHTNING:
            return 320;
        case RD_ITEM_KI_BALL:
            return 250;
        case RD_ITEM_CLAW:
            return 100;
        case RD_ITEM_GLOVE:
            return 60;
        case RD_ITEM_SHURIKEN:
        case RD_ITEM_KUNAI:
            return 80;
        case RD_ITEM_ROCK:
            return 50;
        case RD_ITEM_BOMB:
            return 220;
        case RD_ITEM_BOMB_FROZEN:
        case RD_ITEM_BOMB_BLASH:
            return 160;
        default:
            return 0;
    }
}

bool ItemStage::Punch(Ragdoll* fighter, AttackTypeEnum hand, b2Vec2 target, float power) {
    return fighter->AttackControl(hand, target, power, false);
}

// An idle fighter gives 0 without a tick. An answer equal to limit does not tell whether the
// attack ended on the last tick or is still going.
int ItemStage::TickUntilAttackEnds(Ragdoll* fighter, int limit) {
    int n = 0;
    while (fighter->GetBone()->IsAttacking() && n < limit) {
        Tick();
        ++n;
    }
    return n;
}

void ItemStage::TickWithActions(int frames) {
    for (int i = 0; i < frames; ++i) {
        Tick();
        GameActionManager::Process();
    }
}

bool ItemStage::InWorld(RDItem* item) {
    // One named list supplies both ends of the search, as iterators must come from the same
    // container. Only pointers are compared, so an item already deleted can be asked about.
    auto list = ragdolls->GetItemList();
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::vector<HitRecorder::Hit> ItemStage::HitsOn(const Ragdoll* fighter, HitType type) const {
    return recorder->On(fighter, type);
}

// Counts kept names, so it finds nothing while keepNames is off.
int ItemStage::Played(const std::string& name) const {
    return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), name));
}

int ItemStage::WordsOf(SoundTextEnum word) const {
    return static_cast<int>(std::count_if(words.words.begin(), words.words.end(),
                                          [word](const WordRecorder::Word& w) { return w.word == word; }));
}
