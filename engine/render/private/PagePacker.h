#pragma once

#include <optional>
#include <vector>

namespace engine {

// Places rectangles on one square page in shelves, and takes freed places back for rectangles
// that fit in them. Texels, top-left origin.
class PagePacker {
public:
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    };

    explicit PagePacker(int side) : side_(side) {}

    // A place at least `w` by `h`, or nothing when the page is full.
    [[nodiscard]] std::optional<Place> place(int w, int h);
    void free(const Place& place) { freed_.push_back(place); }

private:
    int side_;
    int shelfY_ = 0;  // The open shelf's top row.
    int shelfHeight_ = 0;
    int shelfX_ = 0;  // The open shelf's first free column.
    std::vector<Place> freed_;
};

}  // namespace engine
