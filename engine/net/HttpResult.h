#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A finished transfer as plain data, as the background thread hands it over.
struct HttpResult {
    std::uint64_t id = 0;
    bool succeeded = false;
    long responseCode = 0;  // 0 when no HTTP reply arrived.
    std::string body;
    std::string errorText;  // Empty on success.
};

}  // namespace engine
