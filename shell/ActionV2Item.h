#pragma once
#include "shell/ActionItem.h"

class ActionV1Item;

// A point tween along the straight line from def.vecFrom to def.vecTo. It drives an inner
// float tween over the distance and reports with its own tag.
class ActionV2Item : public ActionItem, public ActionItemDelegate {
public:
    ActionV2Item(const ActionItemDef& def, b2Vec2* target, ActionItemDelegate* delegate);
    ~ActionV2Item() override;

    void Update(float step) override;
    void DidFinishAction(int tag) override;
    void ActionStateChange(int tag, float value) override;
    void ActionStateChange(int tag, float value, float delta) override;
    using ActionItemDelegate::ActionStateChange;

    ActionV1Item* inner = nullptr;
    ActionItemDef def;
    b2Vec2 unitDirection = b2Vec2(0, 0);
    float distance = 0;
    b2Vec2* target = nullptr;

private:
    b2Vec2 PointAt(float d) const;
};
