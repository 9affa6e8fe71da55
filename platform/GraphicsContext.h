#pragma once

namespace platform {

// Whether GL calls may be made now, and the life of the current GL context. GL objects
// remember the generation they were made in and free their names only while that
// context still lives, so an object that outlives its context never calls GL. Recording
// hosts never open a context: their objects carry made-up names. Main thread only.
class GraphicsContext {
public:
    static bool HasGL();
    static int Generation();
    // Called by the renderer that owns the GL context.
    static void ContextCreated();
    static void ContextDestroyed();
    // A fresh name for an object without GL (never 0).
    static unsigned NextFakeName();
};

}  // namespace platform
