#pragma once
// A stage for fighter tests: a host (recording or headless GL), the game context with the
// built GameData's pictures and a recording sound manager, a physics world with ground
// built as the maps build it, and a ragdoll world whose owner records what it hears.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/RDWorldDelegate.h"
#include "physics/ragdoll/Ragdoll.h"
#include "physics/ragdoll/RagdollWorld.h"
#include "physics/ragdoll/SoundText.h"
#include "platform/FileUtils.h"
#include "platform/Host.h"
#include "platform/RecordingBackend.h"
#include "platform/Renderer.h"
#include "shell/GameCamera.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"
#include "shell/GameGraphic.h"
#include "shell/GameImage.h"
#include "shell/GameImageManager.h"
#include "shell/GameInput.h"
#include "shell/GameSoundManager.h"
#include "tests/common/TestFixtures.h"

// Listens instead of playing.
class SoundRecorder : public GameSoundManager {
public:
    int PlaySound(const char* name) override {
        played.emplace_back(name ? name : "");
        return static_cast<int>(played.size());
    }
    std::vector<std::string> played;
};

// The sound-word sink, recording every word with its place.
class WordRecorder : public SoundText {
public:
    struct Word {
        SoundTextEnum word;
        b2Vec2 at;
    };
    void AddSoundText(SoundTextEnum word, const b2Vec2& at) override { words.push_back({word, at}); }
    void AddSoundText(SoundTextEnum word, const b2Vec2& at, float) override { words.push_back({word, at}); }
    std::vector<Word> words;
};

// A shared log of events, in the order they happened.
using EventLog = std::vector<std::string>;

// The main screen as the ragdoll world sees it.
class ScreenRecorder : public RDWorldDelegate {
public:
    struct Hit {
        Ragdoll* ragdoll;
        b2Body* body;
        float damage;
        HitType type;
        void* source;
    };
    void RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2&, HitType type, void* source) override {
        hits.push_back({r, body, damage, type, source});
        if (log) log->push_back("screen hit");
    }
    void GoodbyeRagdoll(Ragdoll* r) override {
        goodbyes.push_back(r);
        if (log) log->push_back("screen goodbye");
    }
    std::vector<Hit> hits;
    std::vector<Ragdoll*> goodbyes;
    EventLog* log = nullptr;
};

class FightStage : public platform::ApplicationDelegate {
public:
    static constexpr float SCALE = 2.0f;

    explicit FightStage(platform::Backend backend = platform::Backend::Recording, int width = 1280, int height = 720)
        : oldContext(GAME_CONTEXT), oldRoot(platform::FileUtils::AssetRoot()) {
        host = std::make_unique<platform::Host>(TestHostConfig(backend, width, height));
        started = host->Launch(this);
        InitEnvironmentVariable(static_cast<float>(width), static_cast<float>(height), 240);
        WORLD_SPEED_RATIO = 1;
        srand48(1);  // the same random draws in every run
        platform::FileUtils::SetAssetRoot(std::string(TAMVIK_BINARY_DIR) + "/app");
        context = std::make_unique<GameContext>();
        GAME_CONTEXT = context.get();
        context->InitContext();
        context->imageManager->LoadALLResource();
        delete context->soundManager;
        sound = new SoundRecorder();
        context->soundManager = sound;
        context->graphic->BeginDraw();
        physics.world->SetAllowSleeping(false);
        ragdolls = std::make_unique<RagdollWorld>(&screen);
    }
    ~FightStage() override {
        ragdolls.reset();  // fighters before the physics world
        context.reset();
        GAME_CONTEXT = oldContext;
        platform::FileUtils::SetAssetRoot(oldRoot);
        host.reset();
    }
    bool ApplicationDidFinishLaunching() override { return platform::Host::Current()->CreateRenderView("fight-test"); }
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillEnterForeground() override {}

    // A solid floor at height y.
    b2Body* Floor(float y = 0, float x0 = -300, float x1 = 300) { return Edges(GEOMETRY_SOLID_EDGES, y, x0, x1); }
    b2Body* Platform(float y, float x0, float x1, bool dropThrough) {
        return Edges(dropThrough ? GEOMETRY_DROP_EDGES : GEOMETRY_ONE_WAY_EDGES, y, x0, x1);
    }
    b2Body* Edges(int type, float y, float x0, float x1) {
        Geometry g;
        g.type = type;
        g.vertices = {b2Vec2(x0, y), b2Vec2(x1, y)};
        return CorePhysicUtility::CreateLayerBone(physics.world, {g});
    }

    // A body of scale 2 whose feet rest just above the ground at groundY, hip at x.
    // A given body (unbuilt) is built instead of a new one.
    RDBone* MakeBone(float x, float groundY = 0, float health = 1000, RDBone* given = nullptr) {
        RDBone* bone = given ? given : new RDBone();
        if (!bone->CreateRagdollBone(&physics, b2Vec2(x, groundY + 10), SCALE, physics.GetNextGroupFilter())) {
            delete bone;
            return nullptr;
        }
        const float feet =
            std::fmin(bone->GetBodyPartPosition(BODY_LEFT_FOOT).y, bone->GetBodyPartPosition(BODY_RIGHT_FOOT).y);
        bone->Teleport(bone->GetPosition() - b2Vec2(0, feet - bone->GetFixPointHalfSize() - (groundY + 0.02f)));
        bone->SetHealthMax(health);
        bone->SetEnergyMax(30);
        bone->SetManaMax(100);
        bone->SetMana(100);
        return bone;
    }
    // A fighter with that body and a stick skin, not yet in the world.
    Ragdoll* MakeFighter(float x, float groundY = 0, float health = 1000) {
        auto* r = new Ragdoll(context.get());
        r->SetBone(MakeBone(x, groundY, health));
        r->SetSkin(new RDSkin());
        r->SetGameSoundText(&words);
        return r;
    }
    Ragdoll* AddFighter(float x, float groundY = 0, float health = 1000) {
        Ragdoll* r = MakeFighter(x, groundY, health);
        ragdolls->AddRagdoll(r);
        return r;
    }

    // One frame as the main screen runs it: the physics step, then the ragdoll world; the
    // input is aged at the end.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            context->camera->UpdateCoordinatesInput();
            physics.Update();
            ragdolls->Update(context.get());
            context->input->ResetInput();
        }
    }
    // Draws the ragdoll world and runs the renderer; the recording backend keeps the frame.
    void DrawFrame() {
        ragdolls->Draw(context->graphic);
        Render();
    }
    void Render() {
        host->RunFrame(1.0f / 60);
        context->graphic->ResetDrawingID();
    }
    platform::RecordingBackend* Log() {
        platform::Renderer* r = host->GetRenderer();
        return r ? r->Recording() : nullptr;
    }
    GameImage* Image(const char* name) { return context->imageManager->GetImageByName(name); }
    GameGraphic* Graphic() { return context->graphic; }
    GameCamera* Camera() { return context->camera; }
    GameInput* Input() { return context->input; }

    GameContext* oldContext;
    std::string oldRoot;
    std::unique_ptr<platform::Host> host;
    bool started = false;
    std::unique_ptr<GameContext> context;
    SoundRecorder* sound = nullptr;  // owned by the context
    WordRecorder words;
    ScreenRecorder screen;
    PhysicWorld physics;
    std::unique_ptr<RagdollWorld> ragdolls;
};
