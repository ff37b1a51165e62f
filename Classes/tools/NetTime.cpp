#include "Classes/tools/NetTime.h"

#include <rapidjson/document.h>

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

bool NetTime::readJson(const std::string& text) {
    rapidjson::Document document;
    // Iterative, so a reply nested thousands deep cannot exhaust a phone thread's small stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        return false;
    }
    const char* const names[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
    int values[6] = {};
    for (int i = 0; i < 6; ++i) {
        const auto member = document.FindMember(names[i]);
        if (member == document.MemberEnd() || !member->value.IsInt()) {
            return false;
        }
        values[i] = member->value.GetInt();
    }
    m_year = values[0];
    m_mon = values[1];
    m_day = values[2];
    hour = values[3];
    minute = values[4];
    second = values[5];
    return true;
}
