/*
 * Updates and draws a scene's layers in the order they were added.
 */
#include "platform/Layer.h"

namespace platform {

Scene::~Scene() {
    while (!children_.empty()) {
        Layer* last = children_.back();
        // Unlisted first, so a destructor that walks the children never meets a dying layer.
        children_.pop_back();
        delete last;
    }
}

void Scene::AddChild(Layer* layer) {
    if (layer) children_.push_back(layer);
}

void Scene::Update(float dt) {
    for (Layer* l : children_)
        if (l->IsUpdateScheduled()) l->Update(dt);
}

void Scene::Draw() {
    for (Layer* l : children_) l->Draw();
}

}  // namespace platform
