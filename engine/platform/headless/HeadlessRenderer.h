#pragma once

#include <memory>

#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

// SDL's software renderer drawing into an off-screen surface of `width` x `height` pixels: no
// window, no display, no video driver. Null, with a log line, when SDL cannot make one.
std::unique_ptr<SdlRenderer> createHeadlessRenderer(int width, int height);

}  // namespace engine
