// The client against the project's own time service, run as the user runs it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"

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
            // Ends with the test even if the test crashes, so no run waits on its output.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        HttpClient::instance()->dispatchReplies();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    HttpClient::destroyInstance();
    AutoreleasePool::instance().drain();

    ASSERT_TRUE(done);
    ASSERT_TRUE(succeeded) << body;
    // The game's reader of the reply has tests of its own; here the members are found as text.
    const auto member = [&body](const std::string& name, const std::string& value) {
        return std::regex_search(body, std::regex("\"" + name + "\" *: *" + value + "[,}]"));
    };
    EXPECT_TRUE(member("Year", "2024")) << body;
    EXPECT_TRUE(member("Month", "2")) << body;
    EXPECT_TRUE(member("Day", "29")) << body;
    for (const char* name : {"Hour", "Minute", "Second"}) {
        EXPECT_TRUE(member(name, "[0-9]+")) << name << ": " << body;
    }
}

}  // namespace
}  // namespace engine
