#pragma once

// Who is paid for the coins fighters pick up (the game modes that pay coins). Not deleted
// through this interface.
class RDWPCoinDelegate {
public:
    // That many coins were picked up. Nothing by default.
    virtual void TakeCoin(int value) {}

protected:
    ~RDWPCoinDelegate() = default;
};
