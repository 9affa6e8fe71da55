/*
 * Builds fights on a physics world and steps them frame by frame. The full constructor brings up
 * host, globals, context and ragdoll world in that order; the other leaves those pointers null,
 * and Tick, Sketch and Log test them so that both kinds of stage work. Bare bodies live in bones,
 * paired by index with recorders, while fighters go to the ragdoll world or stay with the caller.
 * Place sets every body on its ground.
 */
#include "tests/support/FightStage.h"

#include <cmath>
#include <cstdlib>

#include "physics/control/RDControlAI.h"
#include "physics/core/CorePhysicUtility.h"
#include "physics/core/Geometry.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "platform/FileUtils.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameInput.h"
#include "shell/GameSprite.h"
#include "tests/support/FighterDoubles.h"
#include "tests/support/FrameSketch.h"
#include "tests/support/PictureStrip.h"
#include "tests/support/base/TestFiles.h"
#include "tests/support/base/TestHost.h"

FightStage::FightStage(platform::Backend backend, int width, int height)
    : oldContext(GAME_CONTEXT), oldRoot(platform::FileUtils::AssetRoot()) {
    host = std::make_unique<platform::Host>(TestHostConfig(backend, width, height));
    started = host->Launch(this);
    InitEnvironmentVariable(static_cast<float>(width), static_cast<float>(height), 240);
    WORLD_SPEED_RATIO = 1;
    srand48(1);
    platform::FileUtils::SetAssetRoot(BuiltAssetRoot());
    context = std::make_unique<GameContext>();
    GAME_CONTEXT = context.get();
    context->InitContext();
    context->imageManager->LoadALLResource();
    // The context's own sound manager is deleted before its pointer is replaced; the recorder then
    // belongs to the context, and sound is a second pointer to it.
    delete context->soundManager;
    sound = new SoundRecorder();
    context->soundManager = sound;
    context->graphic->BeginDraw();
    // Box2D stops simulating bodies at rest when sleeping is allowed, so this keeps motionless
    // fighters stepping.
    physics.world->SetAllowSleeping(false);
    ragdolls = std::make_unique<RagdollWorld>(&screen);
}

FightStage::FightStage(BodiesOnly) { physics.world->SetAllowSleeping(false); }

FightStage::~FightStage() {
    ragdolls.reset();  // fighters and bodies before the physics world
    // Each bone was given a raw pointer to its recorder, so the bones go before the recorders.
    bones.clear();
    recorders.clear();
    // A stage of bare bodies replaced no globals, so it has none to put back.
    if (!context) return;
    context.reset();
    GAME_CONTEXT = oldContext;
    platform::FileUtils::SetAssetRoot(oldRoot);
    host.reset();
}

bool FightStage::ApplicationDidFinishLaunching() { return platform::Host::Current()->CreateRenderView("fight-test"); }

b2Body* FightStage::Floor(float y, float x0, float x1) { return Edges(GEOMETRY_SOLID_EDGES, y, x0, x1); }

b2Body* FightStage::Platform(float y, float x0, float x1, bool dropThrough) {
    return Edges(dropThrough ? GEOMETRY_DROP_EDGES : GEOMETRY_ONE_WAY_EDGES, y, x0, x1);
}

b2Body* FightStage::Edges(int type, float y, float x0, float x1) {
    Geometry g;
    g.type = type;
    g.vertices = {b2Vec2(x0, y), b2Vec2(x1, y)};
    return CorePhysicUtility::CreateLayerBone(physics.world, {g});
}

// Builds the body 10 units up, then shifts it so that the lower foot's centre ends its half size
// plus 0.02 above the ground. With groundY 0, half size 0.5 and that foot at 6, the shift is 6 -
// 0.5 - 0.02 = 5.48 down, which leaves the foot at 0.52. On false the caller still owns the bone.
bool FightStage::Place(RDBone* bone, float x, float groundY, float health, int group) {
    if (group == 0) group = physics.GetNextGroupFilter();
    if (!bone->CreateRagdollBone(&physics, b2Vec2(x, groundY + 10), SCALE, group)) return false;
    // Lowered until the feet rest just above the ground.
    const float feet =
        std::fmin(bone->GetBodyPartPosition(BODY_LEFT_FOOT).y, bone->GetBodyPartPosition(BODY_RIGHT_FOOT).y);
    bone->Teleport(bone->GetPosition() - b2Vec2(0, feet - bone->GetFixPointHalfSize() - (groundY + 0.02f)));
    bone->SetHealthMax(health);
    bone->SetEnergyMax(30);
    return true;
}

RDBone* FightStage::AddBone(float x, float groundY, float health) {
    auto bone = std::make_unique<RDBone>();
    if (!Place(bone.get(), x, groundY, health)) return nullptr;
    bone->SetManaMax(1e9f);
    bone->SetMana(1e9f);
    auto recorder = std::make_unique<BoneRecorder>();
    bone->SetDelegate(recorder.get());
    RDBone* raw = bone.get();
    // Both loops run before the bone joins bones, so no recorder lists its own bone. Adding a
    // third bone appends it to the two earlier recorders and gives its own recorder those two.
    for (auto& other : recorders) other->others.push_back(raw);
    for (auto& b : bones) recorder->others.push_back(b.get());
    // Both lists grow together, since RecorderOf finds a recorder by its bone's index.
    bones.push_back(std::move(bone));
    recorders.push_back(std::move(recorder));
    return raw;
}

BoneRecorder* FightStage::RecorderOf(RDBone* bone) {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].get() == bone) return recorders[i].get();
    return nullptr;
}

