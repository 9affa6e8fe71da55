/*
 * Runs the game from start to exit: it opens a window or an offscreen surface, turns input into
 * touches and keys, and drives a scene frame by frame. Launch starts SDL when needed and hands
 * over to the delegate, CreateRenderView makes the window, context and renderer, and Run repeats
 * RunFrame until quit_ is set. An animated frame goes from events and handed-over callbacks to
 * Update, Draw and RenderFrame. The fit_ from UpdateViewport serves both ways, placing the picture
 * on output and mapping touches back to design coordinates.
 */
#include "platform/Host.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>

#include "platform/GLBackend.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/MainThread.h"
#include "platform/RecordingBackend.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/StopSignal.h"

namespace platform {

namespace {

Host* g_current = nullptr;

// Mesa's drivers are unloaded at exit, which hides their allocations from the leak
// checker and makes it report them as leaks; keeping them loaded gives a clean report.
void PinGraphicsDrivers() {
#if defined(TAMVIK_SANITIZE)
    const char* libs[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    for (const char* l : libs) dlopen(l, RTLD_NOW | RTLD_NODELETE);
#endif
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

Host::Host(const HostConfig& config) : config_(config) {
    design_.width = static_cast<float>(config.width);
    design_.height = static_cast<float>(config.height);
    fit_ = ViewportFit::NoBorder(design_.width, design_.height, design_.width, design_.height);
}

Host::~Host() { Shutdown(); }

Host* Host::Current() { return g_current; }

// The recording backend gets its renderer here, as it needs no context; the others get theirs in
// CreateRenderView, once SDL runs. On failure error_ holds the reason, and what was already
// started stays up until Shutdown.
bool Host::Launch(ApplicationDelegate* delegate) {
    g_current = this;
    delegate_ = delegate;
    MainThread::MarkMainThread();
    if (config_.backend == Backend::Recording) {
        renderer_ = std::make_unique<Renderer>(std::make_unique<RecordingBackend>());
        Renderer::MakeCurrent(renderer_.get());
    } else {
        PinGraphicsDrivers();
        if (config_.backend == Backend::Headless) {
            // Override priority beats an SDL_VIDEODRIVER in the environment, so a headless run
            // does not end up on the desktop.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            // Silent unless the environment names a driver; spares the sound-card probe's noise.
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        } else {
            const char* drv = std::getenv("SDL_VIDEODRIVER");
            if ((!drv || !*drv) && !HasDisplay()) {
                error_ = "no display to open a window on (DISPLAY is not set); use --headless to run without one";
                return false;
            }
        }
        // Keeps SDL from handling SIGINT and SIGTERM itself, so that they are left to StopSignal.
        if (StopSignal::Installed()) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Without these two hints, one tap or click could arrive twice, as a finger and as a mouse
        // button.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        sdlStarted_ = true;
    }
    if (delegate_) {
        // The attributes have to be filled in before the launch callback, since CreateRenderView
        // reads them if it is called from there.
        delegate_->InitGLContextAttrs(attrs_);
        if (!delegate_->ApplicationDidFinishLaunching()) {
            if (error_.empty()) error_ = "the game failed to start";
            return false;
        }
    }
    return true;
}

bool Host::CreateRenderView(const std::string& name) {
    if (viewCreated_) return true;
    if (config_.backend == Backend::Recording) {
        viewCreated_ = true;
        return true;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);  // the default minor makes GLX fail
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs_.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs_.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs_.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs_.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs_.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs_.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs_.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs_.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config_.backend == Backend::Window) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                               config_.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        error_ = std::string("cannot create an OpenGL ES 2.0 context: ") + SDL_GetError();
        // With window_ null and viewCreated_ still false, a later call starts again from the
        // beginning.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_SetSwapInterval(0);  // the loop paces itself
    // The GLBackend constructor makes GL objects at once, so the context, made current by
    // SDL_GL_CreateContext, must exist by now.
    renderer_ = std::make_unique<Renderer>(std::make_unique<GLBackend>());
    Renderer::MakeCurrent(renderer_.get());
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Until SetDesignResolution says otherwise, one design unit is one drawable pixel: a window of
    // 800 x 600 points on a display scaled by 2 gives 1600 x 1200.
    if (w > 0 && h > 0) {
        design_.width = static_cast<float>(w);
        design_.height = static_cast<float>(h);
    }
    viewCreated_ = true;
    UpdateViewport();
    return true;
}

void Host::SetDesignResolution(float width, float height) {
    if (width > 0 && height > 0) {
        design_.width = width;
        design_.height = height;
    }
    UpdateViewport();
}

int Host::GetDPI() const {
    if (config_.dpi > 0) return config_.dpi;
    if (window_) {
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(window_);
        // A value below 1 would truncate to 0, so it falls through to 240; 96.6 becomes 96.
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi >= 1) {
            return static_cast<int>(ddpi);
        }
    }
    return 240;
}

void Host::RunWithScene(Scene* scene) { scene_.reset(scene); }

void Host::StartAnimation() {
    // A repeated start changes nothing, so it cannot zero the delta of a running game. A real one
    // does, and resets the pacer, so that the time spent stopped is neither played nor caught up.
    if (animating_) return;
    animating_ = true;
    zeroNextDelta_ = true;
    pacer_.Reset();
}

void Host::StopAnimation() { animating_ = false; }

void Host::UpdateViewport() {
    float ww = design_.width, wh = design_.height;
    if (window_) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w > 0 && h > 0) {
            ww = static_cast<float>(w);
            wh = static_cast<float>(h);
        }
    }
    fit_ = ViewportFit::NoBorder(design_.width, design_.height, ww, wh);
}

