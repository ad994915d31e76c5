/*
 * Sends web requests from a coroutine to a tiny local server and checks the text or error that
 * comes back. The server answers on its own thread while the test keeps ticking the scene, because
 * the waiting task resumes only inside a tick. Fetcher copies the outcome into its fields and
 * raises a flag, which ends the ticking.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/core/Scene.hpp"
#include "platform/web/WebRequest.hpp"

namespace {
// Answers one connection on 127.0.0.1 with a fixed HTTP response.
class OneShotServer {
public:
    explicit OneShotServer(std::string response) : response_(std::move(response)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Port 0 let the system pick a free port, read back above. Listening starts before the
        // thread does, so a client may connect before accept is reached.
        listen(fd_, 1);
        thread_ = std::thread([this] {
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            (void)!read(c, buf, sizeof buf);
            (void)!write(c, response_.data(), response_.size());
            close(c);
        });
    }
    ~OneShotServer() {
        // Wakes the thread if it still waits in accept; otherwise join would hang when no client
        // ever came.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/account/quorra/p1"; }

private:
    std::string response_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class Fetcher : public Cloneable<Fetcher> {
public:
    std::string url, text, error;
    bool finished = false;
    Task Fetch() {
        WebRequest r = WebRequest::Get(url, 5);
        co_await r;
        text = r.text();
        error = r.error();
        // Set last, so whoever sees the flag finds text and error already filled in.
        finished = true;
    }
};

// The short sleeps give the request real time to finish, since simulated ticks pass at once. It
// gives up after 2000 rounds without reporting it, so callers check the flag or the result
// themselves.
void RunUntil(Scene& scene, const bool& flag) {
    for (int i = 0; i < 2000 && !flag; ++i) {
        scene.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
}  // namespace

TEST(WebRequest, DeliversTheBodyToTheAwaitingTask) {
    // Content-Length matches the 11 bytes of the body.
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\n{\"Items\":1}");
    Scene scene;
    auto& f = scene.CreateAwakeObject("f").AddComponent<Fetcher>();
    f.url = server.url();
    f.StartCoroutine(f.Fetch());
    RunUntil(scene, f.finished);
    ASSERT_TRUE(f.finished);
    EXPECT_EQ(f.error, "");
    EXPECT_EQ(f.text, "{\"Items\":1}");
}

TEST(WebRequest, ReportsHttpErrorsAndRefusesOtherSchemes) {
    OneShotServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    Scene scene;
    auto& f = scene.CreateAwakeObject("f").AddComponent<Fetcher>();
    f.url = server.url();
    f.StartCoroutine(f.Fetch());
    RunUntil(scene, f.finished);
    EXPECT_EQ(f.error, "HTTP 404");

    auto& g = scene.CreateAwakeObject("g").AddComponent<Fetcher>();
    // No server is involved: the scheme itself is refused, yet the task still finishes, with an
    // error and no text.
    g.url = "file:///etc/hostname";
    g.StartCoroutine(g.Fetch());
    RunUntil(scene, g.finished);
    ASSERT_TRUE(g.finished);
    EXPECT_NE(g.error, "");
    EXPECT_EQ(g.text, "");
}
