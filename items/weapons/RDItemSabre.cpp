/*
 * Supplies the sabre's figures to RDItemMelee, whose swing, hits and drawing it uses unchanged.
 */
#include "items/weapons/RDItemSabre.h"

namespace {
// Filled by position, in RDMeleeDef's field order. The grip lies at 1.3 - 3.6 = -2.3, so the blade
// reaches 5.9 past the hand.
const RDMeleeDef SABRE = {RD_ITEM_SABRE,
                          "game_images/rdworld/sabre",
                          7.2f,
                          1.3f,
                          b2Vec2(3.5f, 0.5f),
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

RDItemSabre::RDItemSabre(PhysicWorld* physicWorld, b2Vec2 position) : RDItemMelee(physicWorld, position, SABRE) {}
