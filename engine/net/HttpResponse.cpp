/*
 * Fills a response with one transfer's outcome and shares ownership of its request, which stays
 * readable as long as the response lives.
 */
#include "engine/net/HttpResponse.h"

#include <utility>

namespace engine {

bool HttpResponse::init(HttpRequest* request, bool succeeded, long responseCode, std::string body,
                        std::string errorText) {
    request_ = request;
    succeeded_ = succeeded;
    responseCode_ = responseCode;
    body_ = std::move(body);
    errorText_ = std::move(errorText);
    return true;
}

}  // namespace engine
