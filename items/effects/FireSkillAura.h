#pragma once
#include <array>
#include <vector>

#include "items/effects/StructFireParticle.h"
#include "shell/GameColor.h"

class b2Body;
class GameGraphic;
class GameSprite;

// The flames of the fire skill: up to 30 flames lit one per world tick at random points of
// the fighter's body lines (head to hip, chest to each hand, hip to each foot), rising and
// burning out, each relit where it began once it is spent. After StopAura the whole aura
// fades over 20 frames. It is advanced by its owner's drawing, once per drawn frame.
//
// Ownership: owned by the fire skill; owns its sprite; the bodies are the fighter's (the
// skill hands them over again before each update, so a body the fighter no longer uses is
// never followed). Main thread only.
class FireSkillAura {
public:
    using BodyPair = std::array<b2Body*, 2>;

    // Takes the sprite (owned from now on).
    explicit FireSkillAura(GameSprite* sprite);
    ~FireSkillAura();
    FireSkillAura(const FireSkillAura&) = delete;
    FireSkillAura& operator=(const FireSkillAura&) = delete;

    // The flames' colour; its alpha is the aura's own, which this sets to 0.
    void SetColor(const GameColor& colour);
    // Lit along these body lines: no flames yet, full alpha.
    void StartAura(const std::vector<BodyPair>& pairs);
    // The lines to burn along from now on (same count: nothing is allocated).
    void SetBodyPairs(const std::vector<BodyPair>& pairs) { bodyPairs = pairs; }
    // Starts the fade.
    void StopAura() { active = false; }
    // One more flame each world tick up to 30, every flame moves and burns; while stopped
    // the alpha falls by 0.05 a tick. Nothing once faded; no flames without a body line.
    void Update();
    // The flames in the aura's colour, times the current drawing alpha and their life.
    void Draw(GameGraphic* graphic);
    // Lights a flame at a random point of a random body line.
    void InitParticleValue(StructFireParticle& particle);

    static constexpr int MAX_FLAMES = 30;
    static constexpr float FLAME_SIZE = 3;

    GameSprite* sprite = nullptr;  // owned
    bool active = false;
    GameColor color;
    std::vector<BodyPair> bodyPairs;
    std::array<StructFireParticle, MAX_FLAMES> particles;
    int particleCount = 0;  // flames lit so far, 0 to 30
    float spawnTimer = 0;
};
