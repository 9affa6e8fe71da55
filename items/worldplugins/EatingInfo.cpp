/*
 * Food pieces are updated front to back and finished ones are swept out afterwards, so this loop
 * deletes no piece in the middle of the updates.
 */
#include "items/worldplugins/EatingInfo.h"

#include "physics/ragdoll/RDItem.h"

EatingInfo::~EatingInfo() {
    for (RDItem* food : foods) delete food;
}

void EatingInfo::Update(GameContext* context) {
    // n is fixed before the loop, so a piece appended during an update waits for the next call;
    // the second test covers a list that shrinks.
    for (size_t i = 0, n = foods.size(); i < n && i < foods.size(); ++i) foods[i]->Update(context);
    for (size_t i = foods.size(); i-- > 0;) {
        if (foods[i]->alive) continue;
        delete foods[i];
        foods.erase(foods.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void EatingInfo::Draw(GameGraphic* graphic) {
    for (RDItem* food : foods) food->Draw(graphic);
}
