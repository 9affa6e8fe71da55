#pragma once
// The stage for item tests: the fight stage (a host, the game context with the built
// pictures and a recording sound manager, a physics world with a floor, a ragdoll world
// whose owner records every hit and goodbye, seeded random), with items laid down as the
// fighter factory makes them and fighters that pick them up and strike.
#include <algorithm>
#include <string>
#include <vector>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDWorldPlugin.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "tests/support/FightStage.h"
#include "tests/support/Recorders.h"

// A world plugin that records every hit it hears, with its direction and the victim's
// hurting time right after the hit.
class HitRecorder : public RDWorldPlugin {
public:
    struct Hit {
        Ragdoll* ragdoll;
        b2Body* body;
        float damage;
        b2Vec2 direction;
        HitType type;
        void* source;
        float hurting;
    };
    void RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override {
        hits.push_back({r, body, damage, direction, type, source, r->GetBone() ? r->GetBone()->GetHurtingTime() : 0});
    }
    std::vector<Hit> Of(HitType type) const {
        std::vector<Hit> out;
        for (const Hit& h : hits)
            if (h.type == type) out.push_back(h);
        return out;
    }
    std::vector<Hit> hits;
};

class ItemStage : public FightStage {
public:
    // The weapon table's power of the item types the tests use.
    static float TablePower(RDItemTypeEnum type) {
        switch (type) {
            case RD_ITEM_SWORD:
                return 150;
            case RD_ITEM_SABRE:
                return 120;
            case RD_ITEM_SPEAR:
                return 220;
            case RD_ITEM_AXE:
                return 180;
            case RD_ITEM_HAMMER:
                return 180;
            case RD_ITEM_LIGHTSABER:
                return 350;
            default:
                return 0;
        }
    }

    explicit ItemStage(platform::Backend backend = platform::Backend::Recording, int width = 1280, int height = 720)
        : FightStage(backend, width, height) {
        recorder = new HitRecorder();
        ragdolls->AddRDWorldPlugin(recorder);
    }
    ~ItemStage() override { WORLD_SPEED_RATIO = 1; }

    // A new item as the factory makes it (1 use, appear time 800, the table's power, the
    // stage's sound-word sink), lying on the ground at x: its foot at groundY.
    template <class Item>
    Item* Make(float x, float groundY = 0) {
        auto* item = new Item(&physics, b2Vec2(x, groundY));
        item->power = TablePower(item->type);
        item->SetAppearTime(800);
        item->SetGameSoundText(&words);
        return item;
    }
    template <class Item>
    Item* Lay(float x, float groundY = 0) {
        Item* item = Make<Item>(x, groundY);
        ragdolls->AddItem(item);
        return item;
    }
    // Straight into a hand box of the fighter.
    template <class Item>
    Item* Give(Ragdoll* fighter, BodyTypeEnum box = BODY_RIGHT_HAND_BOX) {
        Item* item = Make<Item>(fighter->GetPosition().x, 0);
        fighter->TakeItem(item, box);
        return item;
    }

    // A punch of that hand toward a point; false when refused.
    bool Punch(Ragdoll* fighter, AttackTypeEnum hand, b2Vec2 target, float power = 1) {
        return fighter->AttackControl(hand, target, power, false);
    }
    // Ticks until the fighter's attack is over (at most limit).
    int TickUntilAttackEnds(Ragdoll* fighter, int limit = 120) {
        int n = 0;
        while (fighter->GetBone()->IsAttacking() && n < limit) {
            Tick();
            ++n;
        }
        return n;
    }

    bool InWorld(RDItem* item) {
        auto list = ragdolls->GetItemList();
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    // The hits of that kind the world plugins heard on that fighter.
    std::vector<HitRecorder::Hit> HitsOn(Ragdoll* fighter, HitType type = HIT_ITEM) const {
        std::vector<HitRecorder::Hit> out;
        for (const auto& h : recorder->hits)
            if (h.ragdoll == fighter && h.type == type) out.push_back(h);
        return out;
    }
    int Played(const std::string& name) const {
        return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), name));
    }
    HitRecorder* recorder = nullptr;  // owned by the ragdoll world

    int WordsOf(SoundTextEnum word) const {
        return static_cast<int>(std::count_if(words.words.begin(), words.words.end(),
                                              [word](const WordRecorder::Word& w) { return w.word == word; }));
    }
};
