#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class DecodeWorker;
class RenderBackend;

// Images by name. A texture removed from the cache lives on while a sprite still shows it.
class TextureCache {
public:
    static TextureCache& instance();

    // The backend that makes textures; set by the director before anything loads.
    void setBackend(RenderBackend* backend) { backend_ = backend; }

    // Loads a PNG or JPEG once (resolved through FileUtils) and keeps it under its full path.
    // Null with one log line when the file is missing or unreadable. A prefetched image is only
    // uploaded (after waiting for its decoding if it is still under way).
    Texture* addImage(const std::string& name);
    // Reads an image that an addImage will soon ask for and decodes it on a worker thread, so
    // that the frame which needs it only uploads it. Read even when the image is cached now,
    // as it may be freed before it is asked for; dropPrefetched forgets what was not taken.
    void prefetchImage(const std::string& name);
    void dropPrefetched();
    // Images that addImage had to decode itself: none where everything was prefetched.
    [[nodiscard]] std::uint64_t imagesDecodedOnCall() const { return decodedOnCall_; }
    // Keeps an already made texture under `key` (labels, generated images).
    void addTexture(const std::string& key, Texture* texture);
    [[nodiscard]] Texture* textureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    [[nodiscard]] std::size_t size() const { return textures_.size(); }
    // What the cached textures hold, at four bytes a texel.
    [[nodiscard]] std::size_t bytes() const;

    // Makes a texture from RGBA pixels through the backend, handed to the autorelease pool and
    // not cached. Null (with a log line) without a backend.
    Texture* createTexture(int width, int height, const unsigned char* rgba, int pitchBytes);

private:
    TextureCache();
    ~TextureCache();
    [[nodiscard]] std::string keyFor(const std::string& name) const;

    RenderBackend* backend_ = nullptr;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unique_ptr<DecodeWorker> worker_;
    std::uint64_t decodedOnCall_ = 0;
};

}  // namespace engine
