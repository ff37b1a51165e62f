#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"

namespace engine {

// The outcome of one request, handed to its callback on the main loop.
class HttpResponse : public Ref {
public:
    bool init(HttpRequest* request, bool succeeded, long responseCode, std::string body,
              std::string errorText);

    // The transfer finished, the status was 2xx and the body was within the cap.
    [[nodiscard]] bool succeeded() const { return succeeded_; }
    [[nodiscard]] long responseCode() const { return responseCode_; }  // 0: no HTTP reply.
    [[nodiscard]] const std::string& body() const { return body_; }
    [[nodiscard]] const std::string& errorText() const { return errorText_; }  // Empty on success.
    [[nodiscard]] HttpRequest* request() const { return request_.get(); }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::string body_;
    std::string errorText_;
};

}  // namespace engine
