/*
 * Numbers items as they are built and unlinks a departing owner.
 */
#include "physics/ragdoll/RDItem.h"

int RDItem_ID = 0;

RDItem::RDItem() : id(RDItem_ID++) {}

void RDItem::GoodbyeRagdoll(Ragdoll* ragdoll) {
    if (owner == ragdoll) owner = nullptr;
}
