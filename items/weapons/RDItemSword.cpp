/*
 * Supplies the sword's figures to RDItemMelee, whose swing, hits and drawing it uses unchanged.
 */
#include "items/weapons/RDItemSword.h"

namespace {
// Filled by position, in RDMeleeDef's field order. Half the length plus the 3.2 from grip to
// centre gives a reach of 7.7.
const RDMeleeDef SWORD = {RD_ITEM_SWORD,
                          "game_images/rdworld/sword",
                          9,
                          1.3f,
                          b2Vec2(4, 0.5f),
                          false,
                          true,
                          10,
                          240,
                          50,
                          "slash",
                          SOUND_TEXT_SLASH,
                          "take_slash",
                          GameColor(0, 0, 0, 1)};
}  // namespace

RDItemSword::RDItemSword(PhysicWorld* physicWorld, b2Vec2 position) : RDItemMelee(physicWorld, position, SWORD) {}
