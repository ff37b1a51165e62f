/*
 * Takes bytes straight from the stream's buffer and checks the caps before storing each one, so
 * memory stays bounded even without a line end. The end of the stream and the first error both
 * stop next for good; error() tells them apart.
 */
#include "hosts/sdl/BoundedLines.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace aerolance {

BoundedLines::BoundedLines(std::istream& in, std::string name, LineCaps caps)
    : in_(in.rdbuf()), name_(std::move(name)), caps_(caps) {
}

bool BoundedLines::next(std::string& line) {
    line.clear();
    if (!error_.empty() || in_ == nullptr) {
        return false;
    }
    ++number_;
    for (;;) {
        const auto c = in_->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in_ = nullptr;
            // A last line without a newline still counts; after a final newline there is no extra
            // empty line.
            return !line.empty();
        }
        // Newlines count here but not towards lineBytes, so a line of exactly lineBytes passes.
        if (++bytes_ > caps_.fileBytes) {
            error_ = name_ + ": longer than " + std::to_string(caps_.fileBytes) + " bytes";
            return false;
        }
        if (c == '\n') {
            return true;
        }
        if (line.size() == caps_.lineBytes) {
            error_ = name_ + ":" + std::to_string(number_) + ": a line longer than " +
                     std::to_string(caps_.lineBytes) + " bytes";
            return false;
        }
        line += static_cast<char>(c);
    }
}

std::string openTextFile(const std::string& path, std::ifstream& in) {
    std::error_code error;
    // Opening a folder as a stream can succeed on some systems and fail only when read.
    if (std::filesystem::is_directory(path, error)) {
        return path + ": is a folder, not a file";
    }
    in.open(path, std::ios::binary);
    return in ? std::string() : path + ": cannot be read";
}

}  // namespace aerolance
