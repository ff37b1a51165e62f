#pragma once

#include <chrono>
#include <cstddef>

namespace engine {

// How long a transfer may take and how much it may bring back.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
    std::size_t maxBodyBytes = std::size_t{64} * 1024;
};

}  // namespace engine
