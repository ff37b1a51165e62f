#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render_sdl/SdlRenderBackend.h"

namespace fuzzing {

// The log says what every malformed input does wrong; at thousands of runs a second it would
// be all the fuzzer does.
void silenceLog();

// A headless renderer behind the texture cache and a scratch folder as the only search path,
// holding "sheet.png" (a 64 × 64 texture) for the sheets an input names. Set up once.
class AssetScratch {
public:
    AssetScratch();
    // Writes the input as a file of the folder and returns the name to load it by.
    std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    void write(const std::string& name, const std::string& text) const;

private:
    std::string folder_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
};

}  // namespace fuzzing
