/*
 * Stops objects at once but frees them later: a scheduled action that re-arms itself whenever it
 * finishes polls the list, and an object leaves it only after reporting that it is gone.
 */
#include "shell/SafeDelete.h"

#include "shell/GameActionManager.h"
#include "shell/SafeObject.h"

SafeDelete::SafeDelete() {
    manager = new GameActionManager();
    manager->runsWhilePaused = true;
    manager->Schedule(POLL_TICKS, this);
}

SafeDelete::~SafeDelete() {
    delete manager;
    manager = nullptr;
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i)
        if (objects[i]->IsGone()) delete objects[i];
    objects.clear();
}

void SafeDelete::Delete(SafeObject* object) {
    if (!object) return;
    object->Delete();
    objects.push_back(object);
}

void SafeDelete::DidFinishAction(int tag) {
    manager->Schedule(POLL_TICKS, this);
    Update();
}

void SafeDelete::Update() {
    // Runs backwards so that erasing entry i shifts only entries already looked at.
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i) {
        SafeObject* object = objects[i];
        if (!object->IsGone()) continue;
        objects.erase(objects.begin() + i);
        delete object;
    }
}
