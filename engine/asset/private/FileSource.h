#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The platform's way to files. One implementation per platform.

// Whether `path` opens for reading.
bool fileOpens(const std::string& path);
// The whole file, or nothing after a log line when it cannot be read or is larger than
// `maxBytes`.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace engine
