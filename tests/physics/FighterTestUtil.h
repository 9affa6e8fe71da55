#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "physics/core/PhysicConstants.h"
#include "physics/ragdoll/RDBone.h"
#include "platform/Image.h"
#include "tests/physics/PhysicsTestUtil.h"

// The fighter as its body sees it, for tests: records every hit report and answers the
// other fighters of the arena.
class TestFighter final : public RDBoneDelegate {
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

// A headless arena: a physics world with ground built as the maps build it, and fighters
// of scale 2 updated after each step in the order they were added, as the ragdoll world
// updates them.
class Arena {
public:
    static constexpr float SCALE = 2.0f;

    Arena() { world.world->SetAllowSleeping(false); }
    ~Arena() { bones.clear(); }

    // A solid floor: an edge chain at height y from x0 to x1.
    b2Body* Floor(float y = 0, float x0 = -200, float x1 = 200) {
        return EdgeLayer(world, GEOMETRY_SOLID_EDGES, {b2Vec2(x0, y), b2Vec2(x1, y)});
    }
    // A one-way platform, listed left to right (solid from above); drop-through if asked.
    b2Body* Platform(float y, float x0, float x1, bool dropThrough) {
        return EdgeLayer(world, dropThrough ? GEOMETRY_DROP_EDGES : GEOMETRY_ONE_WAY_EDGES,
                         {b2Vec2(x0, y), b2Vec2(x1, y)});
    }

    // A fighter whose feet rest just above the ground at groundY, hip at x.
    RDBone* AddFighter(float x, float groundY = 0, float health = 1000) {
        auto bone = std::make_unique<RDBone>();
        auto fighter = std::make_unique<TestFighter>();
        if (!bone->CreateRagdollBone(&world, b2Vec2(x, groundY + 10), SCALE, world.GetNextGroupFilter()))
            return nullptr;
        // Lowered until the feet rest just above the ground.
        float feet =
            std::fmin(bone->GetBodyPartPosition(BODY_LEFT_FOOT).y, bone->GetBodyPartPosition(BODY_RIGHT_FOOT).y);
        float drop = feet - bone->GetFixPointHalfSize() - (groundY + 0.02f);
        bone->Teleport(bone->GetPosition() - b2Vec2(0, drop));
        bone->SetHealthMax(health);
        bone->SetEnergyMax(30);
        bone->SetManaMax(1e9f);
        bone->SetMana(1e9f);
        bone->SetDelegate(fighter.get());
        RDBone* raw = bone.get();
        for (auto& other : fighters) other->others.push_back(raw);
        for (auto& b : bones) fighter->others.push_back(b.get());
        bones.push_back(std::move(bone));
        fighters.push_back(std::move(fighter));
        return raw;
    }
    TestFighter* FighterOf(RDBone* bone) {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].get() == bone) return fighters[i].get();
        return nullptr;
    }

    // One frame: the physics step, then every fighter's update.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Update();
            for (auto& b : bones) b->Update();
        }
    }

    PhysicWorld world;
    std::vector<std::unique_ptr<RDBone>> bones;
    std::vector<std::unique_ptr<TestFighter>> fighters;
};

// How far the torso leans from upright, in radians.
inline float TorsoLean(RDBone* bone) {
    b2Vec2 t = bone->GetBodyPartPosition(BODY_CHEST) - bone->GetBodyPartPosition(BODY_HIP);
    return std::fabs(std::atan2(t.x, t.y));
}

// Plain line drawings of fighters and ground into an RGBA picture, for looking at motion.
class FrameSketch {
public:
    FrameSketch(int width, int height, b2Vec2 centre, float pixelsPerUnit)
        : w_(width), h_(height), centre_(centre), ppu_(pixelsPerUnit), rgba_(size_t(width) * height * 4, 255) {}

