#pragma once

class GemItem;

// What a gem card tells its owner (the gem menu). Does nothing by default. Not deleted
// through it.
class GemItemDelegate {
public:
    // A completed tap on the card's icon.
    virtual void DidSelectGem(GemItem* item) {}

protected:
    ~GemItemDelegate() = default;
};
