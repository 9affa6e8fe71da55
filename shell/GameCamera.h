#pragma once
#include <vector>

#include <box2d/b2_math.h>

class GameInput;

// One saved camera state.
struct StructCameraData {
    float zoom;
    b2Vec2 centre;
    int viewWidth;
    int viewHeight;
    float worldScale;
};

// Maps world units to view pixels and the fingers' screen positions back to world units.
// screen = world x scale - offset, scale = zoom x 10 x worldScale. Owners of the view
// write zoom and position directly and call UpdateCamera. Main thread only.
class GameCamera {
public:
    void InitGameCamera(int viewWidth, int viewHeight, GameInput* input);
    void UpdateCamera();
    void UpdateCoordinatesInput();
    b2Vec2 ConvertScreenToWorld(b2Vec2 p) const;
    b2Vec2 ConvertWorldToScreen(b2Vec2 p) const;
    void ResetCamera();
    void BackupCamera();
    void RestoreCamera();
    void ApplyCurrentStateToRoot();
    void ChangeCameraView(int viewWidth, int viewHeight, float worldScale);

    float zoom = 1;
    b2Vec2 position = b2Vec2(0, 0);
    float viewWorldWidth = 0;
    float viewWorldHeight = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    float scale = 1;
    b2Vec2 offset = b2Vec2(0, 0);
    float worldScale = 1;
    GameInput* input = nullptr;
    std::vector<StructCameraData> stack;
};
