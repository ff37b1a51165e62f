#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One value of an XML property list.
class PlistValue {
public:
    enum class Type { String, Integer, Real, Boolean, Array, Dictionary };

    PlistValue() = default;
    explicit PlistValue(Type type) : type_(type) {}

    [[nodiscard]] Type type() const { return type_; }
    // Scalars as text ("true"/"false" for booleans); "" for containers.
    [[nodiscard]] const std::string& text() const { return text_; }
    // The text's leading number; 0 when it has none (or it is not finite).
    [[nodiscard]] float asFloat() const;
    [[nodiscard]] int asInt() const;
    // Booleans and strings: the text is "true". Numbers: not 0.
    [[nodiscard]] bool asBool() const;

    [[nodiscard]] const std::vector<PlistValue>& array() const { return array_; }
    [[nodiscard]] const std::map<std::string, PlistValue>& dictionary() const {
        return dictionary_;
    }
    // A dictionary member, or null.
    [[nodiscard]] const PlistValue* find(const std::string& key) const;

    std::string& mutableText() { return text_; }
    std::vector<PlistValue>& mutableArray() { return array_; }
    std::map<std::string, PlistValue>& mutableDictionary() { return dictionary_; }

private:
    Type type_ = Type::String;
    std::string text_;
    std::vector<PlistValue> array_;
    std::map<std::string, PlistValue> dictionary_;
};

// The root dictionary of a property list, or nothing (with a log line) when the file cannot be
// read or is not a well-formed property list.
std::optional<PlistValue> readPropertyList(const std::string& path);
std::optional<PlistValue> parsePropertyList(const std::string& xml);

// What a lenient read recovers: every value completed before a fault, inside the containers
// that were still open where the input stopped.
struct PlistReadResult {
    PlistValue root{PlistValue::Type::Dictionary};  // Empty when nothing could be read.
    bool complete = false;  // False when unreadable, cut short or not a property list.
};
PlistReadResult readPropertyListPartial(const std::string& path);
PlistReadResult parsePropertyListPartial(const std::string& xml);

// Helpers for the atlas string forms "{x,y}" and "{{x,y},{w,h}}"; nothing when malformed.
std::optional<std::pair<float, float>> parsePlistPair(const std::string& text);
std::optional<std::pair<std::pair<float, float>, std::pair<float, float>>> parsePlistRect(
    const std::string& text);

}  // namespace engine
