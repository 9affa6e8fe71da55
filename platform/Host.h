#pragma once
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/FramePacer.h"
#include "platform/Layer.h"
#include "platform/ViewportFit.h"

struct SDL_Window;

namespace platform {

class Renderer;

// Window: a real, resizable SDL window with a GL ES 2.0 context.
// Headless: the same code path on SDL's offscreen driver (no display needed).
// Recording: no SDL video and no GL at all; for logic and exact drawing tests.
enum class Backend { Window, Headless, Recording };

struct HostConfig {
    Backend backend = Backend::Window;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    int maxFrames = 0;  // stop after this many frames; 0 runs until the window closes
    bool paced = true;  // 60 fps pacing; false runs frames back to back with dt = 1/60
    int dpi = 0;        // 0 asks the display (240 when it cannot tell)
    // With maxFrames: the last frame is drawn into an off-screen picture of the design
    // size, written to this PNG file and then shown. Empty: no capture.
    std::string screenshotPath;
};

// Surface attributes the game asks for before the render view exists.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

// The application hooks, called by the host on the main thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void InitGLContextAttrs(GLContextAttrs& attrs) {}
    virtual bool ApplicationDidFinishLaunching() = 0;
    virtual void ApplicationDidEnterBackground() = 0;
    virtual void ApplicationWillEnterForeground() = 0;
};

struct Size {
    float width = 0;
    float height = 0;
};

// The desktop host in place of the engine's application and director: owns the window
// and GL context, the running scene and the event dispatcher, and runs the frame loop.
// One host exists at a time (Current()); everything runs on the thread that made it.
class Host {
public:
    explicit Host(const HostConfig& config);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();  // Shutdown()

    static Host* Current();

    // Initialises SDL (not for Recording), asks the delegate for its surface attributes and
    // calls its launch hook. False with LastError() set when the platform cannot start
    // (no display, no GL) or the launch hook fails. The delegate must outlive the host.
    bool Launch(ApplicationDelegate* delegate);

    // The render view: the window (or offscreen surface) with its GL context. Recording
    // has a view without a window.
    bool HasRenderView() const { return viewCreated_; }
    bool CreateRenderView(const std::string& name);
    void SetProjection2D() {}
    void SetDepthTest(bool on) { depthTest_ = on; }
    void SetDesignResolution(float width, float height);
    Size GetVisibleSize() const { return design_; }
    int GetDPI() const;

    // Runs the scene; the host owns it and deletes it at shutdown.
    void RunWithScene(Scene* scene);
    Scene* RunningScene() const { return scene_.get(); }
    EventDispatcher& Dispatcher() { return dispatcher_; }

    void StartAnimation();
    void StopAnimation();
    bool IsAnimating() const { return animating_; }
    bool IsInBackground() const { return background_; }

    // The frame loop: until the window closes, maxFrames frames have run or a stop signal
    // came (StopSignal). A close (not a frame count) first sends the application to the
    // background. Returns the process exit status (128 + the signal after one).
    int Run();
    // One iteration: events, the tasks other threads posted (MainThread), then (while
    // animating) update, draw and present. dt < 0
    // measures the time since the previous frame (fixed 1/60 s when unpaced).
    void RunFrame(float dt = -1);
    int FramesRun() const { return frames_; }
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    void ToggleFullscreen();

    // The frame's command queue (Window and Headless: OpenGL ES 2.0; Recording: the
    // recording backend). Null before the render view exists (GL) or the launch.
    Renderer* GetRenderer() const { return renderer_.get(); }
    // The next rendered frame is also written to path as a PNG (see screenshotPath).
    void CaptureNextFrame(const std::string& path);
    // Long scripted runs that want a few pictures: every frame is still built, but only a
    // captured one is rendered; the others' commands are dropped.
    void SetRenderOnlyCaptures(bool on) { renderOnlyCaptures_ = on; }
    // The outcome of the last capture: false with CaptureError() when it was not written.
    bool CaptureWritten() const { return captureWritten_; }
    const std::string& CaptureError() const { return captureError_; }

    // Deletes the scene (the game's teardown), then the GL context and window. Idempotent.
    void Shutdown();

    const std::string& LastError() const { return error_; }
    const HostConfig& Config() const { return config_; }

private:
    void PumpEvents();
    void HandleWindowEvent(const void* sdlEvent);
    void EnterBackground();
    void EnterForeground();
    void UpdateViewport();
    void RenderFrame();
    bool RenderCapture(const std::string& path);

    HostConfig config_;
    ApplicationDelegate* delegate_ = nullptr;
    GLContextAttrs attrs_;
    EventDispatcher dispatcher_;
    std::unique_ptr<Renderer> renderer_;  // destroyed after the scene, before the context
    std::unique_ptr<Scene> scene_;
    FramePacer pacer_;
    Size design_;
    ViewportFit fit_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool sdlStarted_ = false;
    bool viewCreated_ = false;
    bool depthTest_ = false;
    bool animating_ = true;
    bool background_ = false;
    bool quit_ = false;
    bool zeroNextDelta_ = true;
    bool mouseDown_ = false;   // left button: finger 0
    bool secondDown_ = false;  // right button: finger 1
    int frames_ = 0;
    std::string error_;
    std::string capturePath_;
    bool captureWritten_ = false;
    bool renderOnlyCaptures_ = false;
    std::string captureError_;
};

}  // namespace platform
