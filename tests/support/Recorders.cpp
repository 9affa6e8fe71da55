/*
 * Stores what each callback was given, in call order, for tests to read afterwards. Bodies,
 * fighters and sources are kept as bare pointers, so they may be compared later but followed only
 * while their objects live.
 */
#include "tests/support/Recorders.h"

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/Ragdoll.h"

void Note(EventLog* log, const std::string& s) {
    if (log) log->push_back(s);
}

int SoundRecorder::PlaySound(const char* name) {
    ++requests;
    // A null name is kept as an empty string, since a std::string cannot be built from null.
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

void HitRecorder::RagdollBeAttacked(Ragdoll* r, b2Body* body, float damage, const b2Vec2& direction, HitType type,
                                    void* source) {
    // Read now because the bone's state moves on before a test looks; a missing fighter or bone
    // records 0 and not frozen.
    RDBone* bone = r ? r->GetBone() : nullptr;
    const float hurting = bone ? bone->GetHurtingTime() : 0;
    hits.push_back({r, body, damage, direction, type, source, hurting, bone && bone->IsFrozen()});
}

std::vector<HitRecorder::Hit> HitRecorder::On(const Ragdoll* r, HitType type) const {
    std::vector<Hit> out;
    for (const Hit& h : hits)
        if ((!r || h.ragdoll == r) && h.type == type) out.push_back(h);
    return out;
}
