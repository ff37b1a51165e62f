#include "Classes/tools/NetTime.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <utility>

#include "Classes/foundation/GameSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

bool NetTime::init() {
    return Node::init();
}

NetTime::~NetTime() = default;

void NetTime::requestNetTime() {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(GameSettings::current().timeServiceUrl());
    request->setTag("WebTime");
    request->setResponseCallback(
        this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
            onHttpComplete(client, response);
        });
    // The client hands the reply over on the main loop; the menu never waits for it.
    engine::HttpClient::instance()->send(request);
}

void NetTime::onHttpComplete(engine::HttpClient* client, engine::HttpResponse* response) {
    // A fresh client for the next request; one still waited for by a newer menu is kept.
    if (client == nullptr || client->pendingCount() == 0) {
        engine::HttpClient::destroyInstance();
    }
    if (response == nullptr || !response->succeeded() || !readJson(response->body())) {
        return;
    }
    engine::Node* target = target_.get();
    // The menu that asked may have been replaced meanwhile; its decision must not run then.
    if (target != nullptr && target->isRunning() && callback_) {
        callback_(target, this);
    }
}

namespace {

// Collects the six integer members of the reply as RapidJSON's reader walks it: the reply must
// be an object, and the first of each of its members named so must be an integer of int's range.
//
// The reader runs without a document, in place and recursively: a RapidJSON 1.1 stack offsets
// its null pointer on its first push (undefined behaviour), and this way nothing is pushed. The
// nesting a recursive read could follow off a phone thread's small stack is cut short here.
class TimeReplyHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TimeReplyHandler> {
public:
    static constexpr int kMembers = 6;
    static constexpr const char* kNames[kMembers] = {"Year", "Month",  "Day",
                                                     "Hour", "Minute", "Second"};
    static constexpr int kMaxDepth = 16;

    bool StartObject() { return value(Kind::Container) && enter(); }
    bool EndObject(rapidjson::SizeType /*members*/) { return leave(); }
    bool StartArray() { return depth_ > 0 && value(Kind::Container) && enter(); }
    bool EndArray(rapidjson::SizeType /*elements*/) { return leave(); }
    bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        member_ = -1;
        for (int i = 0; depth_ == 1 && i < kMembers; ++i) {
            if (std::strlen(kNames[i]) == length && std::memcmp(kNames[i], text, length) == 0) {
                member_ = i;
            }
        }
        return true;
    }
    bool Int(int number) { return value(Kind::Integer, number); }
    bool Uint(unsigned number) {
        return number <= static_cast<unsigned>(INT_MAX)
                   ? value(Kind::Integer, static_cast<int>(number))
                   : value(Kind::Other);
    }
    bool Default() { return value(Kind::Other); }  // Every other scalar.

    [[nodiscard]] bool complete() const {
        return std::all_of(std::begin(read_), std::end(read_), [](bool read) { return read; });
    }
    [[nodiscard]] int member(int index) const { return values_[index]; }

private:
    enum class Kind { Integer, Container, Other };

    bool value(Kind kind, int number = 0) {
        if (depth_ == 0) {
            return kind == Kind::Container;  // The root, which StartArray has already refused.
        }
        const int member = std::exchange(member_, -1);
        if (member < 0 || read_[member]) {
            return true;
        }
        if (kind != Kind::Integer) {
            return false;
        }
        values_[member] = number;
        read_[member] = true;
        return true;
    }
    bool enter() { return ++depth_ <= kMaxDepth; }
    bool leave() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    int member_ = -1;  // Which of ours the next value is: it follows its key at the top level.
    int values_[kMembers] = {};
    bool read_[kMembers] = {};
};

}  // namespace

bool NetTime::readJson(const std::string& text) {
    // Read in place, so from a copy that ends in the NUL the reader stops at; a NUL inside the
    // reply would end it early.
    if (text.find('\0') != std::string::npos) {
        return false;
    }
    std::string copy = text;
    rapidjson::InsituStringStream stream(copy.data());
    rapidjson::Reader reader;
    TimeReplyHandler handler;
    if (reader.Parse<rapidjson::kParseInsituFlag>(stream, handler).IsError() ||
        !handler.complete()) {
        return false;
    }
    m_year = handler.member(0);
    m_mon = handler.member(1);
    m_day = handler.member(2);
    hour = handler.member(3);
    minute = handler.member(4);
    second = handler.member(5);
    return true;
}
