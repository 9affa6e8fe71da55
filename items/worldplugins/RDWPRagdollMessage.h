#pragma once
#include <vector>

#include "physics/ragdoll/RDWorldPlugin.h"

class MessageItem;

// Speech bubbles: lets a fighter say a short line that floats over its head for a while
// and fades out. Each fighter has at most one bubble; a new message for a fighter still
// speaking replaces the text and restarts the time. The single-player modes install it for
// their players' remarks.
//
// Ownership: the plugin owns its bubbles; the ragdoll world owns the plugin once added. A
// fighter's bubble is deleted when the fighter leaves, a finished bubble at the next
// update. Main thread only.
class RDWPRagdollMessage : public RDWorldPlugin {
public:
    RDWPRagdollMessage() = default;
    ~RDWPRagdollMessage() override;

    // The fighter's bubble shows the text (any length) for that many ticks, or a new one
    // is made for it. A null fighter is refused.
    void ShowRagdollMessage(Ragdoll* ragdoll, const char* text, float ticks);

    void GoodbyeRagdoll(Ragdoll* ragdoll) override;
    // Deletes every bubble that has finished.
    void Update(GameContext* context) override;
    // Every showing bubble; the drawing colour is kept.
    void Draw(GameGraphic* graphic) override;

    std::vector<MessageItem*> bubbles;  // owned; at most one per fighter
};
