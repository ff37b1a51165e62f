#pragma once

#include <string>
#include <vector>

class ShopScene;

namespace gametest {

// What a built shop lacks of what its code always gives it: the gold icon, a menu whose back
// and start buttons take a tap where they stand, the five rows each with a button that can be
// tapped, and a gold label on the shop showing the shared balance, which the store holds too.
// A sprite without its frame is named as blank: a sheet missing when the shop was built, where
// a part missing altogether was taken away later. Empty when the shop is whole.
[[nodiscard]] std::vector<std::string> shopFaults(const ShopScene& shop);

}  // namespace gametest
