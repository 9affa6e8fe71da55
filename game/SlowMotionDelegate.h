#pragma once

// What slow motion asks of its owner (the main screen). Not deleted through this interface.
class SlowMotionDelegate {
public:
    // Sets the world speed: the battle world's physics speed and WORLD_SPEED_RATIO together.
    virtual void ChangeSpeed(float speed) {}
    // The speed to return to after slow motion (the mode's fixed speed or the game speed).
    virtual float GetResumeSpeed() { return 0; }

protected:
    ~SlowMotionDelegate() = default;
};