void Host::ToggleFullscreen() {
    if (!window_ || config_.backend != Backend::Window) return;
    // The desktop fullscreen flag is made of more than one bit, so the whole mask is compared.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateViewport();
}

void Host::EnterBackground() {
    // Minimizing can bring both a minimize and a focus-loss event; the flag lets the delegate hear
    // of it once.
    if (background_) return;
    background_ = true;
    if (delegate_) delegate_->ApplicationDidEnterBackground();
}

void Host::EnterForeground() {
    if (!background_) return;
    background_ = false;
    if (delegate_) delegate_->ApplicationWillEnterForeground();
}

void Host::HandleWindowEvent(const void* ev) {
    const SDL_WindowEvent& we = static_cast<const SDL_Event*>(ev)->window;
    switch (we.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            EnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) EnterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateViewport();
            break;
        default:
            break;
    }
}

void Host::PumpEvents() {
    if (!sdlStarted_) return;
    int drawW = 1, drawH = 1, winW = 1, winH = 1;
    if (window_) {
        SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
        SDL_GetWindowSize(window_, &winW, &winH);
        if (winW <= 0) winW = 1;
        if (winH <= 0) winH = 1;
    }
    // SDL gives mouse positions in window points, but the fit works in drawable pixels: with 1600
    // pixels over 800 points the factor is 2, and x = 100 becomes 200. The minimum of 1 for winW
    // avoids dividing by zero.
    float pixelsPerPoint = static_cast<float>(drawW) / static_cast<float>(winW);
    auto toTouch = [&](int id, float px, float py) {  // px, py in drawable pixels, top-left
        Touch t;
        t.id = id;
        fit_.WindowToDesign(px, py, static_cast<float>(drawH), t.x, t.y);
        return TouchList{t};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(&e);
                break;
            // The left button is the first finger, the right button a second one (for two-finger
            // controls). While both are held, moving the mouse moves the first finger only.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool left = e.button.button == SDL_BUTTON_LEFT;
                if (!left && e.button.button != SDL_BUTTON_RIGHT) break;
                bool& held = left ? mouseDown_ : secondDown_;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // Drops a second press, and a release without a press, so that the touches of a
                // button begin and end in turn.
                if (held == down) break;
                held = down;
                TouchList t = toTouch(left ? 0 : 1, e.button.x * pixelsPerPoint, e.button.y * pixelsPerPoint);
                if (down)
                    dispatcher_.DispatchTouchesBegan(t);
                else
                    dispatcher_.DispatchTouchesEnded(t);
                break;
            }
            case SDL_MOUSEMOTION:
                if ((mouseDown_ || secondDown_) && e.motion.which != SDL_TOUCH_MOUSEID) {
                    dispatcher_.DispatchTouchesMoved(
                        toTouch(mouseDown_ ? 0 : 1, e.motion.x * pixelsPerPoint, e.motion.y * pixelsPerPoint));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // Finger positions come as fractions of the window, so 0.5 across 1600 pixels is
                // 800.
                TouchList t = toTouch(static_cast<int>(e.tfinger.fingerId), e.tfinger.x * static_cast<float>(drawW),
                                      e.tfinger.y * static_cast<float>(drawH));
                if (e.type == SDL_FINGERDOWN)
                    dispatcher_.DispatchTouchesBegan(t);
                else if (e.type == SDL_FINGERMOTION)
                    dispatcher_.DispatchTouchesMoved(t);
                else
                    dispatcher_.DispatchTouchesEnded(t);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int code = KeyCodeFromScancode(e.key.keysym.scancode);
                if (code == KEY_CODE_NONE) break;
                // F11 belongs to the host: neither its press nor its release reaches the game, and
                // key repeat does not toggle again.
                if (code == KEY_CODE_F11) {
                    if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
                    break;
                }
                if (e.type == SDL_KEYDOWN) {
                    if (!e.key.repeat) dispatcher_.DispatchKeyPressed(code);
                } else {
                    dispatcher_.DispatchKeyReleased(code);
                }
                break;
            }
            default:
                break;
        }
    }
}

