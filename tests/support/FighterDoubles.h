/*
 * Turns calls into log lines: each logging class joins its label, or a fixed word, to the event
 * and hands it to Note, so doubles that share one log show the order in which they were reached.
 * Destructors write too, so the log has to outlive every double that was given it, whoever deletes
 * them. A null log silences a double without changing what else it does. Tests steer the doubles
 * through public fields and read counters and sinks back the same way.
 */
#pragma once
// Controls, skills, plugins, items, world plugins, fighters and bodies that write what
// happens to them into a shared log (or none), and two plain stand-ins for bots: a control
// that does nothing and a weapon with the answers a bot asks for. Main thread only.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include <box2d/b2_math.h>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDControl.h"
#include "physics/ragdoll/RDItem.h"
#include "physics/ragdoll/RDPlugin.h"
#include "physics/ragdoll/RDSkill.h"
#include "physics/ragdoll/RDWorldPlugin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "tests/support/Recorders.h"

class LogControl : public RDControl {
public:
    explicit LogControl(EventLog* events, std::string label = "control") : log(events), name(std::move(label)) {}
    ~LogControl() override { Note(log, name + " deleted"); }
    void GoodbyeRagdoll(Ragdoll*) override { Note(log, name + " goodbye"); }
    // The count goes up with or without a log, so a test that passes null can still check it.
    void Reset() override {
        ++resets;
        Note(log, name + " reset");
    }
    void RagdollBeHitted() override { Note(log, name + " hit"); }
    void Update(GameContext*) override { Note(log, name + " update"); }
    void Draw(GameGraphic*) override { Note(log, name + " draw"); }
    EventLog* log;
    std::string name;
    int resets = 0;
};

class LogSkill : public RDSkill {
public:
    // type belongs to the base class, so it is set in the body; an initialiser list can name only
    // the class's own members and bases.
    explicit LogSkill(EventLog* events, SkillTypeEnum t = SKILL_KI) : log(events) { type = t; }
    ~LogSkill() override { Note(log, "skill deleted"); }
    bool IsShotSkill() override { return shot; }
    void SetGameSoundText(SoundText* s) override { sink = s; }
    bool IsActive() override { return active; }
    // With latches on, active turns true here and holds until StopSkill; with it off, each start
    // sets active to false, even if a test had set it by hand.
    void StartSkill() override {
        active = latches;
        Note(log, "skill start");
    }
    void StopSkill() override {
        active = false;
        Note(log, "skill stop");
    }
    void Update(GameContext*) override { Note(log, "skill update"); }
    void Draw(GameGraphic*) override { Note(log, "skill draw"); }
    EventLog* log;
    bool active = false;
    bool shot = false;
    bool latches = true;  // false: never reports itself active, so every start call starts it
    SoundText* sink = nullptr;
};

class LogPlugin : public RDPlugin {
public:
    LogPlugin(EventLog* events, std::string label, RDPluginTypeEnum t = RD_PLUGIN_MELEE)
        : log(events), name(std::move(label)) {
        type = t;
    }
    ~LogPlugin() override { Note(log, name + " deleted"); }
    void SetGameSoundText(SoundText* s) override { sink = s; }
    void Update(GameContext*) override { Note(log, name + " update"); }
    void Draw(GameGraphic*) override { Note(log, name + " draw"); }
    EventLog* log;
    std::string name;
    SoundText* sink = nullptr;
};

