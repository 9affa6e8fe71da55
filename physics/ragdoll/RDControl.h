#pragma once

class GameContext;
class GameGraphic;
class GameInput;
class Ragdoll;
class RDControlDelegate;

// Base of everything that drives a fighter: the player's touch control, the bot, the
// practice dummy and the network controls. It talks to its fighter only through the
// delegate. The fighter owns its control and deletes it through the virtual destructor;
// the control owns neither its fighter nor the fighters it hears of. Every operation does
// nothing here.
class RDControl {
public:
    static constexpr int CONTROL_TYPE_BOT = 3;  // other fighters' bots test for it

    RDControl() = default;
    RDControl(const RDControl&) = delete;
    RDControl& operator=(const RDControl&) = delete;

    virtual void SetDelegate(RDControlDelegate* d) { delegate = d; }  // when the fighter takes it
    virtual void GoodbyeRagdoll(Ragdoll* leaving) {}                  // a fighter leaves the world
    virtual void Reset() {}                                           // forget the command under way
    virtual void RagdollBeHitted() {}                                 // the own fighter was hit
    virtual void SkipAttack() {}
    virtual void ControlWithVisualInput(GameInput* input) {}
    virtual void Update(GameContext* context) {}  // once per frame while the control is enabled
    virtual void Draw(GameGraphic* graphic) {}
    virtual ~RDControl() = default;

    RDControlDelegate* GetDelegate() const { return delegate; }

    int controlType = 0;  // CONTROL_TYPE_BOT for the bot control and its network mirror
    RDControlDelegate* delegate = nullptr;
};
