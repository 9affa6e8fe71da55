#pragma once

class GameGraphic;

// What a scenery map hears while its layers are drawn: before and after each layer, with
// the camera already moved for that layer's parallax. Both do nothing by default.
class SceneryMapDelegate {
public:
    virtual void PreDrawLayer(GameGraphic* graphic, int layerIndex) {}
    virtual void PostDrawLayer(GameGraphic* graphic, int layerIndex) {}

protected:
    ~SceneryMapDelegate() = default;
};
