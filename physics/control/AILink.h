#pragma once
#include <box2d/b2_math.h>

// How a bot gets from one walk path onto another. The numbers are those of the map data
// files.
enum AILinkTypeEnum : int {
    AI_LINK_JUMP = 0,       // jump with the direction in params 0 and 1
    AI_LINK_JUMP_DOWN = 1,  // drop through the platform underfoot
    AI_LINK_WALK_OFF = 2,   // walk on past the edge; params 0 and 1: offset to the landing
};

// One way into a walk path from another one; kept in the list of the path it leads into.
// Fields in the order of a link line in the map data file. A new link has all fields 0.
struct AILink {
    int source = 0;               // index of the path the move starts from
    b2Vec2 point = b2Vec2(0, 0);  // where on the source path the move starts (hip height)
    float tolerance = 0;          // horizontal distance within which the point is reached
    int kind = AI_LINK_JUMP;      // an AILinkTypeEnum
    float params[5] = {0, 0, 0, 0, 0};
};
