/*
 * Stores the shared battle objects as plain pointers; a mode's InitProcess relies on them, so this
 * call comes first.
 */
#include "game/GameProcess.h"

void GameProcess::PassingGlobalGameVariables(PhysicWorld* world, BattleScene* scene, RagdollWorld* ragdolls,
                                             Ragdoll* playerRagdoll, ShipController* ships) {
    physicWorld = world;
    battleScene = scene;
    ragdollWorld = ragdolls;
    player = playerRagdoll;
    shipController = ships;
}
