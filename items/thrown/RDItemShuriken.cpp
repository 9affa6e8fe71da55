/*
 * Lays a ball of radius 1 in the world with a slow random spin, up to 1 radian a second either
 * way; without a world it gets no body.
 */
#include "items/thrown/RDItemShuriken.h"

#include "physics/core/CorePhysicUtility.h"
#include "physics/core/PhysicWorld.h"
#include "shell/GameContext.h"
#include "shell/GameUtility.h"

RDItemShuriken::RDItemShuriken(PhysicWorld* physicWorld, b2Vec2 position)
    : RDItemThrownWeapon(physicWorld, RD_ITEM_SHURIKEN, "game_images/rdworld/shuriken", 3.5f, "slash") {
    if (!world) return;
    LieInWorld(CorePhysicUtility::CreateCircleBody(world->world, 1, position, 0, 0));
    if (body) B2Compat::SetAngularVelocity(body, GameUtility::RandomFloat(-1, 1));
}
