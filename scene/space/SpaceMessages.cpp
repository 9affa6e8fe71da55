/*
 * Fades texts in the sky in and out and frees them when they are done. A text's tween raises its
 * alpha from construction on; Fade stops that tween and hands the alpha to Update, so the two do
 * not work against each other. Draw measures the text's height, which GetTop and the list's
 * removal test then use.
 */
#include "scene/space/SpaceMessages.h"

#include "shell/GameActionManager.h"
#include "shell/GameGraphic.h"

SpaceMessageText::SpaceMessageText(const char* t, float s, GameColor colour, const b2Vec2& p)
    : size(s), position(p), text(t ? t : ""), actionManager(new GameActionManager()), color(colour) {
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = 0;
    def.to = colour.a;
    def.duration = kFadeInTicks;
    color.a = 0;
    fadeInTag = actionManager->AddAction(color.a, def, this);
}

SpaceMessageText::~SpaceMessageText() { delete actionManager; }

void SpaceMessageText::DidFinishAction(int tag) {
    if (tag == fadeInTag) fadeInTag = 0;
}

void SpaceMessageText::Fade() {
    fadeSpeed = kFadeOutStep;
    // A tween still running would keep writing the alpha during the fade-out. One that has ended
    // has its tag zeroed by DidFinishAction, so nothing is removed then.
    if (fadeInTag) {
        actionManager->RemoveActionWithTag(fadeInTag);
        fadeInTag = 0;
    }
}

float SpaceMessageText::GetTop() { return position.y + height / 2; }
float SpaceMessageText::GetBottom() { return position.y - height / 2; }

void SpaceMessageText::Update() {
    if (!active || !(fadeSpeed > 0)) return;
    // The text goes inactive one update after its alpha has run out: faded at alpha 0 it ends at
    // the next update, at 0.5 after about 25 steps more.
    if (color.a > 0)
        color.a -= fadeSpeed;
    else
        active = false;
}

void SpaceMessageText::Draw(GameGraphic* graphic) {
    if (!active) return;
    graphic->BackupColor();
    graphic->SetFont("Chalkduster.ttf", size);
    graphic->SetColor(color.r, color.g, color.b, color.a * 0.2f);
    graphic->DrawString(text.c_str(), position, 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER, true, false, true);
    height = graphic->GetLatestTextHeight();
    graphic->RestoreColor();
}

SpaceMessages::~SpaceMessages() {
    for (SpaceMessage* m : messages) delete m;
}

void SpaceMessages::ShowMessage(const char* text, float size, GameColor colour, const b2Vec2& position) {
    messages.push_back(new SpaceMessageText(text, size, colour, position));
}

void SpaceMessages::Clear() {
    for (int i = static_cast<int>(messages.size()) - 1; i >= 0; --i) messages[static_cast<std::size_t>(i)]->Fade();
}

void SpaceMessages::Update(float limit) {
    // Runs backwards because erasing entry i shifts only the later ones, which have had their
    // turn.
    for (int i = static_cast<int>(messages.size()) - 1; i >= 0; --i) {
        SpaceMessage* m = messages[static_cast<std::size_t>(i)];
        m->Update();
        if (!m->IsActive() || m->GetTop() < limit) {
            delete m;
            messages.erase(messages.begin() + i);
        }
    }
}

void SpaceMessages::Draw(GameGraphic* graphic) {
    for (SpaceMessage* m : messages) m->Draw(graphic);
}
