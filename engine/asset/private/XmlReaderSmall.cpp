/*
 * Turns a whole document into SaxEvents calls in two stages. toUtf8 converts the bytes and marks
 * the first character that is not XML; Reader then moves a cursor, pos_, through the converted
 * text and takes that mark for the end of input. Its steps run as prolog, element and epilog, and
 * the first fault stops the rest. Tags become events once read to their '>', while text, CDATA and
 * references go over as pieces that SaxEvents joins. A fault is kept as a byte offset, and its
 * line is counted only after a failure.
 */
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/asset/private/XmlReader.h"

// A small non-validating reader for the web, where expat is not at hand. It gives expat's
// events for the same documents and refuses the same malformed ones with expat's reasons and
// lines, so the assets' readers and their log lines do not know which one runs. It builds
// without exceptions, as the web build does.

namespace engine {

namespace {

constexpr const char* kInvalidToken = "not well-formed (invalid token)";
constexpr const char* kNoElements = "no element found";
// failAtEnd recognises this one by its pointer, so pass the constant itself and never a copy of
// its words.
constexpr const char* kUnclosedToken = "unclosed token";
constexpr const char* kPartialChar = "partial character";
constexpr const char* kMismatchedTag = "mismatched tag";
constexpr const char* kDuplicateAttribute = "duplicate attribute";
constexpr const char* kJunkAfterRoot = "junk after document element";
constexpr const char* kUndefinedEntity = "undefined entity";
constexpr const char* kBadCharacterNumber = "reference to invalid character number";
constexpr const char* kMisplacedDeclaration = "XML or text declaration not at start of entity";
constexpr const char* kUnclosedCdata = "unclosed CDATA section";
constexpr const char* kBadDeclaration = "XML declaration not well-formed";
constexpr const char* kSyntaxError = "syntax error";
constexpr const char* kBadPublicId = "illegal character(s) in public id";

bool isXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Puts six bits in each continuation byte: U+00E9 gives C3 A9, U+20AC gives E2 82 AC and U+1F600
// gives F0 9F 98 80. It takes c as a valid code point, up to 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The document as UTF-8, and where its first character that is not XML lies: the reader stops
// there as at the end, and reports `badReason` instead of what the end would mean.
struct Utf8Text {
    // Reader refers to this string and takes views into it, so it must outlive the Reader.
    std::string bytes;
    std::size_t firstBad = 0;
    const char* badReason = nullptr;  // Null: no bad character, firstBad is the end.
};

// Finds the first byte from `from` on that does not start a well-formed UTF-8 XML character.
void findFirstBad(Utf8Text& text, std::size_t from = 0) {
    const std::string& s = text.bytes;
    std::size_t at = from;
    while (at < s.size()) {
        const auto lead = static_cast<unsigned char>(s[at]);
        // 80 to BF are continuation bytes, C0 and C1 could only start overlong forms, and leads
        // above F4 would pass U+10FFFF.
        if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) {
            text.badReason = kInvalidToken;
            break;
        }
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The five-bit mask serves three-byte leads too, as bit 4 of E0 to EF is clear: E2 leaves
        // 2, and 82 AC then make it 0x20AC.
        std::uint32_t c = lead < 0x80 ? lead : lead >= 0xF0 ? lead & 0x07u : lead & 0x1Fu;
        bool continued = true;
        for (std::size_t i = 1; i < length && at + i < s.size(); ++i) {
            const auto next = static_cast<unsigned char>(s[at + i]);
            continued = continued && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        // A character cut off by the end is partial only if the bytes present are all continuation
        // bytes: a final E2 82 is partial, a final E2 41 an invalid token.
        if (at + length > s.size()) {
            text.badReason = continued ? kPartialChar : kInvalidToken;
            break;
        }
        // Refuses overlong forms: E0 80 80 decodes to 0, below the 0x800 from which three bytes
        // are needed. isXmlChar also drops encoded surrogates, such as ED A0 80 for U+D800.
        const std::uint32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (!continued || (length > 1 && c < shortest) || !isXmlChar(c)) {
            text.badReason = kInvalidToken;
            break;
        }
        at += length;
    }
    text.firstBad = at;
}

// Reads units in the order the byte order mark gives, big-endian where there is none, and stops at
// the first unit that is not part of a whole character. What was converted up to there stays in
// bytes, so Reader can still deliver the events before the fault.
Utf8Text fromUtf16(const char* xml, std::size_t length) {
    Utf8Text text;
    auto byte = [xml](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(xml[i]));
    };
    const bool little = length >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
    auto unit = [&](std::size_t i) {
        return little ? byte(i) | (byte(i + 1) << 8) : (byte(i) << 8) | byte(i + 1);
    };
    // With the order settled, either mark reads as 0xFEFF here and is left out of the text.
    std::size_t at = length >= 2 && unit(0) == 0xFEFF ? 2 : 0;
    for (; at + 1 < length; at += 2) {
        std::uint32_t c = unit(at);
        if (c >= 0xD800 && c <= 0xDBFF && at + 3 < length && unit(at + 2) >= 0xDC00 &&
            unit(at + 2) <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step below and
            // the loop's own together skip both units.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            break;
        }
        appendUtf8(text.bytes, c);
    }
    // A bad character in the converted text comes before the place where conversion stopped, so
    // its reason stands; only without one does the leftover input decide.
    findFirstBad(text);
    if (text.badReason == nullptr && at < length) {
        // A lone surrogate, or half a unit or half a pair at the end.
        const bool cutShort = at + 1 >= length || (at + 3 >= length && unit(at) <= 0xDBFF);
        text.badReason = cutShort ? kPartialChar : kInvalidToken;
    }
    return text;
}

// An encoding not named here is taken as UTF-8 already and only checked. Each ISO-8859-1 byte is
// its own code point, so E9 becomes C3 A9. Line breaks pass through as they are, which keeps the
// reader's line counts those of the input.
Utf8Text toUtf8(const std::string& encoding, const char* xml, std::size_t length) {
    if (encoding == "UTF-16") {
        return fromUtf16(xml, length);
    }
    Utf8Text text;
    if (encoding == "ISO-8859-1") {
        text.bytes.reserve(length);
        for (std::size_t i = 0; i < length; ++i) {
            appendUtf8(text.bytes, static_cast<unsigned char>(xml[i]));
        }
    } else {
        text.bytes.assign(xml, length);
    }
    findFirstBad(text);
    if (encoding == "US-ASCII") {
        // findFirstBad accepts well-formed multi-byte characters, which ASCII does not have. Only
        // the part below firstBad is searched, so an earlier bad character keeps its place and
        // reason.
        for (std::size_t i = 0; i < text.firstBad; ++i) {
            if (static_cast<unsigned char>(text.bytes[i]) >= 0x80) {
                text.firstBad = i;
                text.badReason = kInvalidToken;
                break;
            }
        }
    }
    return text;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names are tested byte by byte. Any byte from 0x80 up counts, so a multi-byte character is taken
// whole and never split at the end of a name.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Reads what stands between "&#" and ';': "65" and "x41" both give 65. Only a lower-case x marks
// hex, though its digits may be in either case. An empty number or a foreign digit returns false,
// and value then means nothing.
bool parseCharacterNumber(std::string_view digits, std::uint32_t& value) {
    const bool hex = !digits.empty() && digits[0] == 'x';
    if (hex) {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return false;
    }
    // The cap below allows any run of digits: 0x110000 * 16 + 15 still fits in 32 bits, and
    // 0x110000 itself lies past isXmlChar's range, so callers see it as no XML character.
    value = 0;
    for (const char d : digits) {
        int digit = -1;
        if (d >= '0' && d <= '9') {
            digit = d - '0';
        } else if (hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f') {
            digit = (d | 0x20) - 'a' + 10;
        }
        if (digit < 0) {
            return false;
        }
        // Out of range stays out of range, without overflowing.
        value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit),
                                        0x110000);
    }
    return true;
}

