/*
 * Moves, ages and draws a chain of shrinking swirls that trails a moving point. Each update first
 * ages the swirls, then pulls them along from front to back, and last adds a new one at the tail.
 * Drawing scales the caller's colour by each swirl's alpha.
 */
#include "items/effects/AirItemAura.h"

#include <algorithm>
#include <cmath>

#include "items/effects/AuraDrawing.h"
#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"

namespace {
constexpr float BIRTH_SIZE = 14;
constexpr float SPAWN_AFTER = 1.9f;   // ticks since the last birth; a birth every 2 at frame factor 1
constexpr float FOLLOW_SHARE = 0.7f;  // of the way to the swirl before, per update
}  // namespace

AirItemAura::AirItemAura() : sprite(AuraDrawing::MakeSprite("game_images/rdworld/air_particle")) {}

AirItemAura::~AirItemAura() { delete sprite; }

void AirItemAura::Update(const b2Vec2& position) {
    const float f = GameContext::FrameFactor();
    // Runs from the back so that erasing an entry leaves the indexes still to be visited valid.
    for (int i = static_cast<int>(particles.size()) - 1; i >= 0; --i) {
        StructAirParticle& p = particles[static_cast<size_t>(i)];
        p.angle -= 0.3f * f;
        p.alpha = std::min(1.0f, p.alpha + 0.015f * f);
        p.size -= 0.6f * f;
        if (p.size <= 0) particles.erase(particles.begin() + i);
    }
    for (size_t i = 0; i < particles.size(); ++i) {
        if (i == 0) {
            particles[i].position = position;
        } else {
            // The swirl before has already moved in this update, so a shift of the item reaches
            // the whole chain at once, weakened by 0.7 per link.
            particles[i].position += FOLLOW_SHARE * (particles[i - 1].position - particles[i].position);
        }
    }
    spawnTime += f;
    if (spawnTime > SPAWN_AFTER) {
        spawnTime -= 2;
        // Keeps only the fraction, so a long frame gives one birth and not a burst: 5.3 becomes
        // 3.3, then 0.3.
        spawnTime = spawnTime < 0 ? 0 : spawnTime - std::floor(spawnTime);
        spin -= 0.25f;
        StructAirParticle p;
        p.position = position;
        p.size = BIRTH_SIZE;
        p.angle = spin;
        p.alpha = 0;
        particles.push_back(p);
    }
}

void AirItemAura::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    const GameColor c = graphic->color;
    graphic->BackupColor();
    for (const StructAirParticle& p : particles) {
        graphic->SetColor(c.r, c.g, c.b, c.a * p.alpha);
        sprite->width = sprite->height = p.size;
        sprite->Update(p.position, p.angle);
        sprite->Draw(graphic);
    }
    graphic->RestoreColor();
}
