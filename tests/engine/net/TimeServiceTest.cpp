// The client against the project's own time service, run as the user runs it.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"
#include "tests/support/Headless.h"

namespace engine {
namespace {

// Starts the service on a free port with a fixed date and reads its address from its first line.
class TimeServiceProcess {
public:
    explicit TimeServiceProcess(const char* date) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(AEROLANCE_PYTHON, AEROLANCE_PYTHON, AEROLANCE_TIME_SERVICE, "--port", "0",
                  "--date", date, "--quiet", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        close(out[0]);
        const std::string prefix = "time service at ";
        if (line.rfind(prefix, 0) == 0) {
            baseUrl_ = line.substr(prefix.size());
        }
    }
    ~TimeServiceProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    TimeServiceProcess(const TimeServiceProcess&) = delete;
    TimeServiceProcess& operator=(const TimeServiceProcess&) = delete;

    [[nodiscard]] const std::string& baseUrl() const { return baseUrl_; }

private:
    pid_t pid_ = -1;
    std::string baseUrl_;
};

TEST(TimeService, AnswersTheClientWithItsDate) {
    TimeServiceProcess service("2024-02-29");
    ASSERT_FALSE(service.baseUrl().empty());

    std::string body;
    bool succeeded = false;
    bool done = false;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(service.baseUrl() + "WebTime.svc/");
    request->setTag("WebTime");
    request->setResponseCallback(nullptr, [&](HttpClient*, HttpResponse* response) {
        succeeded = response->succeeded();
        body = response->body();
        done = true;
    });
    HttpClient::instance()->send(request);
    harness::stepUntil([&] { return done; });
    HttpClient::destroyInstance();
    AutoreleasePool::instance().drain();

    ASSERT_TRUE(done);
    ASSERT_TRUE(succeeded) << body;
    rapidjson::Document reply;
    reply.Parse(body.c_str());
    ASSERT_TRUE(reply.IsObject()) << body;
    for (const char* member : {"Year", "Month", "Day", "Hour", "Minute", "Second"}) {
        ASSERT_TRUE(reply.HasMember(member) && reply[member].IsInt()) << member;
    }
    EXPECT_EQ(reply["Year"].GetInt(), 2024);
    EXPECT_EQ(reply["Month"].GetInt(), 2);
    EXPECT_EQ(reply["Day"].GetInt(), 29);
}

}  // namespace
}  // namespace engine
