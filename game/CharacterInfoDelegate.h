#pragma once

// Told when the player closes the character page with its Done button. Does nothing by
// default. Not deleted through this interface.
class CharacterInfoDelegate {
public:
    virtual void DoneUpdateInfo() {}

protected:
    ~CharacterInfoDelegate() = default;
};
