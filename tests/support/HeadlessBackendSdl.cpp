/*
 * Makes the harness's renderer on SDL by passing the pixel size to SdlRenderBackend's headless
 * factory.
 */
#include "tests/support/HeadlessBackend.h"

#include "engine/render_sdl/SdlRenderBackend.h"

namespace enginetest {

std::unique_ptr<engine::RenderBackend> makeHeadlessBackend(int pixelsWide, int pixelsHigh) {
    return engine::SdlRenderBackend::createHeadless(pixelsWide, pixelsHigh);
}

}  // namespace enginetest
