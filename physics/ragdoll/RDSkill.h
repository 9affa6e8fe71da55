#pragma once

class GameContext;
class GameGraphic;
class RDSkillDelegate;
class SoundText;

enum SkillTypeEnum : int {
    SKILL_NONE = 0,  // a fighter without a skill answers this
    SKILL_FIRE = 2,
    SKILL_LIGHTNING = 3,
    SKILL_KI = 4,
};

// A fighter's special skill. A fighter owns at most one and deletes it with itself or
// when it is replaced; the skill owns neither its fighter nor its sound-word sink, and
// hands the items it makes to the fighter. Every operation does nothing by default.
class RDSkill {
public:
    RDSkill() = default;
    RDSkill(const RDSkill&) = delete;
    RDSkill& operator=(const RDSkill&) = delete;

    virtual bool IsShotSkill() { return false; }  // the attacking hand fires the skill's items
    virtual void SetGameSoundText(SoundText* soundText) {}
    virtual bool IsActive() { return false; }  // the aura is on
    virtual void StartSkill() {}
    virtual void StopSkill() {}
    virtual void Update(GameContext* context) {}
    virtual void Draw(GameGraphic* graphic) {}
    virtual ~RDSkill() = default;

    void SetDelegate(RDSkillDelegate* d) { delegate = d; }

    RDSkillDelegate* delegate = nullptr;  // the fighter; null until set
    SkillTypeEnum type = SKILL_NONE;      // set by the subclass
    float power = 0;                      // set by the factory
};
