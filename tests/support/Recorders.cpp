#include "tests/support/Recorders.h"

void Note(EventLog* log, const std::string& s) {
    if (log) log->push_back(s);
}

int SoundRecorder::PlaySound(const char* name) {
    ++requests;
    if (keepNames) played.emplace_back(name ? name : "");
    return requests;
}

void ScreenRecorder::RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2&, HitType type,
                                       void* source) {
    if (damage > 0) ++damagingHits;
    if (keep) hits.push_back({r, body, damage, type, source});
    Note(log, "screen hit");
}

void ScreenRecorder::GoodbyeRagdoll(Ragdoll* r) {
    goodbyes.push_back(r);
    Note(log, "screen goodbye");
}
