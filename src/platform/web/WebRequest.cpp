/*
 * Fetches URLs one after another on a worker thread and hands each result back through a state
 * shared with the request. Get fills the state and queues it, the worker takes it off and Fetch
 * runs the transfer, storing `done` last. The result fields have no lock, so a caller may read
 * them only once isDone has returned true, whether it polls or awaits.
 */
#include "platform/web/WebRequest.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/tasks/TaskScheduler.hpp"
#include "platform/web/CurlLibrary.hpp"

// Owned jointly by the request and the worker, so dropping the request during a transfer leaves
// the worker a valid state. The inputs are written before Push, whose mutex makes them visible to
// the worker.
struct WebRequest::State {
    std::string url;
    long timeoutMs = 10000;
    std::size_t maxBytes = kMaxBytes;
    std::string text;
    std::string error;
    long status = 0;
    bool tooLarge = false;
    std::atomic<bool> done{false};
};

namespace {
// One worker runs the requests in order; it is joined when the process ends.
class Worker {
public:
    static Worker& Instance() {
        static Worker w;
        return w;
    }
    void Push(std::shared_ptr<WebRequest::State> s) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(s));
        }
        // Notified after the lock is released, so the woken thread doesn't have to wait for it.
        wake_.notify_one();
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // `stopping_` ends an idle worker, while this flag reaches a transfer under way through
        // OnProgress. Both are set before the join, and the library is closed after it because
        // Fetch calls into it.
        aborting_.store(true, std::memory_order_relaxed);
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        CurlLibrary::Close();
    }

private:
    // The library is opened and initialised here, on the thread of the first
    // request's caller: its TLS library keeps per-thread state for the thread
    // that initialised it, which the end of the program then frees.
    Worker() : lib_(CurlLibrary::Open(why_)) {
        // Started in the body, when the members Run uses have all been constructed.
        thread_ = std::thread([this] { Run(); });
    }

    void Run() {
        for (;;) {
            std::shared_ptr<WebRequest::State> s;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Checked before the queue, so requests still waiting are failed rather than
                // fetched.
                if (stopping_) {
                    for (auto& q : queue_) Fail(*q, "cancelled: the program is ending");
                    return;
                }
                // Taken out under the lock but fetched without it, so Push never waits for a
                // transfer.
                s = std::move(queue_.front());
                queue_.pop_front();
            }
            Fetch(*s);
        }
    }

    static void Fail(WebRequest::State& s, std::string why) {
        s.error = std::move(why);
        // Stored after the error text: the release here pairs with the acquire in isDone.
        s.done.store(true, std::memory_order_release);
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* s = static_cast<WebRequest::State*>(user);
        const size_t n = size * count;
        // Checked before appending: with a limit of 1000 and 900 bytes held, a piece of 200 is
        // refused whole, while one of 100 still fits.
        if (s->text.size() + n > s->maxBytes) {
            s->tooLarge = true;
            return 0;  // aborts the transfer
        }
        s->text.append(data, n);
        return n;
    }

    static int OnProgress(void* aborting, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // A non-zero result makes libcurl abort the transfer.
        return static_cast<std::atomic<bool>*>(aborting)->load(std::memory_order_relaxed) ? 1 : 0;
    }

    void Fetch(WebRequest::State& s) {
        const CurlLibrary* lib = lib_;
        if (!lib) return Fail(s, "the web client is not available: " + why_);
        CURL* curl = lib->easy_init();
        if (!curl) return Fail(s, "the web client could not start");
        char message[CURL_ERROR_SIZE] = {};
        lib->easy_setopt(curl, CURLOPT_URL, s.url.c_str());
        lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Numbers are passed as long because easy_setopt is variadic and reads a long for these
        // options.
        lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, s.timeoutMs);
        // Keeps libcurl from using signals for timeouts, which would not suit a transfer on a
        // worker thread.
        lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
        lib->easy_setopt(curl, CURLOPT_WRITEDATA, &s);
        // A request still running when the program ends is cut off instead of holding the exit up to its timeout.
        lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &aborting_);
        lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        const CURLcode rc = lib->easy_perform(curl);
        // Must be read before the cleanup frees the handle; it stays 0 when no response arrived.
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &s.status);
        lib->easy_cleanup(curl);
        if (rc == CURLE_WRITE_ERROR && s.tooLarge) {
            s.text.clear();
            return Fail(s, "the response is larger than allowed");
        }
        if (rc != CURLE_OK) {
            s.text.clear();
            return Fail(s, message[0] ? message : lib->easy_strerror(rc));
        }
        // For libcurl an HTTP error status is still a completed transfer, so it is turned into an
        // error here; unlike the failures above, the body is kept.
        if (s.status >= 400) return Fail(s, "HTTP " + std::to_string(s.status));
        s.done.store(true, std::memory_order_release);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<WebRequest::State>> queue_;
    bool stopping_ = false;
    std::atomic<bool> aborting_{false};
    // Must stay declared before lib_: members are initialised in this order, and Open writes its
    // reason here.
    std::string why_;  // why the library cannot be had
    const CurlLibrary* lib_ = nullptr;
    std::thread thread_;
};
}  // namespace

WebRequest WebRequest::Get(std::string url, float timeoutSeconds, std::size_t maxBytes) {
    WebRequest r;
    r.state_ = std::make_shared<State>();
    r.state_->url = std::move(url);
    r.state_->timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    r.state_->maxBytes = maxBytes;
    Worker::Instance().Push(r.state_);
    return r;
}

// A request without a state is never done; the accessors below need one made by Get.
bool WebRequest::isDone() const { return state_ && state_->done.load(std::memory_order_acquire); }
const std::string& WebRequest::error() const { return state_->error; }
const std::string& WebRequest::text() const { return state_->text; }
long WebRequest::responseCode() const { return state_->status; }

void WebRequest::await_suspend(std::coroutine_handle<> h) {
    // The scheduler is given `this` to poll, so the request must stay at its address until the
    // coroutine resumes.
    TaskScheduler::Current()->SuspendCurrent(
        h, TaskScheduler::Wait::Until, 0, [](void* self) { return static_cast<WebRequest*>(self)->isDone(); }, this);
}