// A negative dt asks for the delta to be worked out here: measured when paced, otherwise a fixed
// 1/60 s, which ties an unpaced run to its frame count and not to the clock. Any other dt is used
// as given, even on the first frame. Events and callbacks come before the animation check, so a
// stopped host can still be started again or told to quit.
void Host::RunFrame(float dt) {
    PumpEvents();
    if (StopSignal::Received()) quit_ = true;
    // What other threads handed over since the last frame, before the game's frame; also
    // in the background, where the game holds such callbacks back itself.
    MainThread::RunPending();
    if (!animating_ || quit_) return;
    if (dt < 0) {
        dt = config_.paced ? pacer_.Tick() : 1.0f / 60.0f;
        if (zeroNextDelta_) dt = 0;  // the first frame, and the first after a pause
    }
    if (zeroNextDelta_) {
        zeroNextDelta_ = false;
        // Starts the measurement here even if the caller supplied dt, so the next measured delta
        // does not include the pause.
        pacer_.Tick();
    }
    if (scene_) scene_->Update(dt);
    if (scene_) scene_->Draw();
    // frames_ counts finished frames, so with maxFrames 60 the last frame begins at 59 and is the
    // one captured.
    if (!config_.screenshotPath.empty() && config_.maxFrames > 0 && frames_ + 1 == config_.maxFrames)
        capturePath_ = config_.screenshotPath;
    RenderFrame();
    if (window_) SDL_GL_SwapWindow(window_);
    // The offscreen surface's swap waits for nothing, so the driver would queue frame after
    // frame (a full-screen frame left half a megabyte behind); one frame in flight at most.
    if (config_.backend == Backend::Headless && renderer_) renderer_->WaitUntilDrawn();
    ++frames_;
    if (config_.maxFrames > 0 && frames_ >= config_.maxFrames) quit_ = true;
}

void Host::CaptureNextFrame(const std::string& path) { capturePath_ = path; }

void Host::RenderFrame() {
    if (!renderer_) return;
    if (!capturePath_.empty()) {
        std::string path;
        // Emptying capturePath_ first makes a request good for one try: a failed capture is not
        // repeated on the next frame.
        path.swap(capturePath_);
        captureWritten_ = RenderCapture(path);
        return;
    }
    if (renderOnlyCaptures_) {
        renderer_->Discard();
        return;
    }
    ScreenView view;
    view.viewportX = static_cast<int>(fit_.offsetX);
    view.viewportY = static_cast<int>(fit_.offsetY);
    view.viewportWidth = static_cast<int>(std::lround(design_.width * fit_.scale));
    view.viewportHeight = static_cast<int>(std::lround(design_.height * fit_.scale));
    view.designWidth = design_.width;
    view.designHeight = design_.height;
    view.depthTest = depthTest_;
    renderer_->Render(view);
}