// An item lying at a point, touching boxes within its half-size.
class LogItem : public RDItem {
public:
    LogItem(EventLog* events, std::string label, b2Vec2 place = b2Vec2(0, 0), RDItemTypeEnum t = RD_ITEM_SWORD)
        : log(events), name(std::move(label)), at(place) {
        type = t;
    }
    ~LogItem() override { Note(log, name + " deleted"); }
    // The base does its part first, so anything it logs through this item's own overrides comes
    // before the goodbye line.
    void GoodbyeRagdoll(Ragdoll* r) override {
        RDItem::GoodbyeRagdoll(r);
        Note(log, name + " goodbye");
    }
    bool IsThrowItem() override { return thrown; }
    bool IsStabItem() override { return stab; }
    // Keeps the pointer without calling the base. A null owner is logged with the same words, so
    // the log alone does not tell taking from letting go.
    void SetOwner(Ragdoll* r) override {
        owner = r;
        Note(log, name + " owner");
    }
    // A held item is where its owner's bone is; with no owner, or an owner without a bone, it is
    // at its own point.
    b2Vec2 GetPosition() override { return owner && owner->GetBone() ? owner->GetBone()->GetPosition() : at; }
    // Box overlap with h as the half-size of the asked box, edges that just touch included. With
    // size 0.5, an item at x 0 meets a box of half-width 1 centred at x 1.5 but not one at 1.6. It
    // measures from at, which being held does not move.
    bool QueryAABB(const b2Vec2& c, const b2Vec2& h) override {
        return std::fabs(c.x - at.x) <= h.x + size && std::fabs(c.y - at.y) <= h.y + size;
    }
    // onUpdate runs last, so the callback sees the raised count, the log line and, with
    // dieInUpdate, alive already false.
    void Update(GameContext*) override {
        ++updates;
        Note(log, name + " update");
        if (dieInUpdate) alive = false;
        if (onUpdate) onUpdate();
    }
    void Draw(GameGraphic*) override { Note(log, name + " draw"); }
    EventLog* log;
    std::string name;
    b2Vec2 at;
    float size = 0.5f;
    bool thrown = false;
    bool stab = false;
    bool dieInUpdate = false;
    int updates = 0;
    std::function<void()> onUpdate;
};

class LogWorldPlugin : public RDWorldPlugin {
public:
    LogWorldPlugin(EventLog* events, std::string label) : log(events), name(std::move(label)) {}
    ~LogWorldPlugin() override { Note(log, name + " deleted"); }
    // Logs that a hit arrived, zero damage included, and drops its details; HitRecorder is the one
    // that keeps them.
    void RagdollBeAttacked(Ragdoll*, b2Body*, float, const b2Vec2&, HitType, void*) override {
        Note(log, name + " hit");
    }
    void HelloRagdoll(Ragdoll*) override { Note(log, name + " hello"); }
    void GoodbyeRagdoll(Ragdoll*) override { Note(log, name + " goodbye"); }
    void Update(GameContext*) override { Note(log, name + " update"); }
    void Draw(GameGraphic*) override { Note(log, name + " draw"); }
    EventLog* log;
    std::string name;
};

// A fighter that says when it hears a goodbye, is drawn, updated and deleted.
class LogRagdoll : public Ragdoll {
public:
    LogRagdoll(GameContext* ctx, EventLog* events, std::string label)
        : Ragdoll(ctx), log(events), name(std::move(label)) {}
    // Written before the base destructor runs, so lines from whatever the base deletes come after
    // this one.
    ~LogRagdoll() override { Note(log, name + " deleted"); }
    // The fighter's line goes first, so lines written during the base update follow it.
    void Update(GameContext* ctx) override {
        Note(log, name + " update");
        Ragdoll::Update(ctx);
    }
    void Draw(GameGraphic* g) override {
        // An inactive fighter leaves no line, but the base Draw is called either way.
        if (IsActive()) Note(log, name + " draw");
        Ragdoll::Draw(g);
    }
    // Logs the name of the fighter being told, not of the one leaving.
    void GoodbyeRagdoll(Ragdoll* leaving) override {
        Note(log, name + " goodbye");
        Ragdoll::GoodbyeRagdoll(leaving);
    }
    EventLog* log;
    std::string name;
};

// A body that says when it is deleted.
class LogBone : public RDBone {
public:
    explicit LogBone(EventLog* events) : log(events) {}
    ~LogBone() override { Note(log, "bone deleted"); }
    EventLog* log;
};

// A control that does nothing: its fighter stands where it is, with its control on.
class StillControl : public RDControl {
public:
    explicit StillControl(bool bot = false) {
        if (bot) controlType = CONTROL_TYPE_BOT;
    }
};

// A weapon with the answers a bot asks for.
class ToyWeapon : public LogItem {
public:
    // Passes a null log, so it writes nothing, and keeps LogItem's default sword type. The two
    // answers stay fixed, whatever GetGravityOffset is asked, until a test changes the fields.
    ToyWeapon(b2Vec2 place, bool isThrown, float meleeDistance = 0, float gravityOffset = 0)
        : LogItem(nullptr, "toy", place), melee(meleeDistance), gravity(gravityOffset) {
        thrown = isThrown;
    }
    float GetMeleeDistance() override { return melee; }
    float GetGravityOffset(float) override { return gravity; }
    float melee, gravity;
};
