#pragma once
#include <box2d/b2_math.h>

class b2Body;
class GameContext;
class GameGraphic;
class Ragdoll;
class RDItemDelegate;
class SoundText;

// One value per item class; 4 and 12 name none.
enum RDItemTypeEnum : int {
    RD_ITEM_NONE = 0,  // an empty weapon slot; the base before a subclass sets its type
    RD_ITEM_SHURIKEN = 1,
    RD_ITEM_SWORD = 2,
    RD_ITEM_SABRE = 3,
    RD_ITEM_FIRE = 5,
    RD_ITEM_AIR = 6,
    RD_ITEM_LIGHTNING = 7,
    RD_ITEM_BOMB = 8,
    RD_ITEM_BOMB_FROZEN = 9,
    RD_ITEM_BOMB_BLASH = 10,
    RD_ITEM_LAZER = 11,
    RD_ITEM_ROCK = 13,
    RD_ITEM_CLAW = 14,
    RD_ITEM_GLOVE = 15,
    RD_ITEM_KI_BALL = 16,
    RD_ITEM_HAMMER = 17,
    RD_ITEM_GUN = 18,
    RD_ITEM_SNIPER = 19,
    RD_ITEM_SPEAR = 20,
    RD_ITEM_GUN_BULLET = 21,
    RD_ITEM_SNIPER_BULLET = 22,
    RD_ITEM_AXE = 23,
    RD_ITEM_KUNAI = 24,
    RD_ITEM_LIGHTSABER = 25,
    RD_ITEM_FOOD = 26,
};
// Item types are stored in the settings file (the weapon stock and the bag) and sent to
// the peers of a network game (item mirrors, the bag weapon).
static_assert(RD_ITEM_NONE == 0 && RD_ITEM_SHURIKEN == 1 && RD_ITEM_FIRE == 5 && RD_ITEM_LAZER == 11 &&
                  RD_ITEM_ROCK == 13 && RD_ITEM_HAMMER == 17 && RD_ITEM_LIGHTSABER == 25 && RD_ITEM_FOOD == 26,
              "item types are stored in the settings file and sent to peers");

// Every item's id comes from this counter, which starts at 0 and is never reset.
extern int RDItem_ID;

// The abstract base of everything a fighter picks up, holds, swings, throws or fires, and
// of the projectiles they fire. Ownership: the ragdoll world owns an item while it lies or
// flies in the world and deletes it once alive is false; a fighter owns the items in its
// hand boxes and deletes them with itself. An item owns its own bodies and destroys them
// in its destructor, so it is deleted before the PhysicWorld they live in. It owns
// neither its delegate, nor its owner, nor its sound-word sink.
class RDItem {
public:
    RDItem();
    RDItem(const RDItem&) = delete;
    RDItem& operator=(const RDItem&) = delete;

    virtual void GoodbyeRagdoll(Ragdoll* ragdoll);  // forgets the owner when it is that fighter
    virtual bool IsWeapon() { return true; }
    virtual bool IsThrowItem() { return false; }
    virtual bool IsStabItem() { return false; }
    virtual float GetMeleeDistance() { return 0; }
    virtual float GetGravityOffset(float distance) { return 0; }  // how much higher to aim a throw
    virtual bool IsUsable() { return owner == nullptr; }
    virtual void SetGameSoundText(SoundText* soundText) {}
    virtual void SetOwner(Ragdoll* ragdoll) {}
    virtual b2Vec2 GetPosition() { return b2Vec2(0, 0); }
    virtual void SetControlData(int key, void* data) {}
    virtual bool IsBodyBelongToItem(b2Body* body) { return false; }
    virtual bool QueryAABB(const b2Vec2& centre, const b2Vec2& halfSize) { return false; }
    virtual void Update(GameContext* context) {}
    virtual void Draw(GameGraphic* graphic) {}
    virtual ~RDItem() = default;

    void SetDelegate(RDItemDelegate* d) { delegate = d; }
    void SetAppearTime(float ticks) { appearTime = ticks; }

    RDItemDelegate* delegate = nullptr;  // the world; null until the world adopts the item
    RDItemTypeEnum type = RD_ITEM_NONE;
    float appearTime = 0;      // ticks an unowned item lies before fading out
    float power = 0;           // damage power from the weapon table
    int uses = 1;              // uses or ammunition left; the heal value of food
    Ragdoll* owner = nullptr;  // the holder, or the thrower after a release
    bool alive = true;         // the world deletes the item once this is false
    int id;                    // unique per item created in the process
};
