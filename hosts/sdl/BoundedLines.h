#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace aerolance {

// The most a text file given to the host may hold: a huge or endless file (a device, a log
// given by mistake) costs no more memory than this before it is refused.
struct LineCaps {
    std::size_t lineBytes = 0;
    std::size_t fileBytes = 0;
};

// Reads a text stream a line at a time within its caps.
class BoundedLines {
public:
    // `name` begins each error message (the file's path).
    BoundedLines(std::istream& in, std::string name, LineCaps caps);

    // The next line, without its end; false at the end of the stream or past a cap.
    bool next(std::string& line);
    // Of the line `next` gave last, from 1.
    [[nodiscard]] int lineNumber() const { return number_; }
    // Why reading stopped early, as "name:line: what is wrong"; empty at a good end.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    std::streambuf* in_;
    std::string name_;
    LineCaps caps_;
    std::size_t bytes_ = 0;
    int number_ = 0;
    std::string error_;
};

// Why `path` cannot be read as a text file ("path: is a folder, not a file"), or empty once
// `in` is open on it.
[[nodiscard]] std::string openTextFile(const std::string& path, std::ifstream& in);

}  // namespace aerolance
