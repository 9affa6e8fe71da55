#pragma once
#include "platform/Host.h"

// The application hooks: builds the render view and the game's scene at launch, and
// pauses audio and the frame loop while the application is away.
class AppDelegate : public platform::ApplicationDelegate {
public:
    void InitGLContextAttrs(platform::GLContextAttrs& attrs) override;
    bool ApplicationDidFinishLaunching() override;
    void ApplicationDidEnterBackground() override;
    void ApplicationWillEnterForeground() override;
};
