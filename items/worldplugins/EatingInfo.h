#pragma once
#include <vector>

class GameContext;
class GameGraphic;
class Ragdoll;
class RDItem;

// One eating fighter and the food it is eating: each piece plays its eating show (updated
// and drawn from here) until it is done, then it is deleted.
//
// Ownership: the record owns its food items (out of the world) and deletes them, done or
// not, with itself; the fighter is the world's, and the food plugin deletes the record
// when the fighter leaves. Main thread only.
class EatingInfo {
public:
    explicit EatingInfo(Ragdoll* eater) : ragdoll(eater) {}
    ~EatingInfo();
    EatingInfo(const EatingInfo&) = delete;
    EatingInfo& operator=(const EatingInfo&) = delete;

    // Every piece's update, then the finished pieces (alive false) are deleted.
    void Update(GameContext* context);
    void Draw(GameGraphic* graphic);

    Ragdoll* ragdoll;  // the eater; not owned
    std::vector<RDItem*> foods;
};
