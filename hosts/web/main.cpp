#include <emscripten/emscripten.h>

#include "hosts/web/WebHost.h"

namespace {

// clang-format off
EM_JS(char*, pageQuery, (), {
    return allocateUTF8(location.search);
});
// clang-format on

}  // namespace

int main() {
    char* query = pageQuery();
    // The host lives as long as the page: the frame loop never returns here.
    auto* host = new aerolance::WebHost(aerolance::webSettings(query));
    free(query);
    return host->run() ? 0 : 1;
}
