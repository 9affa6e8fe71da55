#pragma once
// The fixture of the tests that arm one fighter: the item stage with a floor and the hero
// standing at x = 0 after 30 ticks, ready to be given an item.
#include <gtest/gtest.h>

#include "tests/support/ItemStage.h"

class ArmedHero : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.started);
        stage.Floor();
        hero = stage.AddFighter(0);
        stage.Tick(30);
    }

    ItemStage stage;
    Ragdoll* hero = nullptr;
};
