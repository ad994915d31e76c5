#pragma once

// A real HTTP server inside the test binary, on 127.0.0.1 and a port the system
// picks. Each path answers with the response a test put there; anything else is
// a 404. No test reaches further than this machine.

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    struct Response {
        Response() = default;
        Response(std::string body_, int status_ = 200, std::chrono::milliseconds delay_ = {},
                 std::string location_ = {})
            : body(std::move(body_)), status(status_), delay(delay_), location(std::move(location_)) {}
        std::string body;
        int status = 200;
        std::chrono::milliseconds delay{0};  // before the body is sent
        std::string location;                // a redirect's target (status 302)
    };

    LocalHttpServer() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Response r;
            {
                std::lock_guard lock(mutex_);
                auto it = responses_.find(request.path);
                if (it == responses_.end()) {
                    response.status = 404;
                    response.set_content("no such page", "text/plain");
                    return;
                }
                r = it->second;
            }
            if (r.delay.count() > 0) std::this_thread::sleep_for(r.delay);
            response.status = r.status;
            if (!r.location.empty()) response.set_header("Location", r.location);
            response.set_content(r.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Serve(const std::string& path, Response response) {
        std::lock_guard lock(mutex_);
        responses_[path] = std::move(response);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Response> responses_;
};
