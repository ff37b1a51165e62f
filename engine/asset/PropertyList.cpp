/*
 * Turns property list XML into a tree of values and reads the number pairs and rectangles that
 * such files store as strings. The SAX parser drives a builder, which keeps the open containers on
 * a stack and attaches each finished value to the container around it. The partial readers return
 * whatever was built along with a completeness flag, and the strict readers return nothing unless
 * that flag is set. Values keep their source text, which is converted to a number or a truth value
 * only when asked for.
 */
#include "engine/asset/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/asset/SaxParser.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Reads a number at the start of the text and ignores what follows, so "12px" gives 12. Text
// without a number, infinities and NaN fail and leave *out untouched.
bool finiteNumber(const std::string& text, float* out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const float value = std::strtof(begin, &end);
    if (end == begin || !std::isfinite(value)) {
        return false;
    }
    *out = value;
    return true;
}

}  // namespace

float PlistValue::asFloat() const {
    float value = 0.0f;
    return finiteNumber(text_, &value) ? value : 0.0f;
}

int PlistValue::asInt() const {
    // Parsing stops at the first character that is not a digit, so "3.7" gives 3, and text without
    // digits gives 0. The clamp matters where long is wider than int: 3000000000 becomes
    // 2147483647.
    const long value = std::strtol(text_.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

bool PlistValue::asBool() const {
    switch (type_) {
        case Type::Integer:
        case Type::Real:
            return asFloat() != 0.0f;
        case Type::Boolean:
        case Type::String:
            // Only the exact text "true" counts; "1", "YES" and "True" are all false here.
            return text_ == "true";
        case Type::Array:
        case Type::Dictionary:
            break;
    }
    return false;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    const auto it = dictionary_.find(key);
    // The pointer leads into this value's own map, so it must not be used after the entry or the
    // tree is gone.
    return it == dictionary_.end() ? nullptr : &it->second;
}

namespace {

// Builds the value tree from SAX events. A fault stops the building; what was complete before
// it stays available for lenient readers.
class PlistBuilder : public SaxDelegate {
public:
    explicit PlistBuilder(std::string source) : source_(std::move(source)) {}

    void startElement(const char* name, const char** /*attributes*/) override {
        if (faulted_) {
            return;
        }
        // Keys and plain values hold text only, so an element inside one is a fault.
        if (leaf_) {
            fault(std::string("element <") + name + "> inside a value");
            return;
        }
        if (std::strcmp(name, "plist") == 0) {
            if (seenPlist_) {
                fault("<plist> inside <plist>");
            }
            seenPlist_ = true;
            return;
        }
        if (!seenPlist_) {
            fault(std::string("root element <") + name + "> is not <plist>");
            return;
        }
        const bool dictionary = std::strcmp(name, "dict") == 0;
        if (dictionary || std::strcmp(name, "array") == 0) {
            // The tree is freed recursively: a hostile file must not nest it off the stack.
            if (open_.size() >= kMaxDepth) {
                fault("nested deeper than " + std::to_string(kMaxDepth) + " levels");
                return;
            }
            // The container stays on the stack while its children are read and joins its parent
            // only at its end tag.
            open_.push_back({PlistValue(dictionary ? PlistValue::Type::Dictionary
                                                   : PlistValue::Type::Array),
                             {},
                             false});
        } else if (std::strcmp(name, "key") == 0) {
            if (open_.empty() || open_.back().value.type() != PlistValue::Type::Dictionary) {
                fault("<key> outside a dictionary");
                return;
            }
            beginLeaf(PlistValue::Type::String, true);
        } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
                   std::strcmp(name, "data") == 0) {
            // Dates and data are kept as their raw text; nothing is decoded.
            beginLeaf(PlistValue::Type::String, false);
        } else if (std::strcmp(name, "integer") == 0) {
            beginLeaf(PlistValue::Type::Integer, false);
        } else if (std::strcmp(name, "real") == 0) {
            beginLeaf(PlistValue::Type::Real, false);
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            beginLeaf(PlistValue::Type::Boolean, false);
            // A boolean takes its text from the tag name, and textHandler leaves it alone, so
            // white space inside the element cannot change it.
            leafValue_.mutableText() = name;
        } else {
            fault(std::string("unknown element <") + name + ">");
        }
    }

    void endElement(const char* name) override {
        if (faulted_) {
            return;
        }
        // No element can open inside a leaf without a fault, so this end tag belongs to the leaf
        // itself.
        if (leaf_) {
            leaf_ = false;
            if (leafIsKey_) {
                open_.back().key = std::move(leafValue_.mutableText());
                open_.back().hasKey = true;
            } else {
                attach(std::move(leafValue_));
            }
            return;
        }
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            PlistValue value = std::move(open_.back().value);
            // Popped before attaching, because attach puts the value into whatever container is
            // then on top, which has to be the parent.
            open_.pop_back();
            attach(std::move(value));
        }
    }

    void textHandler(const char* text, int length) override {
        if (!faulted_ && leaf_ && leafValue_.type() != PlistValue::Type::Boolean) {
            // Appends because a SAX parser may deliver one run of text in several pieces.
            leafValue_.mutableText().append(text, static_cast<std::size_t>(length));
        }
    }

    // True when the document was one whole property list with a dictionary at its root.
    [[nodiscard]] bool complete() const {
        return !faulted_ && root_ && open_.empty() && root_->type() == PlistValue::Type::Dictionary;
    }

    // The root, or for a document cut short, the values read so far inside the containers
    // that were still open.
    PlistValue takeRoot() {
        // Closes containers from the inside out. If the text ends within an array in a dictionary,
        // the array goes under its waiting key, and the dictionary then becomes the root.
        while (!root_ && !open_.empty()) {
            PlistValue value = std::move(open_.back().value);
            open_.pop_back();
            attach(std::move(value));
        }
        // Callers get a dictionary in every case, an empty one if no usable root was read.
        if (!root_ || root_->type() != PlistValue::Type::Dictionary) {
            return PlistValue(PlistValue::Type::Dictionary);
        }
        return std::move(*root_);
    }

    void reportIfIncomplete(bool parsed) {
        // A fault has already been logged, so this covers only documents that parsed without one.
        if (parsed && !faulted_ && !complete()) {
            log(LogLevel::Error, "PropertyList", "%s: no dictionary at the root", source_.c_str());
        }
    }

private:
    static constexpr std::size_t kMaxDepth = 64;

    struct Container {
        PlistValue value;
        std::string key;  // Dictionaries: the key waiting for its value.
        bool hasKey;
    };

    void beginLeaf(PlistValue::Type type, bool isKey) {
        leaf_ = true;
        leafIsKey_ = isKey;
        leafValue_ = PlistValue(type);
    }

    void attach(PlistValue value) {
        if (open_.empty()) {
            if (root_) {
                fault("more than one value at the root");
                return;
            }
            root_ = std::move(value);
            return;
        }
        Container& parent = open_.back();
        if (parent.value.type() == PlistValue::Type::Array) {
            parent.value.mutableArray().push_back(std::move(value));
            return;
        }
        // Each value uses up one key, so a second value in a row has none and is a fault.
        if (!parent.hasKey) {
            fault("dictionary value without a key");
            return;
        }
        // A repeated key overwrites the earlier value.
        parent.value.mutableDictionary()[parent.key] = std::move(value);
        parent.hasKey = false;
    }

    void fault(const std::string& why) {
        faulted_ = true;
        log(LogLevel::Error, "PropertyList", "%s: %s", source_.c_str(), why.c_str());
    }

    std::string source_;
    bool faulted_ = false;
    bool seenPlist_ = false;
    bool leaf_ = false;
    bool leafIsKey_ = false;
    PlistValue leafValue_;
    std::vector<Container> open_;
    std::optional<PlistValue> root_;
};

template <class Parse>
PlistReadResult build(const std::string& source, Parse parse) {
    PlistBuilder builder(source);
    SaxParser parser;
    parser.setDelegator(&builder);
    const bool parsed = parse(parser);
    builder.reportIfIncomplete(parsed);
    PlistReadResult result;
    // Has to be asked before takeRoot, which empties the stack and moves the root's contents out.
    result.complete = parsed && builder.complete();
    result.root = builder.takeRoot();
    return result;
}

}  // namespace