// Every step returns false once the document has failed; the fault is kept in the reader.
class Reader {
public:
    Reader(const Utf8Text& text, SaxEvents& events)
        : s_(text.bytes), end_(text.firstBad), badReason_(text.badReason), events_(events) {}

    bool read() {
        // Only pos_ starts after the byte order mark; offsets go on counting its three bytes.
        if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            pos_ = 3;
        }
        return prolog() && element() && epilog();
    }

    // Counts the line breaks before the fault, with CR LF as one since only its '\n' counts. In
    // "<a>\r\n</b>" the fault lies at offset 5, so the line is 2. It means something only after
    // read() has returned false.
    [[nodiscard]] XmlFault fault() const {
        XmlFault fault;
        fault.reason = reason_;
        fault.line = 1;
        for (std::size_t i = 0; i < faultAt_ && i < s_.size(); ++i) {
            // A last lone '\r' is no line break yet: a '\n' may follow.
            if (s_[i] == '\n' || (s_[i] == '\r' && i + 1 < s_.size() && s_[i + 1] != '\n')) {
                ++fault.line;
            }
        }
        return fault;
    }

private:
    [[nodiscard]] bool atEnd() const { return pos_ >= end_; }
    [[nodiscard]] char peek() const { return s_[pos_]; }
    // A match must end by end_, so bytes past a bad character never count. pos_ must not lie
    // beyond end_, or the unsigned difference wraps.
    [[nodiscard]] bool startsWith(std::string_view prefix) const {
        return end_ - pos_ >= prefix.size() && s_.compare(pos_, prefix.size(), prefix) == 0;
    }

    bool fail(std::size_t at, const char* reason) {
        faultAt_ = at;
        reason_ = reason;
        return false;
    }
    // The input stops here: at a character that is not XML, or at the real end. Like expat, an
    // unclosed token is reported where it starts.
    bool failAtEnd(const char* atRealEnd) {
        if (badReason_ != nullptr) {
            return fail(end_, badReason_);
        }
        // "<a><b" is reported at offset 3, where the open tag starts; any other reason is placed
        // at the end itself.
        return fail(atRealEnd == kUnclosedToken ? tokenStart_ : end_, atRealEnd);
    }
    // A character that must come next inside a markup token.
    bool expect(char c) {
        if (atEnd()) {
            return failAtEnd(kUnclosedToken);
        }
        if (peek() != c) {
            return fail(pos_, kInvalidToken);
        }
        ++pos_;
        return true;
    }
    bool skipSpace() {
        const std::size_t from = pos_;
        while (!atEnd() && isSpace(peek())) {
            ++pos_;
        }
        return pos_ != from;
    }
    // On success out is a view into s_ and is never empty, as its first byte must start a name;
    // pos_ is then on the byte after it.
    bool name(std::string_view& out) {
        if (atEnd()) {
            return failAtEnd(kUnclosedToken);
        }
        if (!isNameStart(peek())) {
            return fail(pos_, kInvalidToken);
        }
        const std::size_t from = pos_;
        while (!atEnd() && isNameChar(peek())) {
            ++pos_;
        }
        out = std::string_view(s_).substr(from, pos_ - from);
        return true;
    }
    // Moves just past the next `terminator`, or fails as unclosed.
    bool skipPast(std::string_view terminator, const char* unclosed) {
        // The search may run past end_, so a terminator that lies beyond a bad character counts as
        // missing.
        const std::size_t found = s_.find(terminator, pos_);
        if (found == std::string::npos || found + terminator.size() > end_) {
            pos_ = end_;
            return failAtEnd(unclosed);
        }
        pos_ = found + terminator.size();
        return true;
    }

    // Skips "<!--" whole, so that "<!-->" is still open: its dashes cannot serve twice. The first
    // "--" after that must be the closing one, since XML bans it inside a comment; "<!-- a -- b
    // -->" fails, at the comment's start.
    bool comment() {
        const std::size_t start = pos_;
        pos_ += 4;
        if (!skipPast("--", kUnclosedToken)) {
            return false;
        }
        if (atEnd()) {
            return failAtEnd(kUnclosedToken);
        }
        return peek() == '>' ? (++pos_, true) : fail(start, kInvalidToken);
    }

    // Gives no event: the content is skipped up to "?>". The target xml is reserved in any mix of
    // cases, and passes only in lower case at the very start of the document.
    bool processingInstruction(bool atDocumentStart) {
        const std::size_t start = pos_;
        pos_ += 2;
        std::string_view target;
        if (!name(target)) {
            return false;
        }
        const bool declaration = target.size() == 3 && (target[0] | 0x20) == 'x' &&
                                 (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l';
        // The target must end here, at a space or "?>": "<?a+b?>" fails at the '+'.
        if (!atEnd() && !isSpace(peek()) && !startsWith("?>")) {
            return fail(pos_, kInvalidToken);
        }
        if (declaration && !(atDocumentStart && target == "xml")) {
            return fail(start, kMisplacedDeclaration);
        }
        if (declaration) {
            return xmlDeclaration();
        }
        return skipPast("?>", kUnclosedToken);
    }

    // version, then optionally encoding and standalone, each once and in that order.
    bool xmlDeclaration() {
        // Finds the end first and then checks what lies between, such as a blank and
        // version="1.0". The encoding named there is checked for its form only; the text was
        // converted beforehand under the caller's encoding.
        const std::size_t from = pos_;
        if (!skipPast("?>", kUnclosedToken)) {
            return false;
        }
        const std::string_view body = std::string_view(s_).substr(from, pos_ - 2 - from);
        static constexpr std::string_view kNames[] = {"version", "encoding", "standalone"};
        // The lowest index in kNames still allowed. The search for a name starts from it, so a
        // repeated or late one is not found: after standalone next is 3, and encoding runs off the
        // list.
        std::size_t next = 0;
        std::size_t i = 0;
        auto bad = [&](std::size_t at) { return fail(from + at, kBadDeclaration); };
        auto skipBlank = [&] {
            const std::size_t was = i;
            while (i < body.size() && isSpace(body[i])) {
                ++i;
            }
            return i != was;
        };
        for (;;) {
            const bool spaced = skipBlank();
            if (i == body.size()) {
                break;
            }
            const std::size_t nameAt = i;
            while (i < body.size() && body[i] >= 'a' && body[i] <= 'z') {
                ++i;
            }
            const std::string_view pseudo = body.substr(nameAt, i - nameAt);
            std::size_t kind = next;
            while (kind < std::size(kNames) && kNames[kind] != pseudo) {
                ++kind;
            }
            // The order of these checks picks the offset reported: a missing blank first, then a
            // missing '=', then a name that is unknown or out of place.
            if (!spaced) {
                return bad(nameAt);
            }
            skipBlank();
            if (i == body.size() || body[i] != '=') {
                return bad(i);
            }
            if (kind == std::size(kNames) || (next == 0 && kind != 0)) {
                return bad(nameAt);
            }
            next = kind + 1;
            ++i;
            skipBlank();
            const char quote = i < body.size() ? body[i] : '\0';
            const std::size_t close =
                quote == '"' || quote == '\'' ? body.find(quote, i + 1) : std::string_view::npos;
            if (close == std::string_view::npos) {
                return bad(i);
            }
            const std::string_view value = body.substr(i + 1, close - i - 1);
            if (!declarationValueFits(kind, value)) {
                return bad(i);
            }
            i = close + 1;
        }
        // Without a single pair, as in "<?xml?>", the declaration fails.
        return next != 0 || bad(0);
    }

    // kind is the index in kNames. A ':' passes in a version but not in an encoding.
    static bool declarationValueFits(std::size_t kind, std::string_view value) {
        if (kind == 2) {
            return value == "yes" || value == "no";
        }
        // An empty version passes, as in expat; an encoding starts with a letter.
        if (kind == 1 &&
            (value.empty() || !((value[0] | 0x20) >= 'a' && (value[0] | 0x20) <= 'z'))) {
            return false;
        }
        for (const char c : value) {
            const bool alnum = (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
            if (!alnum && c != '.' && c != '_' && c != '-' && (kind == 1 || c != ':')) {
                return false;
            }
        }
        return true;
    }

    // Moves past the quote that opens a literal here.
    bool openQuote(char& quote) {
        if (atEnd()) {
            return failAtEnd(kUnclosedToken);
        }
        quote = peek();
        if (quote != '"' && quote != '\'') {
            return fail(pos_, kInvalidToken);
        }
        ++pos_;
        return true;
    }

    // out is the text between the quotes, unchanged, and may hold the other kind of quote. A
    // closing quote at or past end_ counts as missing.
    bool quotedLiteral(std::string_view& out) {
        char quote = '"';
        if (!openQuote(quote)) {
            return false;
        }
        const std::size_t from = pos_;
        const std::size_t found = s_.find(quote, pos_);
        if (found == std::string::npos || found >= end_) {
            pos_ = end_;
            return failAtEnd(kUnclosedToken);
        }
        pos_ = found + 1;
        out = std::string_view(s_).substr(from, found - from);
        return true;
    }

    // The internal subset may declare general entities. An external subset may declare any, so
    // with one a reference to an unknown entity is skipped, as expat does.
    bool doctype() {
        pos_ += 9;
        std::string_view ignored;
        if (!skipSpace()) {
            return atEnd() ? failAtEnd(kUnclosedToken) : fail(pos_, kInvalidToken);
        }
        if (!name(ignored)) {
            return false;
        }
        skipSpace();
        if (startsWith("PUBLIC") || startsWith("SYSTEM")) {
            externalSubset_ = true;
            // PUBLIC takes a public and a system identifier, SYSTEM only the latter. This is
            // settled before pos_ moves past the keyword, which has six letters either way.
            const int literals = startsWith("PUBLIC") ? 2 : 1;
            pos_ += 6;
            for (int i = 0; i < literals; ++i) {
                skipSpace();
                // strayToken looks at a character, so it needs one; at the end quotedLiteral
                // reports the fault instead.
                if (!atEnd() && peek() != '"' && peek() != '\'') {
                    return strayToken(kSyntaxError);
                }
                const std::size_t literalAt = pos_;
                if (!quotedLiteral(ignored)) {
                    return false;
                }
                if (i == 0 && literals == 2 && !isPublicId(ignored)) {
                    return fail(literalAt, kBadPublicId);
                }
            }
        }
        skipSpace();
        if (!atEnd() && peek() != '[' && peek() != '>') {
            return strayToken(kSyntaxError);
        }
        if (!atEnd() && peek() == '[') {
            ++pos_;
            if (!internalSubset()) {
                return false;
            }
        }
        skipSpace();
        return expect('>');
    }

    // isalnum is undefined for negative values other than EOF, which a plain char above 0x7F may
    // be; hence the cast.
    static bool isPublicId(std::string_view literal) {
        for (const char c : literal) {
            if (!std::isalnum(static_cast<unsigned char>(c)) &&
                std::string_view(" \r\n-'()+,./:=?;!*#@$_%").find(c) == std::string_view::npos) {
                return false;
            }
        }
        return true;
    }

    // Takes one declaration a turn until ']', which it consumes, leaving the '>' to doctype. The
    // longer openings are tried before the plain "<!", which would match comments and entities as
    // well.
    bool internalSubset() {
        for (;;) {
            skipSpace();
            if (atEnd()) {
                return failAtEnd(kUnclosedToken);
            }
            bool ok = true;
            if (peek() == ']') {
                ++pos_;
                return true;
            }
            if (startsWith("<!--")) {
                ok = comment();
            } else if (startsWith("<?")) {
                ok = processingInstruction(false);
            } else if (startsWith("<!ENTITY")) {
                ok = entityDeclaration();
            } else if (startsWith("<!")) {
                ok = skipMarkupDeclaration();
            } else {
                ok = fail(pos_, kInvalidToken);
            }
            if (!ok) {
                return false;
            }
        }
    }

    // Only a general entity with a quoted value is stored; a parameter entity is read through and
    // dropped.
    bool entityDeclaration() {
        pos_ += 8;
        skipSpace();
        const bool parameter = !atEnd() && peek() == '%';
        if (parameter) {
            ++pos_;
            skipSpace();
        }
        std::string_view entity;
        if (!name(entity)) {
            return false;
        }
        skipSpace();
        if (atEnd() || (peek() != '"' && peek() != '\'')) {
            return skipMarkupDeclaration();  // An external entity, which is never read.
        }
        std::string_view literal;
        if (!quotedLiteral(literal)) {
            return false;
        }
        if (!parameter) {
            // emplace leaves an existing entry alone, so the first of two declarations of a name
            // holds, as XML asks.
            entities_.emplace(std::string(entity), withCharacterReferences(literal));
        }
        skipSpace();
        return expect('>');
    }

    // Steps over quoted literals whole, so a '>' inside one does not end the declaration:
    // <!ATTLIST a b CDATA "x>y"> ends at the last '>'.
    bool skipMarkupDeclaration() {
        std::string_view ignored;
        while (!atEnd() && peek() != '>') {
            if (peek() == '"' || peek() == '\'') {
                if (!quotedLiteral(ignored)) {
                    return false;
                }
            } else {
                ++pos_;
            }
        }
        return expect('>');
    }

    // A declared entity's value: its character references replaced, nothing else.
    static std::string withCharacterReferences(std::string_view literal) {
        // "a&#65;&lt;" becomes "aA&lt;": at index 1 the ';' is found at 5, the digits are "65",
        // and i jumps to the ';' for the loop to pass. A number that does not parse or names no
        // XML character stays as written.
        std::string out;
        for (std::size_t i = 0; i < literal.size(); ++i) {
            const std::size_t close = literal.find(';', i);
            std::uint32_t c = 0;
            if (literal.compare(i, 2, "&#") == 0 && close != std::string_view::npos &&
                parseCharacterNumber(literal.substr(i + 2, close - i - 2), c) && isXmlChar(c)) {
                appendUtf8(out, c);
                i = close;
            } else {
                out += literal[i];
            }
        }
        return out;
    }

    // A single space before "<?xml" is enough to make this false, and the declaration is then
    // misplaced.
    [[nodiscard]] bool atDocumentStart() const {
        return pos_ == (s_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3u : 0u);
    }

    // Returns true with pos_ on the root's '<', which it leaves for element() to read.
    bool prolog() {
        for (;;) {
            skipSpace();
            tokenStart_ = pos_;
            // Only the document's very first bytes may declare it.
            const bool documentStart = atDocumentStart();
            if (atEnd()) {
                return failAtEnd(kNoElements);
            }
            bool ok = true;
            if (startsWith("<?")) {
                ok = processingInstruction(documentStart);
            } else if (startsWith("<!--")) {
                ok = comment();
            } else if (startsWith("<!DOCTYPE")) {
                ok = doctypeSeen_ ? fail(pos_, kSyntaxError) : doctype();
                doctypeSeen_ = true;
            } else if (startsWith("<") && pos_ + 1 >= end_) {
                // A '<' with nothing after it is unclosed. Testing this first also keeps the next
                // test's look at the following byte within end_.
                pos_ = end_;
                ok = failAtEnd(kUnclosedToken);
            } else if (startsWith("<") && isNameStart(s_[pos_ + 1])) {
                return true;
            } else {
                ok = strayToken(kSyntaxError);
            }
            if (!ok) {
                return false;
            }
        }
    }

    // Something before or after the root that the reader does not take there. Expat reads both
    // as tokens of a DTD's grammar: a complete token out of place is `outOfPlace` (a syntax error
    // before the root, junk after it), anything else an invalid token.
    bool strayToken(const char* outOfPlace) {
        // Never returns true: it only picks the fault's reason and place. Callers make sure that
        // there is a character at pos_.
        const std::size_t start = pos_;
        const char c = peek();
        if (c == '<') {
            if (pos_ + 1 >= end_ || (startsWith("<!-") && pos_ + 3 >= end_)) {
                pos_ = end_;
                return failAtEnd(kUnclosedToken);
            }
            // In "<a/><b/>" epilog comes here at offset 4: a start tag is a token out of place, so
            // the reason is junk after the root and the place is its '<'.
            if (isNameStart(s_[pos_ + 1]) || startsWith("<!DOCTYPE") || startsWith("<![CDATA[")) {
                return fail(start, outOfPlace);
            }
            if (startsWith("<!") && pos_ + 2 < end_ &&
                std::isalpha(static_cast<unsigned char>(s_[pos_ + 2]))) {
                // A declaration's keyword, known or not, ends at a space.
                pos_ += 2;
                while (!atEnd() && std::isalpha(static_cast<unsigned char>(peek()))) {
                    ++pos_;
                }
                if (atEnd()) {
                    return failAtEnd(kUnclosedToken);
                }
                // Before the root "<!ELEMENT a" is a syntax error at its '<', while in
                // "<!ELEMENT>" the '>' is the invalid token.
                return isSpace(peek()) || peek() == '%' ? fail(start, outOfPlace)
                                                        : fail(pos_, kInvalidToken);
            }
            return fail(pos_ + (s_[pos_ + 1] == '!' ? 2 : 1), kInvalidToken);
        }
        if (isNameChar(c)) {
            while (!atEnd() && isNameChar(peek())) {
                ++pos_;
            }
            if (atEnd()) {
                // The end of the input also completes a name, unless a bad character is what stops
                // it.
                return badReason_ != nullptr ? failAtEnd(outOfPlace) : fail(start, outOfPlace);
            }
            // Only a name (not a name token starting with a digit) may take + * ? after it.
            const std::string_view delimiters =
                isNameStart(c) ? std::string_view(" \t\r\n>),|[%+*?") : " \t\r\n>),|[%";
            // After the root "text more" is junk at its start, but "te&" is an invalid token at
            // the '&'.
            const bool delimited = delimiters.find(peek()) != std::string_view::npos;
            return delimited ? fail(start, outOfPlace) : fail(pos_, kInvalidToken);
        }
        if (c == '"' || c == '\'') {
            std::string_view ignored;
            if (!quotedLiteral(ignored)) {
                return false;
            }
            if (atEnd()) {
                return badReason_ != nullptr ? failAtEnd(outOfPlace) : fail(start, outOfPlace);
            }
            const bool delimited =
                std::string_view(" \t\r\n>%[").find(peek()) != std::string_view::npos;
            return delimited ? fail(start, outOfPlace) : fail(pos_, kInvalidToken);
        }
        if (c == '%' && pos_ + 1 >= end_) {
            pos_ = end_;
            return failAtEnd(kUnclosedToken);
        }
        if (c == '%' && isNameStart(s_[pos_ + 1])) {
            return fail(start, kInvalidToken);  // A parameter entity, which only a DTD may use.
        }
        if (c == '%' && std::string_view(" \t\r\n%").find(s_[pos_ + 1]) == std::string_view::npos) {
            return fail(pos_ + 1, kInvalidToken);  // Only a space or another % may follow a bare %.
        }
        if (c == '#' && pos_ + 1 < end_ && !isNameStart(s_[pos_ + 1])) {
            return fail(pos_ + 1, kInvalidToken);  // A keyword such as #PCDATA, or nothing.
        }
        if (c == ')' && pos_ + 1 < end_ &&
            std::string_view(" \t\r\n>,|)*+?").find(s_[pos_ + 1]) == std::string_view::npos) {
            return fail(pos_ + 1, kInvalidToken);
        }
        // Those in the list are tokens of their own; any other character left, such as '&' or '=',
        // is invalid.
        const bool token = std::string_view(">[]()|#%,").find(c) != std::string_view::npos;
        return fail(start, token ? outOfPlace : kInvalidToken);
    }

    bool epilog() {
        for (;;) {
            skipSpace();
            tokenStart_ = pos_;
            if (atEnd()) {
                // Success needs the real end. With a bad character failAtEnd gives badReason_, so
                // the reason passed here is not used.
                return badReason_ == nullptr || failAtEnd(kJunkAfterRoot);
            }
            bool ok = true;
            if (startsWith("<?")) {
                ok = processingInstruction(false);
            } else if (startsWith("<!--")) {
                ok = comment();
            } else {
                ok = strayToken(kJunkAfterRoot);
            }
            if (!ok) {
                return false;
            }
        }
    }

    // The root element and everything in it, without recursion: a hostile file may nest deep.
    bool element() {
        // Names of the elements not yet closed, innermost last. prolog stops only at a start tag,
        // so the first turn fills it or, for an empty root, ends the loop; endTag therefore always
        // finds a name to compare.
        std::vector<std::string> open;
        do {
            tokenStart_ = pos_;
            bool ok = true;
            // The bare '<' is tested after the longer openings, since it would match them too.
            if (startsWith("</")) {
                ok = endTag(open);
            } else if (startsWith("<!--")) {
                ok = comment();
            } else if (startsWith("<![CDATA[")) {
                ok = cdata();
            } else if (startsWith("<?")) {
                ok = processingInstruction(false);
            } else if (startsWith("<")) {
                ok = startTag(open);
            } else if (peek() == '&') {
                // Stays empty when an unknown entity is skipped or the reference fails; adding no
                // characters changes nothing.
                std::string replaced;
                ok = reference(replaced);
                events_.text(replaced.data(), replaced.size());
            } else {
                ok = characterData();
            }
            if (!ok) {
                return false;
            }
            // Keeps peek() within the text on the next turn, and makes an end inside an open
            // element a fault: "<a>" alone gives "no element found".
            if (!open.empty() && atEnd()) {
                return failAtEnd(kNoElements);
            }
        } while (!open.empty());
        return true;
    }

    // Compares names only once the tag is complete, so a malformed closing tag is reported as such
    // before any mismatch. A mismatch is placed at the tag's '<'.
    bool endTag(std::vector<std::string>& open) {
        const std::size_t start = pos_;
        pos_ += 2;
        std::string_view closing;
        if (!name(closing)) {
            return false;
        }
        skipSpace();
        if (!expect('>')) {
            return false;
        }
        if (closing != open.back()) {
            return fail(start, kMismatchedTag);
        }
        // The event comes before the pop, as its name pointer belongs to the entry removed.
        events_.end(open.back().c_str());
        open.pop_back();
        return true;
    }

    // Everything up to "]]>" is text, with '<' and '&' taken as they are. It joins the text around
    // it: "a<![CDATA[b]]>c" reaches the delegate as one "abc".
    bool cdata() {
        pos_ += 9;
        const std::size_t from = pos_;
        const std::size_t found = s_.find("]]>", pos_);
        if (found == std::string::npos || found + 3 > end_) {
            addText(from, end_);
            pos_ = end_;
            return failAtEnd(kUnclosedCdata);
        }
        addText(from, found);
        pos_ = found + 3;
        return true;
    }

    // Sends nothing until the '>' has been read, so a faulty tag gives no start event. An empty
    // element such as "<a/>" sends start and end at once and never enters open.
    bool startTag(std::vector<std::string>& open) {
        ++pos_;
        std::string_view element;
        if (!name(element)) {
            return false;
        }
        std::vector<std::string> attributes;  // Name, value, name, value, …
        for (;;) {
            const bool spaced = skipSpace();
            if (atEnd()) {
                return failAtEnd(kUnclosedToken);
            }
            if (peek() == '>' || peek() == '/') {
                break;
            }
            const std::size_t attributeAt = pos_;
            std::string_view attribute;
            std::string value;
            if (!spaced) {
                // "<a b='1'c='2'>" fails at the c.
                return fail(pos_, kInvalidToken);
            }
            if (!name(attribute)) {
                return false;
            }
            skipSpace();
            if (!expect('=')) {
                return false;
            }
            skipSpace();
            if (!attributeValue(value)) {
                return false;
            }
            for (std::size_t i = 0; i < attributes.size(); i += 2) {
                if (attributes[i] == attribute) {
                    return fail(attributeAt, kDuplicateAttribute);
                }
            }
            attributes.emplace_back(attribute);
            attributes.push_back(std::move(value));
        }
        const bool empty = peek() == '/';
        pos_ += empty ? 1 : 0;
        if (!expect('>')) {
            return false;
        }
        // Collected only now: growing the vector moves its strings, and short ones may keep their
        // characters inside themselves, so earlier pointers could dangle.
        std::vector<const char*> pointers;
        pointers.reserve(attributes.size() + 1);
        for (const std::string& part : attributes) {
            pointers.push_back(part.c_str());
        }
        // The null ends the list, as in expat's attribute arrays.
        pointers.push_back(nullptr);
        const std::string elementName(element);
        events_.start(elementName.c_str(), pointers.data());
        if (empty) {
            events_.end(elementName.c_str());
        } else {
            open.push_back(elementName);
        }
        return true;
    }

    bool attributeValue(std::string& value) {
        char quote = '"';
        if (!openQuote(quote)) {
            return false;
        }
        for (;;) {
            if (atEnd()) {
                return failAtEnd(kUnclosedToken);
            }
            const char c = peek();
            if (c == quote) {
                ++pos_;
                return true;
            }
            // A literal '<' is banned in a value; one written as "&lt;" comes through reference()
            // and is kept.
            if (c == '<') {
                return fail(pos_, kInvalidToken);
            }
            // A character reference escapes the space rule below: "&#10;" leaves a real line break
            // in the value, while a typed one becomes a space.
            if (c == '&') {
                if (!reference(value)) {
                    return false;
                }
            } else if (isSpace(c)) {
                // Each line break or tab in a value reads as one space.
                pos_ += c == '\r' && pos_ + 1 < end_ && s_[pos_ + 1] == '\n' ? 2 : 1;
                value += ' ';
            } else {
                value += c;
                ++pos_;
            }
        }
    }

    // A character or entity reference at '&', appended to `out`.
    bool reference(std::string& out) {
        const std::size_t start = pos_;
        ++pos_;
        if (atEnd()) {
            return failAtEnd(kUnclosedToken);
        }
        if (peek() == '#') {
            const std::size_t from = ++pos_;
            // Takes any name characters, not just digits, so "&#12z;" is read to its ';' and then
            // refused as a whole, at the '&'.
            while (!atEnd() && isNameChar(peek())) {
                ++pos_;
            }
            if (atEnd()) {
                return failAtEnd(kUnclosedToken);
            }
            std::uint32_t c = 0;
            if (peek() != ';' ||
                !parseCharacterNumber(std::string_view(s_).substr(from, pos_ - from), c)) {
                return fail(start, kInvalidToken);
            }
            // "&#0;" has the right form but names no XML character, hence its own reason.
            if (!isXmlChar(c)) {
                return fail(start, kBadCharacterNumber);
            }
            ++pos_;
            appendUtf8(out, c);
            return true;
        }
        std::string_view entity;
        if (!name(entity)) {
            return false;
        }
        if (atEnd()) {
            return failAtEnd(kUnclosedToken);
        }
        if (peek() != ';') {
            return fail(start, kInvalidToken);
        }
        ++pos_;
        static const std::map<std::string_view, char> kPredefined = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
        // The predefined names come first, so a declaration cannot change what "&lt;" gives.
        if (const auto predefined = kPredefined.find(entity); predefined != kPredefined.end()) {
            out += predefined->second;
        } else if (const auto declared = entities_.find(std::string(entity));
                   declared != entities_.end()) {
            out += declared->second;
        } else if (!externalSubset_) {
            return fail(start, kUndefinedEntity);
        }
        return true;
    }

    // element() calls this only where neither '<' nor '&' stands, so each call takes at least one
    // character or fails.
    bool characterData() {
        const std::size_t from = pos_;
        while (!atEnd() && peek() != '<' && peek() != '&') {
            if (peek() == ']' && startsWith("]]>")) {
                addText(from, pos_);
                return fail(pos_, kInvalidToken);
            }
            ++pos_;
        }
        addText(from, pos_);
        return true;
    }

    // Character data with each line break read as "\n", as XML asks.
    void addText(std::size_t from, std::size_t to) {
        // Start of the stretch not yet handed over. For "a\r\nb" the '\r' at 1 sends "a" and "\n",
        // the '\n' is skipped, run becomes 3 and the last call sends "b".
        std::size_t run = from;
        for (std::size_t i = from; i < to; ++i) {
            if (s_[i] == '\r') {
                events_.text(s_.data() + run, i - run);
                events_.text("\n", 1);
                if (i + 1 < to && s_[i + 1] == '\n') {
                    ++i;
                }
                run = i + 1;
            }
        }
        events_.text(s_.data() + run, to - run);
    }

    const std::string& s_;
    const std::size_t end_;
    const char* const badReason_;
    SaxEvents& events_;
    std::size_t pos_ = 0;
    // Start of the token in hand, set by prolog, element and epilog on each turn; unclosed tokens
    // are reported there.
    std::size_t tokenStart_ = 0;
    // An offset into the UTF-8 text, not into the caller's input.
    std::size_t faultAt_ = 0;
    const char* reason_ = "";
    bool doctypeSeen_ = false;
    bool externalSubset_ = false;
    // General entities by name, filled while the prolog is read and so complete before the first
    // reference.
    std::map<std::string, std::string> entities_;
};

}  // namespace

bool readXml(const std::string& encoding, const char* xml, std::size_t length, SaxEvents& events,
             XmlFault& fault) {
    const Utf8Text text = toUtf8(encoding, xml, length);
    Reader reader(text, events);
    if (reader.read()) {
        return true;
    }
    // Written only on failure; a successful read leaves the caller's fault untouched.
    fault = reader.fault();
    return false;
}

}  // namespace engine
