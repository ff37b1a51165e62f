#include <emscripten/emscripten.h>

#include <cstdio>
#include <utility>

#include "engine/storage/private/StoreFile.h"

// The store as one item of the browser's local storage, which outlives a reload and a closed
// tab: a JSON object of key to [kind, value], the keys and values byte for byte the SQLite
// file's. Bytes past ASCII are written as \u00XX, so the item is plain ASCII. One item is written
// at once, so a save lands whole or not at all.

namespace engine {

namespace {

// clang-format off: the glue is JavaScript, whose === a C++ formatter splits.
// The item's length in UTF-8 bytes; -1 when there is none, -2 when the page has no storage.
EM_JS(int, aerolance_store_length, (const char* name), {
    try {
        const item = globalThis.localStorage.getItem(UTF8ToString(name));
        return item == null ? -1 : lengthBytesUTF8(item);
    } catch (error) {
        return -2;
    }
});

EM_JS(void, aerolance_store_copy, (const char* name, char* out, int size),
      { stringToUTF8(globalThis.localStorage.getItem(UTF8ToString(name)), out, size); });

// 0 when written; else the cause (1 the quota, 2 no storage, 3 anything else) and its words.
EM_JS(int, aerolance_store_write,
      (const char* name, const char* value, char* reason, int reasonSize), {
          try {
              globalThis.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
              return 0;
          } catch (error) {
              const quota = error && error.name == 'QuotaExceededError';
              const absent = !globalThis.localStorage;
              stringToUTF8(String(error && error.message ? error.message : error), reason,
                           reasonSize);
              return quota ? 1 : absent ? 2 : 3;
          }
      });
// clang-format on

void appendQuoted(std::string& out, const std::string& bytes) {
    out += '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string toJson(const StoreFile::Entries& entries) {
    std::string out = "{";
    for (const auto& [key, entry] : entries) {
        if (out.size() > 1) {
            out += ',';
        }
        appendQuoted(out, key);
        out += ':';
        out += '[';
        out += entry.kind == KeyValueStore::Kind::Bool ? '0' : '1';
        out += ',';
        appendQuoted(out, entry.value);
        out += ']';
    }
    return out + "}";
}

// Reads what toJson writes, with the whitespace and escapes any JSON writer may use. A string
// holding a character past U+00FF cannot be the store's bytes and fails the whole item.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : text_(text) {}

    bool read(StoreFile::Entries& entries) {
        if (!next('{')) {
            return false;
        }
        if (next('}')) {
            return atEnd();
        }
        do {
            std::string key;
            std::string value;
            int kind = -1;
            if (!string(key) || !next(':') || !next('[') || !digit(kind) || !next(',') ||
                !string(value) || !next(']')) {
                return false;
            }
            // Kinds this version does not know are skipped, as the SQLite file's are.
            if (kind == 0 || kind == 1) {
                entries[key] =
                    KeyValueStore::Entry{static_cast<KeyValueStore::Kind>(kind), std::move(value)};
            }
        } while (next(','));
        return next('}') && atEnd();
    }

private:
    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }
    bool next(char c) {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool atEnd() {
        skipSpace();
        return at_ == text_.size();
    }
    bool digit(int& value) {
        skipSpace();
        if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') {
            return false;
        }
        value = text_[at_++] - '0';
        return true;
    }
    bool string(std::string& out) {
        if (!next('"')) {
            return false;
        }
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) {
                return false;  // Never written so; the bytes would be ambiguous.
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) {
                return false;
            }
            const char escape = text_[at_++];
            static const std::string kSimple = "\"\\/bfnrt";
            static const std::string kMeant = "\"\\/\b\f\n\r\t";
            if (const std::size_t simple = kSimple.find(escape); simple != std::string::npos) {
                out += kMeant[simple];
            } else if (escape == 'u' && at_ + 4 <= text_.size()) {
                unsigned value = 0;
                for (int i = 0; i < 4; ++i) {
                    const char h = text_[at_++];
                    const int digit = h >= '0' && h <= '9'   ? h - '0'
                                      : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                      : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                             : -1;
                    if (digit < 0) {
                        return false;
                    }
                    value = value * 16 + static_cast<unsigned>(digit);
                }
                if (value > 0xFF) {
                    return false;
                }
                out += static_cast<char>(value);
            } else {
                return false;
            }
        }
        return false;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

class LocalStorageStoreFile : public StoreFile {
public:
    LocalStorageStoreFile(std::string item, Entries held)
        : item_(std::move(item)), held_(std::move(held)) {}

    bool write(const Entries& entries, std::string& error, int& cause) override {
        // The item holds every value, so the pending ones go in over what it held.
        Entries all = held_;
        for (const auto& [key, entry] : entries) {
            all[key] = entry;
        }
        char reason[256] = {};
        cause = aerolance_store_write(item_.c_str(), toJson(all).c_str(), reason, sizeof reason);
        if (cause != 0) {
            error = reason;
            return false;
        }
        held_ = std::move(all);
        return true;
    }

private:
    const std::string item_;
    Entries held_;  // What the item holds.
};

}  // namespace

OpenedStore openStoreFile(const std::string& dataFolder) {
    OpenedStore opened;
    const std::string item = dataFolder + "/store";
    opened.path = "localStorage[" + item + "]";
    const int length = aerolance_store_length(item.c_str());
    if (length == -2) {
        opened.refusal = "cannot use " + opened.path + " (the page has no local storage)";
        return opened;
    }
    StoreFile::Entries held;
    if (length >= 0) {
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        aerolance_store_copy(item.c_str(), text.data(), static_cast<int>(text.size()));
        text.resize(static_cast<std::size_t>(length));
        if (!JsonReader(text).read(held)) {
            opened.refusal = "cannot use " + opened.path + " (damaged: not the store's JSON)";
            return opened;
        }
    }
    opened.entries = held;
    opened.file = std::make_unique<LocalStorageStoreFile>(item, std::move(held));
    return opened;
}

}  // namespace engine
