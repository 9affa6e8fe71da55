#pragma once
// Sinks that record what the game tells them instead of acting on it: the sound manager,
// the sound-word layer, the main screen as the ragdoll world sees it, a world plugin that
// hears every hit, and a fighter as its body sees it. Each keeps its records until the test drops it. Main thread only.
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDBoneDelegate.h"
#include "physics/ragdoll/RDTypes.h"
#include "physics/ragdoll/RDWorldDelegate.h"
#include "physics/ragdoll/RDWorldPlugin.h"
#include "physics/ragdoll/SoundText.h"
#include "shell/GameSoundManager.h"

class b2Body;
class Ragdoll;
class RDBone;

// A shared log of events, in the order they happened.
using EventLog = std::vector<std::string>;

// Appends to the log when there is one.
void Note(EventLog* log, const std::string& s);

// Listens instead of playing: every request is counted and, unless keepNames is off (for
// benchmarks, which must not allocate), its name kept.
class SoundRecorder : public GameSoundManager {
public:
    int PlaySound(const char* name) override;
    std::vector<std::string> played;
    int requests = 0;
    bool keepNames = true;
};

// The sound-word sink, recording every word with its place.
class WordRecorder : public SoundText {
public:
    struct Word {
        SoundTextEnum word;
        b2Vec2 at;
    };
    void AddSoundText(SoundTextEnum word, const b2Vec2& at) override { Add(word, at); }
    void AddSoundText(SoundTextEnum word, const b2Vec2& at, float) override { Add(word, at); }
    std::vector<Word> words;
    long count = 0;    // every word, kept or not
    bool keep = true;  // off for benchmarks, which must not allocate

private:
    void Add(SoundTextEnum word, const b2Vec2& at) {
        ++count;
        if (keep) words.push_back({word, at});
    }
};

// The main screen as the ragdoll world sees it: hits and goodbyes in order. Damaging hits
// are counted even with keep off (for benchmarks, which must not allocate).
class ScreenRecorder : public RDWorldDelegate {
public:
    struct Hit {
        Ragdoll* ragdoll;
        b2Body* body;
        float damage;
        HitType type;
        void* source;
    };
    void RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    void GoodbyeRagdoll(Ragdoll* r) override;
    std::vector<Hit> hits;
    std::vector<Ragdoll*> goodbyes;
    long damagingHits = 0;
    bool keep = true;
    EventLog* log = nullptr;
};

// A world plugin recording every hit it hears (after the main screen), with its direction
// and the victim's hurting time and frozen state right after the hit. The ragdoll world owns
// it once added.
class HitRecorder : public RDWorldPlugin {
public:
    struct Hit {
        Ragdoll* ragdoll;
        b2Body* body;
        float damage;
        b2Vec2 direction;
        HitType type;
        void* source;
        float hurting;  // the victim's, right after the hit
        bool frozen;    // the victim was frozen when the hit reached the plugins
    };
    void RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                           void* source) override;
    // The hits of that kind on that fighter (any fighter for null), in order.
    std::vector<Hit> On(const Ragdoll* r, HitType type) const;
    std::vector<Hit> hits;
};

// A fighter as its body sees it, for bodies without a Ragdoll: records every hit report
// and answers with the other bodies it was given.
class BoneRecorder final : public RDBoneDelegate {
public:
    struct Hit {
        b2Body* body;
        float damage;
        b2Vec2 direction;
        HitType type;
        void* source;
    };
    void BeAttacked(b2Body* body, float damage, const b2Vec2& direction, HitType type, void* source) override {
        hits.push_back({body, damage, direction, type, source});
    }
    std::vector<RDBone*> FindOtherRagdollBone() override { return others; }

    std::vector<Hit> hits;
    std::vector<RDBone*> others;
};