    void Line(b2Vec2 a, b2Vec2 b, uint32_t colour, int thickness = 2) {
        float x0, y0, x1, y1;
        ToPixel(a, x0, y0);
        ToPixel(b, x1, y1);
        int steps = int(std::ceil(std::fmax(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
        for (int i = 0; i <= steps; ++i) {
            float t = float(i) / float(steps);
            Dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, colour, thickness);
        }
    }
    void Circle(b2Vec2 c, float radius, uint32_t colour, int thickness = 2) {
        const int n = 32;
        for (int i = 0; i < n; ++i) {
            float a0 = 2 * b2_pi * i / n, a1 = 2 * b2_pi * (i + 1) / n;
            Line(c + radius * b2Vec2(std::cos(a0), std::sin(a0)), c + radius * b2Vec2(std::cos(a1), std::sin(a1)),
                 colour, thickness);
        }
    }
    // Every fixture of every static body: ground and platforms.
    void Ground(b2World* world, uint32_t colour = 0x404040) {
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_staticBody) continue;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                if (f->GetFilterData().maskBits == COLLIDE_NOTHING) continue;  // the anchor body
                if (f->GetType() == b2Shape::e_edge) {
                    auto* e = static_cast<b2EdgeShape*>(f->GetShape());
                    bool oneWay = f->GetFilterData().categoryBits & COLLIDE_ONE_WAY;
                    Line(b->GetWorldPoint(e->m_vertex1), b->GetWorldPoint(e->m_vertex2), oneWay ? 0x2060c0 : colour, 3);
                } else if (f->GetType() == b2Shape::e_polygon) {
                    Polygon(b, static_cast<b2PolygonShape*>(f->GetShape()), colour);
                }
            }
        }
    }
    // The stick figure from the body positions.
    void Fighter(RDBone* bone, uint32_t colour = 0x101010) {
        auto p = [bone](BodyTypeEnum t) { return bone->GetBodyPartPosition(t); };
        // Left limbs a little blue, right ones a little green, so the sides can be told apart.
        const uint32_t left = colour | 0x000080, right = colour | 0x006000;
        Line(p(BODY_HIP), p(BODY_CHEST), colour, 3);
        Line(p(BODY_CHEST), p(BODY_LEFT_ELBOW), left);
        Line(p(BODY_LEFT_ELBOW), p(BODY_LEFT_HAND), left);
        Line(p(BODY_CHEST), p(BODY_RIGHT_ELBOW), right);
        Line(p(BODY_RIGHT_ELBOW), p(BODY_RIGHT_HAND), right);
        Line(p(BODY_HIP), p(BODY_LEFT_KNEE), left);
        Line(p(BODY_LEFT_KNEE), p(BODY_LEFT_FOOT), left);
        Line(p(BODY_HIP), p(BODY_RIGHT_KNEE), right);
        Line(p(BODY_RIGHT_KNEE), p(BODY_RIGHT_FOOT), right);
        Circle(p(BODY_HIP), 0.3f, colour);
        Line(p(BODY_CHEST), p(BODY_HEAD), colour);
        Circle(p(BODY_HEAD), 1.5f * bone->GetFixPointHalfSize(), colour);
        for (BodyTypeEnum t : {BODY_LEFT_HAND_BOX, BODY_RIGHT_HAND_BOX, BODY_LEFT_SHOE, BODY_RIGHT_SHOE}) {
            b2Body* b = bone->GetBody(t);
            Polygon(b, static_cast<b2PolygonShape*>(b->GetFixtureList()->GetShape()), 0xc03030);
        }
        if (bone->IsAttacking()) Circle(bone->GetAttackBody()->GetPosition(), bone->GetFixPointHalfSize(), 0xe08000);
    }
    void Polygon(b2Body* b, b2PolygonShape* s, uint32_t colour) {
        for (int i = 0; i < s->m_count; ++i)
            Line(b->GetWorldPoint(s->m_vertices[i]), b->GetWorldPoint(s->m_vertices[(i + 1) % s->m_count]), colour, 1);
    }

    int Width() const { return w_; }
    int Height() const { return h_; }
    const std::vector<uint8_t>& Pixels() const { return rgba_; }

private:
    void ToPixel(b2Vec2 p, float& x, float& y) const {
        x = (p.x - centre_.x) * ppu_ + w_ / 2.0f;
        y = h_ / 2.0f - (p.y - centre_.y) * ppu_;
    }
    void Dot(float fx, float fy, uint32_t colour, int thickness) {
        int cx = int(std::lround(fx)), cy = int(std::lround(fy));
        int r = thickness / 2;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                uint8_t* px = &rgba_[(size_t(y) * w_ + x) * 4];
                px[0] = uint8_t(colour >> 16);
                px[1] = uint8_t(colour >> 8);
                px[2] = uint8_t(colour);
                px[3] = 255;
            }
    }

    int w_, h_;
    b2Vec2 centre_;
    float ppu_;
    std::vector<uint8_t> rgba_;
};

// Frames side by side in one picture.
class FrameStrip {
public:
    void Add(const FrameSketch& frame) { frames_.push_back(frame); }
    bool Write(const std::string& path) const {
        if (frames_.empty()) return false;
        const int fw = frames_[0].Width(), fh = frames_[0].Height(), n = int(frames_.size());
        std::vector<uint8_t> out(size_t(fw) * n * fh * 4, 0);
        for (int i = 0; i < n; ++i)
            for (int y = 0; y < fh; ++y)
                std::copy_n(&frames_[i].Pixels()[size_t(y) * fw * 4], size_t(fw) * 4,
                            &out[(size_t(y) * fw * n + size_t(i) * fw) * 4]);
        return platform::Image::WritePNG(path, fw * n, fh, out.data(), false);
    }
    size_t Count() const { return frames_.size(); }

private:
    std::vector<FrameSketch> frames_;
};
