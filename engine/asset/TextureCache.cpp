/*
 * Loads images into textures and keeps them by full path or by a key the caller chose. addImage
 * looks in the cache first, then asks the decode worker for prefetched pixels, and reads and
 * decodes the file itself if there are none; the upload happens on the calling thread either way.
 * prefetchImage hands the worker the file's bytes under the same full path, which is how the two
 * calls meet. The backend must be set before anything can be uploaded.
 */
#include "engine/asset/TextureCache.h"

#include "engine/asset/FileUtils.h"
#include "engine/asset/ImageDecoder.h"
#include "engine/asset/private/DecodeWorker.h"
#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() : worker_(std::make_unique<DecodeWorker>(threadsAvailable())) {
}

// Defined here because the header just declares DecodeWorker, and destroying the unique_ptr needs
// the complete type.
TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(const std::string& name) {
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        log(LogLevel::Error, "TextureCache", "missing image %s", name.c_str());
        return nullptr;
    }
    if (Texture* cached = textureForKey(path)) {
        return cached;
    }
    // Checked before the worker is asked, so a call without a renderer does not use up a
    // prefetched image.
    if (backend_ == nullptr) {
        log(LogLevel::Error, "TextureCache", "no renderer to load %s", name.c_str());
        return nullptr;
    }
    // Taking removes the request. After a failed decode nothing is stored, so the next addImage
    // starts from the file again.
    std::optional<DecodeWorker::Decoded> decoded = worker_->take(path);
    if (!decoded) {
        const std::optional<std::string> bytes = FileUtils::instance().readFile(path);
        if (!bytes) {
            return nullptr;  // FileUtils has said why.
        }
        decoded = DecodeWorker::Decoded{};
        decoded->image = decodeImage(*bytes, decoded->error);
        ++decodedOnCall_;
    }
    const std::optional<RgbaImage>& image = decoded->image;
    if (!image) {
        log(LogLevel::Error, "TextureCache", "cannot decode %s: %s", path.c_str(),
            decoded->error.c_str());
        return nullptr;
    }
    // The rows are tightly packed RGBA, so an image 100 pixels wide has a pitch of 400 bytes.
    Texture* texture = backend_->createTexture(image->width, image->height, image->pixels.data(),
                                               image->width * 4);
    if (texture == nullptr) {
        log(LogLevel::Error, "TextureCache", "cannot make a texture of %s", path.c_str());
        return nullptr;
    }
    texture->setDensity(FileUtils::instance().densityOfPath(path));
    if (const int density = FileUtils::instance().density();
        texture->density() != static_cast<float>(density)) {
        log(LogLevel::Warning, "TextureCache", "no %dx image of %s: the 1x one is enlarged",
            density, name.c_str());
    }
    textures_[path] = texture;
    // createTexture hands over one reference and the map has just added another. Releasing before
    // the map holds the texture would free it.
    texture->release();  // The cache's reference is the only one.
    return texture;
}

void TextureCache::prefetchImage(const std::string& name) {
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        return;  // addImage will say it is missing.
    }
    if (std::optional<std::string> bytes = FileUtils::instance().readFile(path)) {
        worker_->request(path, std::move(*bytes));
    }
}

void TextureCache::dropPrefetched() {
    worker_->clear();
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (texture != nullptr) {
        textures_[key] = texture;
    }
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    const auto it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(keyFor(name));
}

std::size_t TextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& entry : textures_) {
        // Widened before multiplying, so large textures do not overflow int: 2048 by 2048 counts
        // as 16,777,216 bytes.
        total += std::size_t{4} * static_cast<std::size_t>(entry.second->pixelsWide()) *
                 static_cast<std::size_t>(entry.second->pixelsHigh());
    }
    return total;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A SpriteFrame holds its texture too, so frames still in the sprite frame cache keep
        // their textures here. Drop unused frames first to free both.
        it = it->second->referenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    worker_->clear();
}

Texture* TextureCache::createTexture(int width, int height, const unsigned char* rgba,
                                     int pitchBytes) {
    if (backend_ == nullptr) {
        log(LogLevel::Error, "TextureCache", "no renderer to make a %dx%d texture", width, height);
        return nullptr;
    }
    Texture* texture = backend_->createTexture(width, height, rgba, pitchBytes);
    if (texture != nullptr) {
        // The caller gets no reference of its own and must retain the texture to keep it beyond
        // the pool's next drain.
        texture->autorelease();
    }
    return texture;
}

// The name as given goes first, so keys from addTexture work without a file behind them. Then the
// resolved path is tried; a name that does not resolve comes back unchanged and simply finds
// nothing.
std::string TextureCache::keyFor(const std::string& name) const {
    if (textures_.count(name) != 0) {
        return name;
    }
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    return path.empty() ? name : path;
}

}  // namespace engine
