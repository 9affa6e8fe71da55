#pragma once
// The stage of item and world-plugin tests: the whole fight stage (a host, the game context
// with the built pictures and a recording sound manager, a floor when asked, a ragdoll world
// whose owner records every hit and goodbye, seeded random), with a HitRecorder as the
// world's first plugin, items made and laid down as the fighter factory makes them, and
// fighters that pick them up and strike with them. Ownership as FightStage: what is laid
// down or given belongs to the world or the fighter. Main thread only.
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "physics/ragdoll/RDItem.h"
#include "tests/support/FightStage.h"
#include "tests/support/Recorders.h"

class ItemStage : public FightStage {
public:
    explicit ItemStage(platform::Backend backend = platform::Backend::Recording, int width = 1280, int height = 720);
    ~ItemStage() override;  // WORLD_SPEED_RATIO back to 1

    // The weapon table's power of an item type (0 for a type without a row here).
    static float TablePower(RDItemTypeEnum type);

    // A new item as the factory makes it (1 use, appear time 800, the table's power, the
    // stage's sound-word sink), lying with its foot on the ground at (x, groundY); the
    // caller owns it.
    template <class Item>
    Item* Make(float x, float groundY = 0) {
        auto* item = new Item(&physics, b2Vec2(x, groundY));
        item->power = TablePower(item->type);
        item->SetAppearTime(800);
        item->SetGameSoundText(&words);
        return item;
    }
    // The same, lying in the ragdoll world.
    template <class Item>
    Item* Lay(float x, float groundY = 0) {
        Item* item = Make<Item>(x, groundY);
        ragdolls->AddItem(item);
        return item;
    }
    // The same, straight into a hand box of the fighter.
    template <class Item>
    Item* Give(Ragdoll* fighter, BodyTypeEnum box = BODY_RIGHT_HAND_BOX) {
        Item* item = Make<Item>(fighter->GetPosition().x, 0);
        fighter->TakeItem(item, box);
        return item;
    }

    // An attack order of that hand toward a point, as a touch gives it; false when refused.
    bool Punch(Ragdoll* fighter, AttackTypeEnum hand, b2Vec2 target, float power = 1);
    // Ticks until the fighter's attack is over (at most limit); answers how many.
    int TickUntilAttackEnds(Ragdoll* fighter, int limit = 120);

    // Frames as the main screen runs them: the fight, then every timer and tween (the ki
    // ball grows on its own action manager).
    void TickWithActions(int frames = 1);
    // The world's items of that class, in list order.
    template <class Item>
    std::vector<Item*> ItemsOf() {
        std::vector<Item*> out;
        for (RDItem* i : ragdolls->GetItemList())
            if (auto* item = dynamic_cast<Item*>(i)) out.push_back(item);
        return out;
    }

    bool InWorld(RDItem* item);
    // The hits of that kind the world plugins heard on that fighter.
    std::vector<HitRecorder::Hit> HitsOn(const Ragdoll* fighter, HitType type = HIT_ITEM) const;
    // How often a sound was played, a sound word shown.
    int Played(const std::string& name) const;
    int WordsOf(SoundTextEnum word) const;

    HitRecorder* recorder = nullptr;  // owned by the ragdoll world
};
