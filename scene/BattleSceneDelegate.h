#pragma once

class GameGraphic;

// What the battle scene tells its owner (the main screen) and lets it draw. Every
// operation does nothing by default. Not deleted through this interface.
class BattleSceneDelegate {
public:
    // A map change has ended: the new map is built and the cross-fade is over.
    virtual void DidFinishChangeMap() {}
    // A new map has just been built (before its fade-out): fighters can be placed on it.
    virtual void DidLoadMap() {}
    // Drawn after the backdrop, before the map.
    virtual void PreDrawLayer(GameGraphic* graphic) {}
    // Drawn after the map: the fighters, items, ships and the mode's scene layer.
    virtual void SufDrawLayer(GameGraphic* graphic) {}

protected:
    ~BattleSceneDelegate() = default;
};
