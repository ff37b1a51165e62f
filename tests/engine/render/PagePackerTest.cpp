/*
 * Checks shelf packing on a 100 by 100 page: places go left to right, a new shelf opens below the
 * tallest, and a freed place is reused.
 */
#include "engine/render/private/PagePacker.h"

#include <gtest/gtest.h>

namespace {

using engine::PagePacker;

TEST(PagePacker, FillsShelvesThenTakesFreedPlacesBack) {
    PagePacker packer(100);
    const auto a = packer.place(60, 20);
    const auto b = packer.place(30, 40);
    const auto c = packer.place(30, 10);  // No room left on the first shelf.
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ((std::pair{a->x, a->y}), (std::pair{0, 0}));
    EXPECT_EQ((std::pair{b->x, b->y}), (std::pair{60, 0}));
    EXPECT_EQ((std::pair{c->x, c->y}), (std::pair{0, 40}));
    EXPECT_FALSE(packer.place(101, 1));
    EXPECT_FALSE(packer.place(0, 5));
    EXPECT_FALSE(packer.place(100, 60));  // Taller than what is left below.

    packer.free(*b);
    const auto again = packer.place(25, 35);  // Fits where b was.
    ASSERT_TRUE(again);
    EXPECT_EQ((std::pair{again->x, again->y}), (std::pair{60, 0}));
    // The freed place is handed out whole, 30 wide for the 25 asked.
    EXPECT_EQ(again->w, 30);
    const auto last = packer.place(100, 50);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->y, 50);
    // The 10 left over beside b on the first shelf are not used.
    EXPECT_FALSE(packer.place(1, 1));
}

}  // namespace
