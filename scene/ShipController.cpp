/*
 * Keeps the list of delivery ships: picks where they start and land, steps and draws them, and
 * lets fighters go. Both ways of adding a ship look for a landing point over the deck away from
 * the other ships' points. A fighter is found through its ship's passenger pointer; a release
 * clears that pointer and turns control back on, while the ship stays listed until its own update
 * ends it.
 */
#include "scene/ShipController.h"

#include <algorithm>

#include "physics/ragdoll/Ragdoll.h"
#include "scene/BattleScene.h"
#include "scene/SpaceShip.h"
#include "shell/GameUtility.h"

namespace {

// A window [x0 - w, x0 + w] slid into [-half, half], clipped where it does not fit.
void Window(float x0, float w, float half, float& lo, float& hi) {
    // With x0 90, w 30 and half 100, [60, 120] slides to [40, 100] and keeps its width. With x0 0,
    // w 30 and half 20 it becomes [-20, 50], then [-50, 20], and the last line clips it to [-20,
    // 20].
    lo = x0 - w;
    hi = x0 + w;
    if (lo < -half) {
        hi += -half - lo;
        lo = -half;
    }
    if (hi > half) {
        lo -= hi - half;
        hi = half;
    }
    lo = std::max(lo, -half);
}

constexpr float START_ABOVE_MAP = 10;  // ships start this far above the map's top edge
constexpr float LANDING_EDGE = 16;     // the landing window keeps 8 off each end of the deck
constexpr float LANDING_LOW = 10;
constexpr float LANDING_HIGH = 30;

}  // namespace

ShipController::ShipController(BattleScene* s) : scene(s) {}

ShipController::~ShipController() {
    for (size_t i = ships.size(); i-- > 0;) delete ships[i];
    ships.clear();
}

void ShipController::GetSpawRange(float x0, float& lo, float& hi) const {
    Window(x0, SPAWN_HALF_WIDTH, scene->mapWidth * 0.5f, lo, hi);
}

// A deck 100 wide gives a half of 42, so x0 30 yields [-18, 42].
void ShipController::GetTargetRange(float x0, float& lo, float& hi) const {
    Window(x0, LANDING_HALF_WIDTH, (scene->groundWidth - LANDING_EDGE) * 0.5f, lo, hi);
}

b2Vec2 ShipController::FindBestLandingLocation(float lo, float hi) const {
    b2Vec2 candidate(0, 0);
    int tries = LANDING_TRIES;
    bool good = false;
    while (!good && tries > 0) {
        --tries;
        candidate.Set(GameUtility::RandomFloat(lo, hi),
                      scene->startPoint.y + GameUtility::RandomFloat(LANDING_LOW, LANDING_HIGH));
        // Holds until a ship's landing point turns out closer than 15, which also ends the inner
        // loop.
        good = true;
        for (size_t i = ships.size(); i-- > 0 && good;)
            good = b2Distance(ships[i]->landingPosition, candidate) >= LANDING_SPACING;
    }
    return candidate;
}

void ShipController::AddShip(Ragdoll* ragdoll, b2Vec2 target, float delay) {
    if (!ragdoll || IsOnShip(ragdoll)) return;
    float lo, hi;
    GetSpawRange(target.x, lo, hi);
    // On a map 200 high the ship starts at y 110.
    const b2Vec2 start(GameUtility::RandomFloat(lo, hi), scene->mapHeight * 0.5f + START_ABOVE_MAP);
    GetTargetRange(target.x, lo, hi);
    const b2Vec2 landing = FindBestLandingLocation(lo, hi);
    ships.push_back(new SpaceShip(ragdoll, start, landing, delay));
}

void ShipController::AddReviveShip(Ragdoll* ragdoll, float delay) {
    if (!ragdoll || IsOnShip(ragdoll)) return;
    // Not fitted to the map's width, since the fighter may have fallen outside it.
    const b2Vec2 start = ragdoll->GetPosition();
    float lo, hi;
    GetTargetRange(start.x, lo, hi);
    const b2Vec2 landing = FindBestLandingLocation(lo, hi);
    ships.push_back(new SpaceShip(ragdoll, start, landing, delay));
}

SpaceShip* ShipController::GetShip(Ragdoll* ragdoll) const {
    // A released ship has a null passenger, so a null fighter would match it.
    if (!ragdoll) return nullptr;
    for (SpaceShip* ship : ships)
        if (ship->passenger == ragdoll) return ship;
    return nullptr;
}

bool ShipController::IsOnShip(Ragdoll* ragdoll) const { return GetShip(ragdoll) != nullptr; }

void ShipController::JumpOutShip(Ragdoll* ragdoll) {
    if (SpaceShip* ship = GetShip(ragdoll)) ship->RagdollJumpOut();
}

void ShipController::OutShip(Ragdoll* ragdoll) {
    SpaceShip* ship = GetShip(ragdoll);
    if (!ship) return;
    ship->passenger = nullptr;
    ragdoll->SetEnableControl(true);
}

// A hit releases the fighter whatever its damage or type.
void ShipController::RagdollBeAttacked(Ragdoll* ragdoll, b2Body*, float, const b2Vec2&, HitType, void*) {
    OutShip(ragdoll);
}

void ShipController::GoodbyeRagdoll(Ragdoll* ragdoll) { OutShip(ragdoll); }

void ShipController::Update() {
    // Runs backwards, so erasing an entry shifts just the ships already updated.
    for (size_t i = ships.size(); i-- > 0;) {
        SpaceShip* ship = ships[i];
        ship->Update();
        if (!ship->alive) {
            delete ship;
            ships.erase(ships.begin() + static_cast<long>(i));
        }
    }
}

void ShipController::DrawShips(GameGraphic* graphic) {
    for (SpaceShip* ship : ships) ship->Draw(graphic);
}
