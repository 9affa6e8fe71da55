/*
 * Adds the plugins, the factory, a player and at most one running mode to the battle stage. Each
 * frame updates the mode and then the base stage, whose reports of hits, removals and drawing come
 * back through the overrides here and pass on to the mode. With no mode running the stage still
 * works, and those reports end at the base class.
 */
#include "tests/support/game/ModeStage.h"

#include "game/ScreenMain.h"
#include "items/RagdollFactory.h"
#include "shell/GameContext.h"
#include "shell/GameGlobals.h"

ModeStage::ModeStage(SceneMapEnum map, platform::Backend backend, int width, int height)
    : BattleStage(map, backend, width, height) {
    soundText = ScreenMain::CreateWorldPlugins(ragdolls.get());
    RD_FACTORY = new RagdollFactory(&physics, soundText);
    player = RD_FACTORY->CreateCharacter(scene->startPoint + b2Vec2(0, 12));
    ragdolls->AddRagdoll(player);
    followed = player;
}

ModeStage::~ModeStage() {
    // The mode holds plain pointers to the worlds and the player, so it has to end before they do.
    Stop();
    ragdolls.reset();  // its fighters and items may still call the factory's sound words
    delete RD_FACTORY;
    RD_FACTORY = nullptr;
}

GameProcess* ModeStage::Start(GameProcess* (*create)(GameProcessDelegate*)) {
    // Ends the old mode before the new one is created, so its destructor cannot undo anything the
    // new one sets up.
    Stop();
    mode.reset(create(this));
    // Must precede InitProcess, so the mode has its worlds when it starts. Only pointers are
    // handed over; the stage keeps ownership.
    mode->PassingGlobalGameVariables(&physics, scene.get(), ragdolls.get(), player, ships.get());
    mode->InitProcess();
    return mode.get();
}

void ModeStage::Stop() { mode.reset(); }

void ModeStage::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (mode) mode->Update();
        Frame();
    }
}

int ModeStage::RunUntil(const std::function<bool()>& done, int limit) {
    // The test is not asked before the first frame. A result equal to the limit can mean success
    // on the last frame or none at all, so callers needing to know must check the condition again.
    for (int i = 1; i <= limit; ++i) {
        Run();
        if (done()) return i;
    }
    return limit;
}

void ModeStage::ChangeGameSpeed(float s) {
    // The speed is kept in three places that must agree: the field tests read, the physics world
    // and the global ratio.
    speed = s;
    physics.SetWorldSpeed(s);
    WORLD_SPEED_RATIO = s;
}

void ModeStage::SufDrawLayer(GameGraphic* graphic) {
    BattleStage::SufDrawLayer(graphic);
    if (mode) mode->SufDrawLayer(graphic);
}

void ModeStage::RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                                  void* source) {
    // The base class goes first, so the mode sees the hit after the ships have handled it.
    BattleStage::RagdollBeAttacked(r, body, damage, direction, type, source);
    if (mode) mode->RagdollBeAttacked(r, body, damage, direction, type, source);
}

void ModeStage::GoodbyeRagdoll(Ragdoll* r) {
    BattleStage::GoodbyeRagdoll(r);
    if (mode) mode->GoodbyeRagdoll(r);
}