bool Host::RenderCapture(const std::string& path) {
    const int w = static_cast<int>(std::lround(design_.width));
    const int h = static_cast<int>(std::lround(design_.height));
    // The target has the design size, so the screenshot does not depend on the size of the window.
    std::shared_ptr<RenderTarget> shot = RenderTarget::Create(w, h);
    ScreenView view;
    view.viewportWidth = w;
    view.viewportHeight = h;
    view.designWidth = design_.width;
    view.designHeight = design_.height;
    view.depthTest = depthTest_;
    view.target = shot.get();
    renderer_->Render(view);
    std::vector<std::uint8_t> pixels;
    if (!shot || !shot->ReadPixels(pixels)) {
        captureError_ = "this backend keeps no pixels to capture";
        return false;
    }
    UnpremultiplyRGBA(pixels.data(), pixels.size() / 4);
    if (!Image::WritePNG(path, w, h, pixels.data(), true)) {
        captureError_ = "cannot write the screenshot " + path;
        return false;
    }
    // Show the captured frame in the window as well.
    DrawCommand blit;
    // Only a raw pointer goes into the command, so shot must live until the nested RenderFrame
    // below has finished.
    blit.texture = shot->GetTexture().get();
    blit.vertexCount = 4;
    const float x[4] = {0, 0, design_.width, design_.width};
    const float y[4] = {0, design_.height, 0, design_.height};
    for (int i = 0; i < 4; ++i) {
        blit.vertices[i * 3] = x[i];
        blit.vertices[i * 3 + 1] = y[i];
        blit.texCoords[i * 2] = x[i] > 0 ? 1.0f : 0.0f;
        blit.texCoords[i * 2 + 1] = y[i] > 0 ? 1.0f : 0.0f;  // the picture's rows are bottom-up
        for (int c = 0; c < 4; ++c) blit.colors[i * 4 + c] = 1;
    }
    renderer_->Draw(blit);
    // With the path empty, the nested call takes the ordinary route and draws the blit, or
    // discards it when only captures are rendered, instead of capturing again.
    capturePath_.clear();
    RenderFrame();
    captureError_.clear();
    return true;
}

int Host::Run() {
    while (!quit_) {
        RunFrame();
        if (quit_) break;
        if (!animating_) {
            // The null event leaves what arrives in the queue for PumpEvents. The limit of 50 ms
            // keeps the loop turning about 20 times a second, so a stop signal or a callback from
            // another thread is noticed while the game is stopped.
            if (sdlStarted_) SDL_WaitEventTimeout(nullptr, 50);
        } else if (config_.paced) {
            pacer_.Wait();
        }
    }
    // Closing for good: the application goes to the background first, as a phone's
    // system sends it there before it ends it, so that it saves what it holds. A scripted
    // frame count is not a close.
    if (!(config_.maxFrames > 0 && frames_ >= config_.maxFrames)) EnterBackground();
    return StopSignal::ExitStatus();
}

// The order follows what depends on what: the scene goes while the renderer still exists, the
// renderer while the context can still free GL names, then the context, the window and SDL itself.
// Handles are nulled on the way, so the destructor does not release them twice after an explicit
// Shutdown.
void Host::Shutdown() {
    scene_.reset();
    MainThread::Clear();  // nothing of this game reaches the next one
    // Renderer::Current must not keep pointing to the renderer about to be deleted; another host's
    // renderer is left in place.
    if (renderer_ && Renderer::Current() == renderer_.get()) Renderer::MakeCurrent(nullptr);
    renderer_.reset();
    if (glContext_) {
        SDL_GL_DeleteContext(glContext_);
        glContext_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
    viewCreated_ = false;
    if (g_current == this) g_current = nullptr;
}

}  // namespace platform
