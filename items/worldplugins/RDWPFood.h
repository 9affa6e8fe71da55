#pragma once
#include <vector>

#include "physics/ragdoll/RDWorldPlugin.h"
#include "shell/ActionItem.h"

class EatingInfo;

// Eating (the world plugin of the modes that drop food): a fighter whose head butt touches
// a food item eats it. The butt ends, the food leaves the world for the fighter's eating
// record, the fighter gains the food's heal as far as its maximum health allows (the food's
// value becomes what was gained, 0 at full health), and the food plays its eating show.
// Any other item, and any other attack, does nothing here.
//
// Ownership: the plugin owns the eating records (at most one per fighter; a record stays,
// empty, when its fighter stops eating), and each record the food in it; a fighter that
// leaves takes its record and its half-eaten food with it. The ragdoll world owns the
// plugin. Main thread only.
class RDWPFood : public RDWorldPlugin, public ActionItemDelegate {
public:
    RDWPFood() = default;
    ~RDWPFood() override;

    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    // Every fighter's eating, then every record.
    void Update(GameContext* context) override;
    void Draw(GameGraphic* graphic) override;

    // The fighter eats the food its head touches while butting; nothing otherwise.
    void EatingFoodUpdate(Ragdoll* fighter);

    std::vector<EatingInfo*> eaters;

private:
    EatingInfo* RecordOf(Ragdoll* fighter) const;  // the last one, or null

    std::vector<Ragdoll*> fighters;  // the world's, while they eat
};
