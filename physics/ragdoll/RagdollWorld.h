#pragma once
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDItemDelegate.h"
#include "physics/ragdoll/RDWPDelegate.h"
#include "physics/ragdoll/RagdollDelegate.h"

class GameContext;
class GameGraphic;
class RDItem;
class RDWorldDelegate;
class RDWorldPlugin;

// The world of the fight: every fighter, every world plugin and every item lying in the
// world or flying through it. Once a frame it removes the fighters whose death has played
// out (each with its goodbyes), updates and draws everything in a fixed order and deletes
// spent items; it answers the fighters' questions about targets and items, hands items
// between the world and the fighters' hands, and passes every hit to its owner and then to
// the world plugins.
//
// Ownership: the world owns everything added to it: fighters until they are removed as
// dead, world plugins until RemoveRDWorldPlugin (the caller then deletes it), items until
// a fighter takes them into a hand or they are spent; an item a fighter holds belongs to
// that fighter. The destructor deletes every fighter, then every plugin, then every item.
// The delegate (the main screen) is not owned. Lists are walked by index; removal walks
// run from the last entry to the first; an update step takes the count when it begins, so
// what is appended during a step waits for that step of the next frame. A goodbye must not
// add or remove fighters or plugins. Main thread only.
//
// RagdollWorld.cpp: adding, removing, the frame and the hit fan-out; RagdollWorldQueries.cpp:
// the list, target and item queries.
class RagdollWorld : public RagdollDelegate, public RDItemDelegate, public RDWPDelegate {
public:
    explicit RagdollWorld(RDWorldDelegate* delegate);
    RagdollWorld(const RagdollWorld&) = delete;
    RagdollWorld& operator=(const RagdollWorld&) = delete;
    virtual ~RagdollWorld();

    // Becomes the fighter's world, appends it and says hello to every plugin in order.
    // Null and a fighter already in the world are ignored.
    void AddRagdoll(Ragdoll* ragdoll);
    // Becomes the item's world and appends it; null and listed items are ignored.
    void AddItem(RDItem* item);
    // Appends the plugin (its position is the number added before it) and becomes its
    // world; null and listed plugins are ignored.
    void AddRDWorldPlugin(RDWorldPlugin* plugin);
    // Takes the first entry out without deleting it; nothing when absent.
    void RemoveRDWorldPlugin(RDWorldPlugin* plugin);
    // The plugins in the order added: the game modes take plugins by position.
    const std::vector<RDWorldPlugin*>& GetRDWorldPluginList() const { return plugins; }
    // The plugin at that position, null outside the list.
    RDWorldPlugin* GetRDWorldPlugin(int position) const;
    // Every fighter, active or not, in the order added.
    const std::vector<Ragdoll*>& GetAllRagdolls() const { return ragdolls; }

    // RagdollWorldQueries.cpp. Lists are new; what they point to stays the world's.
    std::vector<Ragdoll*> GetRagdollList() override;  // the active fighters
    void FillRagdollList(std::vector<Ragdoll*>& out) override;
    void FillAllRagdolls(std::vector<Ragdoll*>& out) override { out = ragdolls; }
    std::vector<Ragdoll*> GetEnemyRagdollList();  // the active bots (types 3 and 4)
    int GetEnemyCount();
    std::vector<RDItem*> GetItemList() override;  // the whole item list
    // The nearest living active fighter of another collision group; the first of equals.
    Ragdoll* GetTargetRagdoll(Ragdoll* asker) override;
    std::vector<Ragdoll*> GetTargetRagdolls(Ragdoll* asker) override;
    void FillTargetRagdolls(Ragdoll* asker, std::vector<Ragdoll*>& out) override;
    // The nearest usable item; the first of equals.
    RDItem* GetNearestItem(const b2Vec2& point) override;
    // Of the usable items touching the box from a to b, the one nearest its centre; the
    // last listed of equals.
    RDItem* GetHittestItem(const b2Vec2& a, const b2Vec2& b) override;
    // The item is listed, usable and touches the box.
    bool CanTakeItem(RDItem* item, const b2Vec2& a, const b2Vec2& b) override;
    // Takes the last entry of the item out (a fighter takes it into a hand).
    void TakeItemOutWorld(RDItem* item) override;
    // Appends the item (a fighter threw or dropped it); a listed item is not listed twice.
    void ReturnItemToWorld(RDItem* item) override;
    void AddWorldDelegateForItem(RDItem* item) override;

    // To the delegate, then to every plugin in list order.
    void RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;

    // Removal of the dead, then fighters, plugins and items, then spent items.
    void Update(GameContext* context);
    // Fighters, then items, then plugins; the drawing colour is kept.
    void Draw(GameGraphic* graphic);

private:
    void SayGoodbye(size_t index);
    void DeleteItem(size_t index);

    RDWorldDelegate* delegate;
    std::vector<Ragdoll*> ragdolls;
    std::vector<RDWorldPlugin*> plugins;
    std::vector<RDItem*> items;
};
