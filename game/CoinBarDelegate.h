#pragma once

// What the coin bar asks of the main screen. Does nothing by default. Not deleted through
// this interface.
class CoinBarDelegate {
public:
    // The free-coin button was tapped: ask for a rewarded video that pays the free coins.
    virtual void RequestFreeCoin() {}

protected:
    ~CoinBarDelegate() = default;
};