// Takes over the given body at once: it is deleted on failure, so the caller must not use that
// pointer after a null result.
RDBone* FightStage::MakeBone(float x, float groundY, float health, RDBone* given) {
    RDBone* bone = given ? given : new RDBone();
    if (!Place(bone, x, groundY, health)) {
        delete bone;
        return nullptr;
    }
    bone->SetManaMax(100);
    bone->SetMana(100);
    return bone;
}

Ragdoll* FightStage::MakeFighter(float x, float groundY, float health) {
    if (!context) return nullptr;
    auto* r = new Ragdoll(context.get());
    r->SetBone(MakeBone(x, groundY, health));
    r->SetSkin(new RDSkin());
    r->SetGameSoundText(&words);
    return r;
}

Ragdoll* FightStage::AddFighter(float x, float groundY, float health) {
    Ragdoll* r = MakeFighter(x, groundY, health);
    if (r) ragdolls->AddRagdoll(r);
    return r;
}

// Calls Place directly because MakeBone would put the body in a fresh group instead of the mate's.
Ragdoll* FightStage::AddTeammate(Ragdoll* mate, float x, float groundY) {
    if (!context || !mate || !mate->GetBone()) return nullptr;
    auto* bone = new RDBone();
    if (!Place(bone, x, groundY, 1000, mate->GetBone()->GetPhysicGroup())) {
        delete bone;
        return nullptr;
    }
    auto* r = new Ragdoll(context.get());
    r->SetBone(bone);
    r->SetSkin(new RDSkin());
    r->SetGameSoundText(&words);
    ragdolls->AddRagdoll(r);
    return r;
}

RDControlAI* FightStage::AddBot(float x, float groundY, int level, const std::vector<AIPath>& paths, float health) {
    Ragdoll* r = AddFighter(x, groundY, health);
    if (!r) return nullptr;
    auto* ai = new RDControlAI(context.get());
    ai->SetAILevel(level);
    if (!paths.empty()) ai->SetAIPaths(paths);
    r->SetControl(ai);
    r->SetType(RAGDOLL_BOT);
    r->SetDyingTime(30);
    return ai;
}

Ragdoll* FightStage::AddStill(float x, float groundY, float health, bool bot) {
    Ragdoll* r = AddFighter(x, groundY, health);
    if (!r) return nullptr;
    r->SetControl(new StillControl(bot));
    r->SetDyingTime(30);
    return r;
}

// The cast is unchecked, so the control's delegate must be a Ragdoll.
Ragdoll* FightStage::FighterOf(RDControlAI* ai) { return static_cast<Ragdoll*>(ai->GetDelegate()); }

void FightStage::Dress(Ragdoll* fighter, const GameColor& body, const char* face) {
    fighter->GetSkin()->bodyColor = body;
    fighter->GetSkin()->SetFace(new GameSprite(Image(face)), false);
}

void FightStage::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (context) context->camera->UpdateCoordinatesInput();
        physics.Update();
        for (auto& b : bones) b->Update();
        if (ragdolls) ragdolls->Update(context.get());
        // Last, so that the bodies and fighters updated in this tick still see its input.
        if (context) context->input->ResetInput();
    }
}

void FightStage::DrawFrame() {
    ragdolls->Draw(context->graphic);
    Render();
}

void FightStage::Render() {
    host->RunFrame(1.0f / 60);
    context->graphic->ResetDrawingID();
}

void FightStage::SketchAll(PictureStrip& strip, int width, int height, float pixelsPerUnit) {
    // The box starts inside out, so with no bodies lo.x stays above hi.x and the view falls back
    // to (0, 6). With bodies at (-10, 8) and (20, 8) the middle is (5, 8) and the view centres on
    // (5, 10).
    b2Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    auto take = [&lo, &hi](RDBone* bone) {
        const b2Vec2 p = bone->GetPosition();
        lo.Set(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y));
        hi.Set(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y));
    };
    if (ragdolls)
        for (Ragdoll* r : ragdolls->GetAllRagdolls())
            if (r->GetBone()) take(r->GetBone());
    for (auto& b : bones) take(b.get());
    const b2Vec2 centre = lo.x <= hi.x ? 0.5f * (lo + hi) + b2Vec2(0, 2) : b2Vec2(0, 6);
    Sketch(strip, centre, width, height, pixelsPerUnit);
}

void FightStage::Sketch(PictureStrip& strip, b2Vec2 centre, int width, int height, float pixelsPerUnit) {
    FrameSketch frame(width, height, centre, pixelsPerUnit);
    frame.Ground(physics.world);
    const uint32_t colours[] = {0x101010, 0x902020, 0x206020};
    // One counter runs through both loops, so the colours carry on from fighters to bare bodies:
    // after two fighters the first bare body takes the third colour and the next starts again at
    // the first.
    int i = 0;
    if (ragdolls)
        for (Ragdoll* r : ragdolls->GetAllRagdolls())
            if (r->GetBone()) frame.Fighter(r->GetBone(), colours[i++ % 3]);
    for (auto& b : bones) frame.Fighter(b.get(), colours[i++ % 3]);
    strip.Add(frame.Pixels(), frame.Width(), frame.Height());
}

platform::RecordingBackend* FightStage::Log() {
    platform::Renderer* r = host ? host->GetRenderer() : nullptr;
    return r ? r->Recording() : nullptr;
}

GameImage* FightStage::Image(const char* name) { return context->imageManager->GetImageByName(name); }
int FightStage::DrawsOf(const char* image) {
    platform::RecordingBackend* log = Log();
    // This test comes before Image, which would use the null context on a stage of bare bodies.
    if (!log) return -1;
    const unsigned texture = Image(image)->textureId;
    int n = 0;
    for (const auto* d : log->Draws()) n += d->texture == texture;
    return n;
}

GameGraphic* FightStage::Graphic() { return context->graphic; }
GameCamera* FightStage::Camera() { return context->camera; }
GameInput* FightStage::Input() { return context->input; }