PlistReadResult readPropertyListPartial(const std::string& path) {
    return build(path, [&](SaxParser& parser) { return parser.parse(path); });
}

PlistReadResult parsePropertyListPartial(const std::string& xml) {
    return build("<text>",
                 [&](SaxParser& parser) { return parser.parseText(xml.data(), xml.size()); });
}

std::optional<PlistValue> readPropertyList(const std::string& path) {
    PlistReadResult result = readPropertyListPartial(path);
    if (!result.complete) {
        return std::nullopt;
    }
    return std::move(result.root);
}

std::optional<PlistValue> parsePropertyList(const std::string& xml) {
    PlistReadResult result = parsePropertyListPartial(xml);
    if (!result.complete) {
        return std::nullopt;
    }
    return std::move(result.root);
}

namespace {

// A cursor over the atlas string forms; spaces are allowed around every token.
class PairReader {
public:
    // The reader only points into the text, so the string must outlive it.
    explicit PairReader(const std::string& text) : at_(text.c_str()) {}

    bool expect(char c) {
        skipSpaces();
        // The cursor moves past a character only when it matches, so it stays on the closing null
        // at the end of the text.
        if (*at_ != c) {
            return false;
        }
        ++at_;
        return true;
    }
    bool number(float* out) {
        skipSpaces();
        char* end = nullptr;
        const float value = std::strtof(at_, &end);
        if (end == at_ || !std::isfinite(value)) {
            return false;
        }
        at_ = end;
        *out = value;
        return true;
    }
    bool pair(std::pair<float, float>* out) {
        // The steps run left to right and stop at the first failure: "{ 12, -3.5 }" gives 12 and
        // -3.5.
        return expect('{') && number(&out->first) && expect(',') && number(&out->second) &&
               expect('}');
    }
    bool atEnd() {
        skipSpaces();
        return *at_ == '\0';
    }

private:
    void skipSpaces() {
        while (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r') {
            ++at_;
        }
    }

    const char* at_;
};

}  // namespace

std::optional<std::pair<float, float>> parsePlistPair(const std::string& text) {
    PairReader reader(text);
    std::pair<float, float> value;
    // Text after the closing brace makes the whole string invalid, so "{1,2}x" gives nothing.
    if (reader.pair(&value) && reader.atEnd()) {
        return value;
    }
    return std::nullopt;
}

std::optional<std::pair<std::pair<float, float>, std::pair<float, float>>> parsePlistRect(
    const std::string& text) {
    PairReader reader(text);
    std::pair<float, float> origin;
    std::pair<float, float> size;
    // A rectangle is two pairs inside outer braces: "{{2,4},{30,40}}" gives origin 2, 4 and size
    // 30, 40.
    if (reader.expect('{') && reader.pair(&origin) && reader.expect(',') && reader.pair(&size) &&
        reader.expect('}') && reader.atEnd()) {
        return std::make_pair(origin, size);
    }
    return std::nullopt;
}

}  // namespace engine
