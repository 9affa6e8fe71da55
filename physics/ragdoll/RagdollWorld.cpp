/*
 * Keeps the lists of fighters, plugins and items and drives them once a frame. Adding something
 * makes this world its delegate, and through that link hits and item moves come back here. Update
 * clears out the dead before anything moves, and spent items after everything has moved. The two
 * removal helpers tell the others about the leaving object before it is deleted, so that they can
 * drop their pointers to it.
 */
#include "physics/ragdoll/RagdollWorld.h"

#include <algorithm>

#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDWorldDelegate.h"
#include "physics/ragdoll/RDWorldPlugin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameGraphic.h"

namespace {

template <class T>
bool Listed(const std::vector<T*>& list, const T* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

}  // namespace

RagdollWorld::RagdollWorld(RDWorldDelegate* d) : delegate(d) {}

// No goodbyes are sent here. An item in a hand has left the items list, so the last loop frees
// only what is still in the world.
RagdollWorld::~RagdollWorld() {
    for (Ragdoll* r : ragdolls) delete r;
    ragdolls.clear();
    for (RDWorldPlugin* p : plugins) delete p;
    plugins.clear();
    for (RDItem* i : items) delete i;
    items.clear();
}

// ---------------- Adding and removing ----------------

void RagdollWorld::AddRagdoll(Ragdoll* ragdoll) {
    if (!ragdoll || Listed(ragdolls, ragdoll)) return;
    ragdoll->SetDelegate(this);
    ragdolls.push_back(ragdoll);
    // Every fighter's strike lists make room for the grown crowd now, not in a fight.
    for (Ragdoll* r : ragdolls) r->MakeRoomForCrowd(static_cast<int>(ragdolls.size()));
    // A plugin added during a greeting is not greeted for this fighter; the second test covers a
    // list that shrinks meanwhile.
    for (size_t i = 0, n = plugins.size(); i < n && i < plugins.size(); ++i) plugins[i]->HelloRagdoll(ragdoll);
}

void RagdollWorld::AddItem(RDItem* item) {
    if (!item || Listed(items, item)) return;
    item->SetDelegate(this);
    items.push_back(item);
}

// The plugin is listed before it learns its world, the reverse of the order for fighters and
// items.
void RagdollWorld::AddRDWorldPlugin(RDWorldPlugin* plugin) {
    if (!plugin || Listed(plugins, plugin)) return;
    plugins.push_back(plugin);
    plugin->SetDelegate(this);
}

void RagdollWorld::RemoveRDWorldPlugin(RDWorldPlugin* plugin) {
    auto it = std::find(plugins.begin(), plugins.end(), plugin);
    if (it != plugins.end()) plugins.erase(it);
}

RDWorldPlugin* RagdollWorld::GetRDWorldPlugin(int position) const {
    // The sign is tested before the cast, because -1 as a size_t would be a huge index.
    if (position < 0 || position >= static_cast<int>(plugins.size())) return nullptr;
    return plugins[static_cast<size_t>(position)];
}

// An unlisted item changes nothing, so a hand may take one that never lay in the world. Erasing
// keeps the order of the rest, on which the queries' tie rules depend.
void RagdollWorld::TakeItemOutWorld(RDItem* item) {
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i] != item) continue;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// The delegate is not set here; the item must have it already from AddItem or
// AddWorldDelegateForItem.
void RagdollWorld::ReturnItemToWorld(RDItem* item) {
    if (item && !Listed(items, item)) items.push_back(item);
}

void RagdollWorld::AddWorldDelegateForItem(RDItem* item) {
    if (item) item->SetDelegate(this);
}

// ---------------- Hits ----------------

void RagdollWorld::RagdollBeAttacked(Ragdoll* ragdoll, b2Body* body, float damage, const b2Vec2& direction,
                                     HitType type, void* source) {
    if (delegate) delegate->RagdollBeAttacked(ragdoll, body, damage, direction, type, source);
    for (size_t i = 0, n = plugins.size(); i < n && i < plugins.size(); ++i)
        plugins[i]->RagdollBeAttacked(ragdoll, body, damage, direction, type, source);
}

// ---------------- The frame ----------------

void RagdollWorld::Update(GameContext* context) {
    // Walking backwards, an erase shifts only entries already visited. A fighter who dies during
    // the updates below stays until the next frame.
    for (size_t i = ragdolls.size(); i-- > 0;)
        if (i < ragdolls.size() && ragdolls[i]->IsDead()) SayGoodbye(i);
    for (size_t i = 0, n = ragdolls.size(); i < n && i < ragdolls.size(); ++i) ragdolls[i]->Update(context);
    for (size_t i = 0, n = plugins.size(); i < n && i < plugins.size(); ++i) plugins[i]->Update(context);
    // The count is taken after the fighters' step, so an item thrown in that step already moves in
    // this frame.
    for (size_t i = 0, n = items.size(); i < n && i < items.size(); ++i) items[i]->Update(context);
    for (size_t i = items.size(); i-- > 0;)
        if (i < items.size() && !items[i]->alive) DeleteItem(i);
}

// Main screen, plugins last to first, items last to first, the living fighters last to
// first, then the fighter is taken out and deleted.
void RagdollWorld::SayGoodbye(size_t index) {
    // The goodbyes run while the fighter is still listed, and the erase below goes by index. A
    // goodbye that changed the fighter list would make the index name someone else.
    Ragdoll* leaving = ragdolls[index];
    if (delegate) delegate->GoodbyeRagdoll(leaving);
    for (size_t i = plugins.size(); i-- > 0;) plugins[i]->GoodbyeRagdoll(leaving);
    for (size_t i = items.size(); i-- > 0;) items[i]->GoodbyeRagdoll(leaving);
    for (size_t i = ragdolls.size(); i-- > 0;)
        if (ragdolls[i] != leaving && !ragdolls[i]->IsDead()) ragdolls[i]->GoodbyeRagdoll(leaving);
    ragdolls.erase(ragdolls.begin() + static_cast<std::ptrdiff_t>(index));
    delete leaving;
}

// The item leaves the list first, then the fighters forget it, and only then is it deleted; a
// fighter may still have it as pickup target.
void RagdollWorld::DeleteItem(size_t index) {
    RDItem* item = items[index];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    for (Ragdoll* r : ragdolls) r->ForgetItem(item);
    delete item;
}

// The lists are walked by iterator here, so drawing must not add or remove anything.
void RagdollWorld::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    graphic->BackupColor();
    for (Ragdoll* r : ragdolls) r->Draw(graphic);
    for (RDItem* i : items) i->Draw(graphic);
    for (RDWorldPlugin* p : plugins) p->Draw(graphic);
    graphic->RestoreColor();
}
