#pragma once

#include <coroutine>
#include <memory>
#include <string>

// A web GET that runs on a worker thread; its result is read on the main thread.
// Await it in a timed task:
//
//   WebRequest request = WebRequest::Get(url);
//   co_await request;                 // resumes in the first tick after it ends
//   if (!request.error().empty()) ... else use request.text()
//
// Only http and https addresses are fetched (redirects too); a response larger
// than maxBytes is an error, so a bad server cannot exhaust memory.
class WebRequest {
public:
    static constexpr std::size_t kMaxBytes = 4u << 20;

    static WebRequest Get(std::string url, float timeoutSeconds = 10, std::size_t maxBytes = kMaxBytes);

    bool isDone() const;
    // Empty when the request succeeded (HTTP status below 400).
    const std::string& error() const;
    const std::string& text() const;
    long responseCode() const;

    bool await_ready() const { return isDone(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const {}

    struct State;

private:
    std::shared_ptr<State> state_;
};
