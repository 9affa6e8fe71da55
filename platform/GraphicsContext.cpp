/*
 * Creation and destruction both raise the generation, so an object's remembered number stops
 * matching as soon as its context goes, even before another is made.
 */
#include "platform/GraphicsContext.h"

namespace platform {

namespace {
bool g_hasGL = false;
int g_generation = 0;
unsigned g_fakeName = 0;
}  // namespace

bool GraphicsContext::HasGL() { return g_hasGL; }
int GraphicsContext::Generation() { return g_generation; }

void GraphicsContext::ContextCreated() {
    ++g_generation;
    g_hasGL = true;
}

void GraphicsContext::ContextDestroyed() {
    g_hasGL = false;
    ++g_generation;
}

unsigned GraphicsContext::NextFakeName() { return ++g_fakeName; }

}  // namespace platform
