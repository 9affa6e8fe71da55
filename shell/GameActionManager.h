#pragma once
#include <vector>

#include "shell/ActionItem.h"

// The shared timer and tween service. Every manager joins ACTION_MANAGER_LIST when built
// and leaves it when destroyed; Process() advances all of them once per frame in creation
// order. A manager owns its items; it must not be deleted from one of its items' callbacks.
class GameActionManager {
public:
    GameActionManager();
    GameActionManager(const GameActionManager&) = delete;
    GameActionManager& operator=(const GameActionManager&) = delete;
    ~GameActionManager();  // deletes the items without callbacks

    // Each start operation appends an item and returns its tag (unique across managers).
    // The delegate may be null. Targets must outlive the item.
    int Schedule(float frames, ActionItemDelegate* delegate);       // plain ticks
    int WorldSchedule(float frames, ActionItemDelegate* delegate);  // ticks x world speed
    int AddAction(float& target, const ActionItemDef& def, ActionItemDelegate* delegate);
    int InterpolateValue(const ActionItemDef& def, ActionItemDelegate* delegate);
    int AddAction(b2Vec2& target, const ActionItemDef& def, ActionItemDelegate* delegate);

    // Stops the newest item with the tag (no callback); unknown tags are ignored.
    void RemoveActionWithTag(int tag);
    void RemoveAllAction();

    // One frame of this manager.
    void Update();
    // One frame of every manager alive when the pass begins.
    static void Process();

    int ItemCount() const { return static_cast<int>(items.size()); }

    std::vector<ActionItem*> items;
    bool runsWhilePaused = false;
    float speedOverride = 0;

private:
    int Add(ActionItem* item, ActionItemDelegate* delegate);
    void UpdateRange(int first, int last);
};

extern std::vector<GameActionManager*> ACTION_MANAGER_LIST;
extern int ACTION_TAG_COUNTER;
