// The client against the project's own time service, run as the user runs it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"
#include "tests/support/Headless.h"

namespace engine {
namespace {

// Starts the service on a free port with a fixed date and reads its address from its first line.
class TimeServiceProcess {
public:
    // Blocks until the child prints its first line or its output closes. When the pipe, the fork
    // or the start fails, or the line has another form, baseUrl() stays empty, and the tests check
    // it before fetching.
    explicit TimeServiceProcess(const char* date, const std::string& certificate = "",
                                const std::string& key = "") {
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
            if (certificate.empty()) {
                execl(AEROLANCE_PYTHON, AEROLANCE_PYTHON, AEROLANCE_TIME_SERVICE, "--port", "0",
                      "--date", date, "--quiet", static_cast<char*>(nullptr));
            } else {
                execl(AEROLANCE_PYTHON, AEROLANCE_PYTHON, AEROLANCE_TIME_SERVICE, "--port", "0",
                      "--date", date, "--quiet", "--tls-cert", certificate.c_str(), "--tls-key",
                      key.c_str(), static_cast<char*>(nullptr));
            }
            // Reached only when execl fails. _exit skips the exit handlers and stdio buffers
            // copied from the test process; the pipe then closes and the parent reads an empty
            // line.
            _exit(127);
        }
        // The parent must drop its own write end: while that is open, read would wait forever
        // instead of returning 0 after a child that died without printing a line.
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        close(out[0]);
        const std::string prefix = "time service at ";
        // rfind from position 0 matches at the start only. The rest of the line is the address;
        // the tests append the path to it directly, so it has to end in a slash.
        if (line.rfind(prefix, 0) == 0) {
            baseUrl_ = line.substr(prefix.size());
        }
    }
    ~TimeServiceProcess() {
        // pid_ is -1 when the pipe or the fork failed, and kill(-1) would signal every process the
        // user may signal. The wait reaps the child, so no zombie is left.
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

struct Reply {
    bool done = false;
    bool succeeded = false;
    std::string body;
    std::string error;
};

// Sends one request and steps until the callback has filled the reply. The callback writes to this
// local, so it must not run after the return. done stays false if the stepping ends without an
// answer, so callers check it first.
Reply fetch(const std::string& url) {
    Reply reply;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setTag("WebTime");
    request->setResponseCallback(nullptr, [&reply](HttpClient*, HttpResponse* response) {
        reply.succeeded = response->succeeded();
        reply.body = response->body();
        reply.error = response->errorText();
        reply.done = true;
    });
    HttpClient::instance()->send(request);
    harness::stepUntil([&reply] { return reply.done; });
    HttpClient::destroyInstance();
    AutoreleasePool::instance().drain();
    return reply;
}

TEST(TimeService, AnswersTheClientWithItsDate) {
    TimeServiceProcess service("2024-02-29");
    ASSERT_FALSE(service.baseUrl().empty());
    const Reply reply = fetch(service.baseUrl() + "WebTime.svc/");
    ASSERT_TRUE(reply.done);
    ASSERT_TRUE(reply.succeeded) << reply.body;
    const std::string& body = reply.body;
    // The game's reader of the reply has tests of its own; here the members are found as text.
    const auto member = [&body](const std::string& name, const std::string& value) {
        // The closing comma or brace ends the value, so "2" does not match 29. value is itself a
        // pattern, as [0-9]+ for the clock members shows.
        return std::regex_search(body, std::regex("\"" + name + "\" *: *" + value + "[,}]"));
    };
    EXPECT_TRUE(member("Year", "2024")) << body;
    EXPECT_TRUE(member("Month", "2")) << body;
    EXPECT_TRUE(member("Day", "29")) << body;
    for (const char* name : {"Hour", "Minute", "Second"}) {
        EXPECT_TRUE(member(name, "[0-9]+")) << name << ": " << body;
    }
}

// A certificate authority made for the test, the service's certificate signed by it for
// 127.0.0.1, and a second authority that signed nothing.
class ThrowawayCertificates {
public:
    ThrowawayCertificates() {
        // mkdtemp replaces the six X in place, so it needs a writable string; on failure folder_
        // stays empty and made() false.
        std::string pattern = (std::filesystem::temp_directory_path() / "tls-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        // Makes two self-signed authorities, then a server key and a certificate signed by ca. &&
        // stops at the first failure; the loop needs its own exit, since its status would be that
        // of the last round alone. The certificate gets its address from san.ext when it is
        // signed.
        const std::string script =
            "cd '" + folder_ +
            "' && printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext"
            " && for ca in ca other; do openssl req -x509 -newkey ec -pkeyopt "
            "ec_paramgen_curve:prime256v1 -nodes -days 2 -subj \"/CN=Aerolance test $ca\" "
            "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign "
            "-keyout $ca.key -out $ca.pem || exit 1; done"
            " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
            "-subj /CN=127.0.0.1 -keyout server.key -out server.csr"
            " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
            "-days 2 -extfile san.ext -out server.pem";
        made_ = std::system(("(" + script + ") > '" + file("openssl.log") + "' 2>&1").c_str()) == 0;
    }
    ~ThrowawayCertificates() {
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }
    ThrowawayCertificates(const ThrowawayCertificates&) = delete;
    ThrowawayCertificates& operator=(const ThrowawayCertificates&) = delete;

    [[nodiscard]] bool made() const { return made_; }
    [[nodiscard]] std::string file(const std::string& name) const { return folder_ + "/" + name; }
    [[nodiscard]] std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string folder_;
    bool made_ = false;
};

// The phone has no certificate store libcurl finds, so the game hands it a bundle: the client
// trusts exactly that bundle, and the system's store when it has none.
TEST(TimeService, HttpsTrustsTheGivenAuthoritiesOnly) {
    // Declared before the service, so destroyed after it: the service stops before its certificate
    // and key are removed.
    const ThrowawayCertificates certificates;
    ASSERT_TRUE(certificates.made()) << certificates.read("openssl.log");
    TimeServiceProcess service("2024-02-29", certificates.file("server.pem"),
                               certificates.file("server.key"));
    ASSERT_EQ(service.baseUrl().rfind("https://127.0.0.1:", 0), 0u) << service.baseUrl();
    const std::string url = service.baseUrl() + "WebTime.svc/";

    struct Case {
        const char* what;
        std::string authorities;
        bool trusted;
    };
    // The trusted authority comes second in "both", so a client that reads only the first
    // certificate of a bundle fails there. The last case follows trusted ones, so a bundle that
    // stays in force shows up.
    const std::vector<Case> cases = {
        {"the system's store", "", false},
        {"another authority", certificates.read("other.pem"), false},
        {"the service's authority", certificates.read("ca.pem"), true},
        {"both", certificates.read("other.pem") + certificates.read("ca.pem"), true},
        {"back to the system's", "", false},
    };
    for (const Case& c : cases) {
        HttpClient::setCertificateAuthorities(c.authorities);
        const Reply reply = fetch(url);
        ASSERT_TRUE(reply.done) << c.what;
        EXPECT_EQ(reply.succeeded, c.trusted) << c.what << ": " << reply.error;
        EXPECT_EQ(reply.body.find("\"Year\": 2024") != std::string::npos, c.trusted) << c.what;
    }
    // The setting belongs to the class and would otherwise carry over to tests that run later in
    // this process.
    HttpClient::setCertificateAuthorities("");
}

}  // namespace
}  // namespace engine
