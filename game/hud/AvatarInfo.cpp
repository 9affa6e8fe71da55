/*
 * Draws a fighter's face with its health as a whole number beneath. The face comes from the living
 * fighter's skin until Gone takes that skin over; from then on the kept one is used and the health
 * reads 0.
 */
#include "game/hud/AvatarInfo.h"

#include <cmath>
#include <cstdio>

#include "physics/ragdoll/RDBone.h"
#include "physics/ragdoll/RDSkin.h"
#include "physics/ragdoll/Ragdoll.h"
#include "shell/GameGraphic.h"

AvatarInfo::AvatarInfo(Ragdoll* r, b2Vec2 p, float s) : ragdoll(r), size(s), position(p) {}

AvatarInfo::~AvatarInfo() { delete keptSkin; }

void AvatarInfo::Gone() {
    if (!ragdoll) return;
    // The skin has to be taken while the fighter is still known; after the next line there is no
    // way to reach it.
    if (!keptSkin) keptSkin = ragdoll->ReleaseSkin();
    ragdoll = nullptr;
}

void AvatarInfo::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    RDSkin* skin = keptSkin ? keptSkin : (ragdoll ? ragdoll->GetSkin() : nullptr);
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, opacity);
    if (skin) skin->DrawAvartar(graphic, size, position, false);

    float health = ragdoll && ragdoll->GetBone() ? ragdoll->GetBone()->GetHealth() : 0;
    // NaN is sorted out first because fmin would return the other operand and show 1000000000. The
    // fraction is cut off: 57.9 shows 57, and 0.6 becomes 0 and shows the dashes.
    health = std::isnan(health) ? 0 : std::fmax(0.0f, std::fmin(health, 1e9f));  // within an int
    const int whole = static_cast<int>(health);
    if (whole < 1)
        std::snprintf(healthText, sizeof healthText, "---");
    else
        std::snprintf(healthText, sizeof healthText, "%d", whole);
    graphic->SetColor(numberColor.r, numberColor.g, numberColor.b, numberColor.a * opacity);
    graphic->SetFont("Chalkduster.ttf", 2.4f);
    graphic->DrawString(healthText, position + b2Vec2(0, -0.55f * size), 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_TOP);
    graphic->RestoreColor();
}
