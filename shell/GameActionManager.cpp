/*
 * Runs timers and tweens in managers that register themselves in a global list, which Process
 * walks. Starting an action appends an item and hands out a tag; stopping one merely marks it
 * inactive. Update steps the active items and deletes the inactive ones afterwards, so callbacks
 * may start and stop actions while the items are being walked.
 */
#include "shell/GameActionManager.h"

#include <algorithm>

#include "shell/ActionScheduleItem.h"
#include "shell/ActionV1Item.h"
#include "shell/ActionV2Item.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"

namespace {
// While Process() walks the list, deleted managers leave a null slot that is compacted
// after the pass, so no other manager is skipped or updated twice.
bool g_processing = false;
bool g_holes = false;
}  // namespace

GameActionManager::GameActionManager() { ACTION_MANAGER_LIST.push_back(this); }

GameActionManager::~GameActionManager() {
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) delete items[i];
    items.clear();
    for (int i = static_cast<int>(ACTION_MANAGER_LIST.size()) - 1; i >= 0; --i) {
        if (ACTION_MANAGER_LIST[i] != this) continue;
        if (g_processing) {
            ACTION_MANAGER_LIST[i] = nullptr;
            g_holes = true;
        } else {
            ACTION_MANAGER_LIST.erase(ACTION_MANAGER_LIST.begin() + i);
        }
        break;
    }
}

// The delegate and tag are set here for all kinds of item, which is why the start operations pass
// a null delegate to the constructors. No item is stepped before it has its tag.
int GameActionManager::Add(ActionItem* item, ActionItemDelegate* delegate) {
    item->delegate = delegate;
    item->tag = ++ACTION_TAG_COUNTER;
    items.push_back(item);
    return item->tag;
}

int GameActionManager::Schedule(float frames, ActionItemDelegate* delegate) {
    return Add(new ActionScheduleItem(frames, false, nullptr), delegate);
}

int GameActionManager::WorldSchedule(float frames, ActionItemDelegate* delegate) {
    return Add(new ActionScheduleItem(frames, true, nullptr), delegate);
}

int GameActionManager::AddAction(float& target, const ActionItemDef& def, ActionItemDelegate* delegate) {
    return Add(new ActionV1Item(def, &target, nullptr), delegate);
}

int GameActionManager::InterpolateValue(const ActionItemDef& def, ActionItemDelegate* delegate) {
    return Add(new ActionV1Item(def, nullptr, nullptr), delegate);
}

int GameActionManager::AddAction(b2Vec2& target, const ActionItemDef& def, ActionItemDelegate* delegate) {
    return Add(new ActionV2Item(def, &target, nullptr), delegate);
}

void GameActionManager::RemoveActionWithTag(int tag) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        if (items[i]->tag == tag) {
            // Marked rather than deleted, as the caller may be a callback of this very item. It
            // takes no further step, and the next unpaused Update frees it.
            items[i]->active = false;
            return;
        }
    }
}

void GameActionManager::RemoveAllAction() {
    for (ActionItem* item : items) item->active = false;
}

void GameActionManager::UpdateRange(int first, int last) {
    for (int i = first; i < last; ++i) {
        // Indexed on purpose: callbacks may append items.
        ActionItem* item = items[i];
        if (!item->active) continue;
        // An override of 0 means none. Both speeds are read again for each item, so a callback
        // that changes them affects the items after it in the same pass.
        float step = speedOverride != 0 ? speedOverride : WORLD_SPEED_RATIO;
        item->Update(step);
    }
}

void GameActionManager::Update() {
    if (GAME_CONTEXT && GAME_CONTEXT->paused && !runsWhilePaused) return;
    int n = static_cast<int>(items.size());
    UpdateRange(0, n);
    // Items appended by callbacks get their first step in the same frame: with 2 items and one
    // added, n is 2, m is 3 and the second pass steps item 2. Whatever that pass appends waits for
    // the next frame.
    int m = static_cast<int>(items.size());
    if (m > n) UpdateRange(n, m);
    // The override lasts for one update; a paused manager returned above and still keeps it.
    speedOverride = 0;
    bool removed = false;
    for (int i = m - 1; i >= 0; --i) {
        if (!items[i]->active) {
            delete items[i];
            items[i] = nullptr;
            removed = true;
        }
    }
    if (removed) items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

void GameActionManager::Process() {
    // Only the outermost call clears the flag and compacts the list, so a nested call cannot shift
    // slots under the walk that is still running.
    bool outer = !g_processing;
    g_processing = true;
    // The count is taken once, so managers created during the pass start with the next one.
    std::size_t n = ACTION_MANAGER_LIST.size();
    for (std::size_t i = 0; i < n && i < ACTION_MANAGER_LIST.size(); ++i) {
        if (GameActionManager* m = ACTION_MANAGER_LIST[i]) m->Update();
    }
    if (!outer) return;
    g_processing = false;
    if (g_holes) {
        ACTION_MANAGER_LIST.erase(std::remove(ACTION_MANAGER_LIST.begin(), ACTION_MANAGER_LIST.end(), nullptr),
                                  ACTION_MANAGER_LIST.end());
        g_holes = false;
    }
}
