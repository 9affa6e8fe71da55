/*
 * Lays out a row of swirls and carries it along with a moving point. StartAura places and sizes
 * them, Update shifts them by how far the point has moved from the stored origin, growing and
 * turning them on the way, and Draw paints them with one shared sprite. Time plays no part:
 * without a move the row does not change.
 */
#include "items/effects/AirFireAura.h"

#include <cmath>

#include "items/effects/AuraDrawing.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"

namespace {
// A tiny spread or move counts as none: no division by it, and a still stream keeps its
// size and angle.
constexpr float STILL = 1e-6f;
}  // namespace

AirFireAura::AirFireAura(float length, float width, const b2Vec2& o, const b2Vec2& direction)
    : sprite(AuraDrawing::MakeSprite("game_images/rdworld/air_particle")), origin(o) {
    StartAura(length, width, o, direction);
}

AirFireAura::~AirFireAura() { delete sprite; }

void AirFireAura::StartAura(float length, float width, const b2Vec2& o, const b2Vec2& direction) {
    if (particles.empty()) {
        const int last = PARTICLE_COUNT - 1;
        particles.resize(PARTICLE_COUNT);
        for (int j = 0; j < PARTICLE_COUNT; ++j) {
            StructAirParticle& p = particles[static_cast<size_t>(j)];
            // The first swirl has size 1 and lies at the far end, the last lies at o. The row is
            // as long as length only if direction has length 1.
            p.position = o + (static_cast<float>(last - j) * (length / static_cast<float>(last))) * direction;
            p.size = 1 + static_cast<float>(j) * (width - 1) / PARTICLE_COUNT + 0.01f * static_cast<float>(j);
            p.angle = 0.3f * static_cast<float>(j);
            p.alpha = 1;
        }
    }
    StructAirParticle& back = particles.back();
    const StructAirParticle& front = particles.front();
    // Shortened toward the widest swirl so that the row ends where the swirls' edges end.
    const float spread = (front.position - back.position).Length();
    if (spread > STILL && std::isfinite(spread)) {
        // With length 10 and end sizes 1 and 3, k is 1 - 0.5 * 4 / 10 = 0.8: the end centres come
        // to lie 8 apart and their half sizes add 2, which makes 10 again.
        const float k = 1 - 0.5f * (back.size + front.size) / spread;
        for (size_t i = 0; i + 1 < particles.size(); ++i) {
            particles[i].position = back.position + k * (particles[i].position - back.position);
        }
    }
    // Taken before the loop moves both ends; it brings the middle of a freshly laid row to o.
    const b2Vec2 centring = 0.5f * (back.position - particles.front().position);
    for (StructAirParticle& p : particles) p.position += centring;
    origin = o;
}

void AirFireAura::Update(const b2Vec2& o) {
    const b2Vec2 delta = o - origin;
    const float moved = delta.Length() / 1.65f;
    origin = o;
    // Written negated so that a NaN distance also returns before it reaches the swirls.
    if (!(moved > STILL)) return;
    for (StructAirParticle& p : particles) {
        p.position += delta;
        p.size += 0.007f * moved;
        p.angle += 0.08f + 0.04f * moved;
    }
}

void AirFireAura::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    for (const StructAirParticle& p : particles) {
        sprite->width = sprite->height = p.size;
        sprite->Update(p.position, p.angle);
        sprite->Draw(graphic);
    }
}
