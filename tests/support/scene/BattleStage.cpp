/*
 * Builds a battle scene, ragdoll world and ship controller on top of the fight stage and steps
 * them by hand, one frame at a time. The stage passes itself to the scene and the ragdoll world as
 * their delegate, so map loads, layer drawing, hits and removals come back into it and are handed
 * on to the ships and the recorder. Deck heights come from a ray cast into the physics world,
 * which lets fighters be placed on whatever map is loaded.
 */
#include "tests/support/scene/BattleStage.h"

#include <cmath>

#include <box2d/box2d.h>

#include "physics/control/RDControlAI.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/FileUtils.h"
#include "shell/GameActionManager.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameInput.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/PictureStrip.h"

namespace {

// The highest surface of a static body (not the anchor, not a sensor) under a vertical ray.
class DeckRay : public b2RayCastCallback {
public:
    explicit DeckRay(const b2Body* anchor) : anchor_(anchor) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        const b2Body* body = fixture->GetBody();
        // In Box2D, -1 skips this fixture and lets the ray go on with its length unchanged.
        if (body == anchor_ || body->GetType() != b2_staticBody || fixture->IsSensor()) return -1;
        hit = true;
        top = point.y;
        // Box2D clips the ray to this fraction, so later reports can only be nearer and the last
        // one stored wins, whatever order fixtures arrive in.
        return fraction;  // the nearest hit from above is the highest surface
    }
    bool hit = false;
    float top = 0;

private:
    const b2Body* anchor_;
};

}  // namespace

BattleStage::BattleStage(SceneMapEnum map, platform::Backend backend, int width, int height)
    : FightStage(backend, width, height) {
    setting = new Setting();
    setting->gameSpeed = 1;
    setting->zoom = 1;
    context->setting = setting;
    // The main screen is the ragdoll world's delegate: hits reach the ships first.
    ragdolls = std::make_unique<RagdollWorld>(this);
    scene = std::make_unique<BattleScene>(this, &physics, ragdolls.get());
    // ships is still null here, so a load callback made during this call must not reach it;
    // DidLoadMap stops early because followed is null too.
    scene->ChangeMap(map, false);
    ships = std::make_unique<ShipController>(scene.get());
}

BattleStage::~BattleStage() {
    ragdolls.reset();  // the goodbye-less deletion of the fighters, as at the end of a game
    // The controller was built on a raw pointer to the scene, so it goes first.
    ships.reset();
    scene.reset();
}

void BattleStage::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        context->camera->UpdateCoordinatesInput();
        physics.Update();
        if (beforeScene) beforeScene();
        // A pause holds back the scene and the ragdolls; physics, beforeScene, ships and timers
        // still run.
        if (!context->paused) {
            scene->Update();
            GameCamera* camera = context->camera;
            // Copied once so that the restore below matches the backup even if the flag changes
            // during the ragdoll update.
            const bool hovering = scene->hovering;
            if (hovering) {
                camera->BackupCamera();
                camera->position.y -= scene->hoverOffset;
                camera->UpdateCamera();
            }
            ragdolls->Update(context.get());
            if (hovering) camera->RestoreCamera();
        }
        if (followed && followed->GetBone()) {
            b2Vec2 lower, upper;
            followed->GetBone()->GetBound(lower, upper);
            scene->UpdateCameraPosition(lower, upper);
        }
        ships->Update();
        GameActionManager::Process();
        context->input->ResetInput();
    }
}

// A return equal to limit is ambiguous: with limit 60, 60 means either success on the last frame
// or no success, so the caller must test the condition again. A limit of 0 runs nothing and
// returns 0.
int BattleStage::FrameUntil(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        Frame();
        if (done()) return i;
    }
    return limit;
}

void BattleStage::DrawScene(const std::string& capture) {
    GameGraphic* g = context->graphic;
    g->ResetDrawingID();
    g->BeginDraw();
    scene->Draw(g);
    if (overScene) overScene(g);
    if (!capture.empty()) {
        const std::string path = PictureStrip::FramePath(capture);
        platform::FileUtils::MakeDirectories(path.substr(0, path.rfind('/')));
        host->CaptureNextFrame(path);
    }
    Render();
}

float BattleStage::DeckY(float x, float below) const {
    DeckRay ray(physics.anchorBody);
    // The default below is cut to just over half the map height: for a mapHeight of 40 the ray
    // runs from y 25 down to -40.
    const float top = std::fmin(below, scene->mapHeight * 0.5f + 5);
    physics.world->RayCast(&ray, b2Vec2(x, top), b2Vec2(x, -scene->mapHeight));
    return ray.hit ? ray.top : scene->startPoint.y;
}

RDControlAI* BattleStage::AddMapBot(float x, int level, float health) {
    RDControlAI* ai = AddBot(x, DeckY(x), level, scene->GetAIPaths(), health);
    if (ai) scene->GetAIBoxLimit(ai->boxMin, ai->boxMax);
    return ai;
}

Ragdoll* BattleStage::AddMapStill(float x, float health) { return AddStill(x, DeckY(x), health); }

void BattleStage::DidFinishChangeMap() { ++mapsFinished; }

void BattleStage::DidLoadMap() {
    ++mapsLoaded;
    if (!followed || !followed->GetBone()) return;
    RDBone* bone = followed->GetBone();
    // Actions and velocity are stopped before the move so that motion from the old map does not
    // carry the fighter off its new place, 12 units above the start point.
    bone->StopAllAction();
    bone->StopAllVelocity();
    bone->SetPosition(scene->startPoint + b2Vec2(0, 12));
}

void BattleStage::SufDrawLayer(GameGraphic* graphic) {
    ragdolls->Draw(graphic);
    ships->DrawShips(graphic);
}

void BattleStage::RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                                    void* source) {
    ships->RagdollBeAttacked(r, body, damage, direction, type, source);
    screen.RagdollBeAttacked(r, body, damage, direction, type, source);
}

void BattleStage::GoodbyeRagdoll(Ragdoll* r) {
    ships->GoodbyeRagdoll(r);
    screen.GoodbyeRagdoll(r);
}
