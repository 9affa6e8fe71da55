/*
 * Supplies the claw's table of values to RDItemWorn and adds no behaviour of its own, so a change
 * to how the claw cuts belongs in the base classes and a change of its figures in CLAW.
 */
#include "items/weapons/RDItemClaw.h"

namespace {
const RDMeleeDef CLAW = {RD_ITEM_CLAW,
                         "game_images/rdworld/claw",
                         4,
                         1.5f,
                         b2Vec2(3.5f, 0.5f),
                         false,
                         true,
                         0,
                         180,
                         50,
                         "slash",
                         SOUND_TEXT_SLASH,
                         "take_slash",
                         GameColor(0, 0, 0, 1),
                         0.7f};
}  // namespace

RDItemClaw::RDItemClaw(PhysicWorld* physicWorld, b2Vec2 position) : RDItemWorn(physicWorld, position, CLAW) {}
