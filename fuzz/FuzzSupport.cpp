/*
 * Prepares what a fuzz target needs to load assets without a window: a temporary folder as the
 * search path, a headless renderer and a ready texture for "sheet.png". Targets then write each
 * input into that folder and load it by name. If the folder or renderer cannot be made, the
 * process aborts.
 */
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"

namespace fuzzing {

void silenceLog() {
    engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
}

AssetScratch::AssetScratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "aerolance-fuzz-XXXXXX").string();
    // `mkdtemp` replaces the six X's in place, so `pattern` holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        abort();
    }
    folder_ = pattern;
    backend_ = engine::SdlRenderBackend::createHeadless(64, 64);
    if (backend_ == nullptr) {
        abort();
    }
    engine::TextureCache& textures = engine::TextureCache::instance();
    textures.setBackend(backend_.get());
    engine::FileUtils::instance().setSearchPaths({folder_});
    // The image's bytes are never read: the cache already holds its texture under its path.
    write("sheet.png", "not read");
    const std::vector<unsigned char> pixels(64 * 64 * 4, 0xff);
    engine::Texture* sheet = textures.createTexture(64, 64, pixels.data(), 64 * 4);
    // The key is the resolved path, so the search path and the file must exist first.
    textures.addTexture(engine::FileUtils::instance().fullPathForFilename("sheet.png"), sheet);
}

std::string AssetScratch::write(const std::string& name, const std::uint8_t* data,
                                std::size_t size) const {
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // name is returned. Truncating keeps a longer earlier input from leaving its tail.
    std::ofstream(std::filesystem::path(folder_) / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return name;
}

void AssetScratch::write(const std::string& name, const std::string& text) const {
    write(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace fuzzing
