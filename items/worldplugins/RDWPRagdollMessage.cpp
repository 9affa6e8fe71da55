/*
 * Keeps a list of bubbles looked up by fighter, so a repeated message reuses the bubble already
 * there instead of stacking a second one. Update does not age the bubbles; it deletes those whose
 * showing flag is false. A departing fighter's bubble goes at once, because it holds a pointer to
 * that fighter.
 */
#include "items/worldplugins/RDWPRagdollMessage.h"

#include "items/worldplugins/MessageItem.h"
#include "shell/GameGraphic.h"

RDWPRagdollMessage::~RDWPRagdollMessage() {
    for (MessageItem* bubble : bubbles) delete bubble;
}

void RDWPRagdollMessage::ShowRagdollMessage(Ragdoll* ragdoll, const char* text, float ticks) {
    if (!ragdoll) return;
    for (MessageItem* bubble : bubbles) {
        if (bubble->ragdoll != ragdoll) continue;
        bubble->UpdateMessage(text, ticks);
        return;
    }
    bubbles.push_back(new MessageItem(ragdoll, text, ticks));
}

void RDWPRagdollMessage::GoodbyeRagdoll(Ragdoll* ragdoll) {
    for (size_t i = bubbles.size(); i-- > 0;) {
        if (bubbles[i]->ragdoll != ragdoll) continue;
        delete bubbles[i];
        bubbles.erase(bubbles.begin() + static_cast<long>(i));
        return;
    }
}

void RDWPRagdollMessage::Update(GameContext*) {
    for (size_t i = bubbles.size(); i-- > 0;) {
        if (bubbles[i]->showing) continue;
        delete bubbles[i];
        bubbles.erase(bubbles.begin() + static_cast<long>(i));
    }
}

void RDWPRagdollMessage::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    graphic->BackupColor();
    // A finished bubble may still be listed until the next Update deletes it, hence the test.
    for (MessageItem* bubble : bubbles)
        if (bubble->showing) bubble->Draw(graphic);
    graphic->RestoreColor();
}
