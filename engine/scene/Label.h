#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Text in a TTF font, anchored at its centre; lines split at '\n' are centred on each other.
// The text is drawn in the node's colour (setColor) at its displayed opacity, as one quad.
// It is rendered again only when the text, the font file or the size changes. A font that
// cannot be opened gives an empty label (content size 0) and one log line; characters the font
// lacks show as the font's missing-glyph box. An outline rings the glyphs in a colour of its own
// (tinted by the node's colour as well, so a dark one stays dark) to keep text legible on a busy
// background.
class Label : public Node {
public:
    // `fontFile` is resolved through FileUtils; `fontSize` is in points.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, int fontSize);
    bool initWithTTF(const std::string& text, const std::string& fontFile, int fontSize);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& string() const { return text_; }
    void setFontFile(const std::string& fontFile);
    [[nodiscard]] const std::string& fontFile() const { return fontFile_; }
    void setFontSize(int fontSize);
    [[nodiscard]] int fontSize() const { return fontSize_; }
    // `pixels` (points) 0 takes the outline off; the content grows by the outline on every side.
    void setOutline(Color3B colour, int pixels);
    [[nodiscard]] int outlinePixels() const { return outlinePixels_; }
    // The rendered text, or null while the label is empty.
    [[nodiscard]] Texture* texture() const { return texture_.get(); }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

protected:
    ~Label() override = default;

private:
    void render();

    std::string text_;
    std::string fontFile_;
    int fontSize_ = 0;
    Color3B outlineColour_ = Color3B::black();
    int outlinePixels_ = 0;
    RefPtr<Texture> texture_;
};

}  // namespace engine
