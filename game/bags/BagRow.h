#pragma once
#include <vector>

#include "physics/ragdoll/RDItem.h"

class GameGraphic;
class Ragdoll;
class WeaponItem;
class WeaponItemDelegate;

// What both in-battle weapon bags do alike: the row of buttons along the bottom edge of
// the screen (screen-fixed coordinates), arming the player with a fresh weapon from the
// fighter factory, emptying its hands, drawing the row. The lists and buttons belong to
// the calling bag; the player and the factory are not owned. Main thread only.
class BagRow {
public:
    // The centre of button k of a row starting leftOffset right of the screen's left edge.
    static b2Vec2 Position(int k, float size, float margin, float leftOffset);
    // A new button of the type and count appended at the row's next position, tapped
    // through the delegate.
    static void Add(std::vector<WeaponItem*>& buttons, RDItemTypeEnum type, int count, float size, float margin,
                    float leftOffset, WeaponItemDelegate* delegate);
    // After the row was built again: the button of the type that was selected (had) is
    // selected again and the held weapons take its count as their uses; without one the
    // hands empty. Returns the new selection.
    static WeaponItem* Reselect(const std::vector<WeaponItem*>& buttons, bool had, RDItemTypeEnum type,
                                Ragdoll* player);
    // Every button moved to row positions 0, 1, 2, ...
    static void Layout(const std::vector<WeaponItem*>& buttons, float size, float margin, float leftOffset);
    // Both hand boxes emptied; what they held is deleted.
    static void EmptyHands(Ragdoll* player);
    // A new item of the type with those uses put into a free hand (the pick-up ability is
    // switched on to find one and left off for both hands). False without a free hand, a
    // factory or an item of the type; held tells whether the weapon stays in the hand
    // (every item but the throwing ones, and the gun and the sniper rifle).
    static bool TakeItem(Ragdoll* player, RDItemTypeEnum type, int uses, bool& held);
    // The selected button's weapon into the hands: claws and gloves one per hand at once,
    // anything else only into empty hands of a player that is not attacking. Nothing
    // without a selection or with a count of 0; held as TakeItem says.
    static void Arm(Ragdoll* player, const WeaponItem* selected, bool& held);
    // Every button in row order, the selected one tinted green, with the camera reset.
    static void Draw(const std::vector<WeaponItem*>& buttons, const WeaponItem* selected, GameGraphic* graphic);
};
