#pragma once
#include <vector>

namespace platform {

// A node of the running scene with per-frame callbacks. The host calls Update (when
// scheduled) and then Draw once per frame, on the main thread.
class Layer {
public:
    virtual ~Layer() = default;
    // The engine layer's own set-up; subclasses run theirs after it.
    virtual bool InitLayer() { return true; }
    virtual void Update(float dt) {}
    virtual void Draw() {}

    void ScheduleUpdate() { updateScheduled_ = true; }
    bool IsUpdateScheduled() const { return updateScheduled_; }

private:
    bool updateScheduled_ = false;
};

// The one running scene. Owns its children and deletes them, last added first.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    void AddChild(Layer* layer);  // takes ownership; null is ignored
    const std::vector<Layer*>& Children() const { return children_; }

    void Update(float dt);
    void Draw();

private:
    std::vector<Layer*> children_;
};

}  // namespace platform
