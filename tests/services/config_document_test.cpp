// The configuration document: its records, the hostile texts it refuses, and
// the fetch with its fallbacks against a real local HTTP server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/AtomicFile.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "services/API.hpp"
#include "services/ApiDocument.hpp"
#include "services/LocalHttpServer.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// Builds a small valid document around a version and a status. Both are pasted in unescaped, so
// they must not hold quotes or backslashes. x1 is fixed at 3, which the fetch test looks for.
std::string Document(const std::string& version, const std::string& status) {
    return R"({"info":{"name":"Starcoop","version":")" + version + R"(","status":")" + status +
           R"(","control":{"x1":3}},"admob":{"banner":"b-1"},"meta":{"rating":"r"}})";
}

// Points the resources at the source folder and collects the log lines for one test. The data
// folder and the listener are set outside the fixture, so TearDown must put both back; the
// listener also captures this and must not outlive it.
class ConfigDocument : public ::testing::Test {
protected:
    Scene scene;
    std::vector<std::string> log;
    std::string previousDir;

    void SetUp() override {
        previousDir = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
        Debug::SetListener([this](Debug::Level, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        Debug::SetListener(nullptr);
        Resources::SetDataDirectory(previousDir);
    }

    // An API object; with a link it fetches on its first frame.
    API& MakeApi(const std::string& link, float timeout = 2, bool editorLoad = false) {
        // The fields are filled between AddComponent and Awaken, so the component already has its
        // link, timeout and editor flag when it wakes.
        GameObject& o = scene.CreateObject("API");
        API& api = o.AddComponent<API>();
        api.ApiLink = link;
        api.Timeout = timeout;
        api.isEditorLoad = editorLoad;
        scene.Awaken(o);
        return api;
    }
    // Ticks until a line containing `text` is logged (or 8 s of real time pass).
    bool TickUntilLogged(const std::string& text) {
        // The limit is in real time because the server answers on its own thread, whatever the
        // scene's clock says. 8 s leaves room for the 2 s default timeout.
        const auto end = std::chrono::steady_clock::now() + 8s;
        while (std::chrono::steady_clock::now() < end) {
            scene.Tick(1.0f / 60);
            // The whole log is searched on each pass, so a line from an earlier fetch would match
            // at once. Clear the log before waiting for the same text again.
            for (const std::string& line : log) {
                if (line.find(text) != std::string::npos) return true;
            }
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    // Compares whole lines, unlike TickUntilLogged, which accepts a part of one.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // The shipped document as a reference value. Both results are dereferenced directly, so the
    // file must exist in the current data folder and parse.
    static ApiInfo Resource() { return *ApiDocument::Parse(*Resources::LoadText(API::SaveFileName)); }
};
}  // namespace

TEST_F(ConfigDocument, ShippedResourceReadsAndWritesItsMembersInOrder) {
    const ApiInfo shipped = Resource();
    EXPECT_EQ(shipped.info.version, "1.9");
    EXPECT_NE(shipped.info.status, "1") << "the shipped document lets the banner show";

    // An empty record must still write its keys, so the order can be checked without any values.
    const std::string json = ApiDocument::ToJson(ApiInfo{});
    const std::vector<std::string> order = {
        "\"info\"",           "\"store\"",     "\"name\"",         "\"package\"",      "\"version\"",
        "\"version_code\"",   "\"analytics\"", "\"sender_id\"",    "\"onesignal_id\"", "\"facebook_name\"",
        "\"facebook_token\"", "\"status\"",    "\"control\"",      "\"x1\"",           "\"x5\"",
        "\"admob\"",          "\"banner\"",    "\"interstitial\"", "\"rewarded\"",     "\"backup\"",
        "\"startapp\"",       "\"meta\"",      "\"keyword\"",      "\"moregame\"",     "\"rating\""};
    std::size_t at = 0;
    for (const std::string& key : order) {
        // Each search starts where the last key was found, so a key written too early is missed.
        // The quotes belong to the key: "version" does not match inside "version_code".
        const std::size_t found = json.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " out of order in " << json;
        at = found;
    }
    EXPECT_EQ(ApiDocument::Parse(ApiDocument::ToJson(shipped)), shipped);
}

TEST_F(ConfigDocument, HostileDocumentsAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // empty: the document reads
    };
    // The reason is looked for as a part of the error. The 10 MB text is 10485760 spaces and then
    // a valid {}, so only its size can get it refused. The long keyword value has 45 characters;
    // the message keeps the first 37 and adds three dots.
    const std::vector<Case> cases = {
        {"not JSON", "<html>oops</html>", "not JSON"},
        {"truncated", R"({"info":{"version":"1.9")", "not JSON"},
        {"an array", "[1,2]", "array, not a JSON object"},
        {"version a number", R"({"info":{"version":19}})", "\"version\" is 19, not a string"},
        {"info a string", R"({"info":"yes"})", "info record is string"},
        {"control a string", R"({"info":{"control":{"x2":"7"}}})", "\"x2\" is \"7\", not a 32-bit integer"},
        {"huge control", R"({"info":{"control":{"x1":99999999999}}})", "not a 32-bit integer"},
        {"fraction control", R"({"info":{"control":{"x1":1.5}}})", "not a 32-bit integer"},
        {"whole control written as a float", R"({"info":{"control":{"x1":7.0}}})", ""},
        {"long wrong value, cut in the message",
         R"({"meta":{"keyword":[1111111111,2222222222,3333333333,4444444444]}})",
         "is [1111111111,2222222222,3333333333,444..., not a string"},
        {"10 MB", std::string(10u << 20, ' ') + "{}", "bytes; at most"},
        {"missing members", R"({"meta":{}})", ""},
        {"nulls and unknown members", R"({"info":{"version":null,"extra":[1]},"more":1})", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<ApiInfo> doc = ApiDocument::Parse(c.text, &error);
        if (std::string(c.reason).empty()) {
            ASSERT_TRUE(doc) << c.what << ": " << error;
            // None of the readable texts gives a version: it is absent in two and null in one, and
            // both read as empty.
            EXPECT_EQ(doc->info.version, "") << c.what << ": a missing version reads empty";
        } else {
            EXPECT_FALSE(doc) << c.what;
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        }
    }
}

TEST_F(ConfigDocument, FetchUsesTheServerOrFallsBackToTheResource) {
    LocalHttpServer server;
    server.Serve("/good", {Document("2.0", "1")});
    server.Serve("/empty-version", {Document("", "1")});
    server.Serve("/garbage", {"{\"info\": oops"});
    server.Serve("/wrong-type", {R"({"info":{"version":2}})"});
    // Answers after 3 s, while the clients below wait 1 s.
    server.Serve("/slow", {Document("2.0", "1"), 200, 3000ms});
    server.Serve("/huge", {std::string(10u << 20, 'x')});
    // Redirects to itself, so following it never reaches a document.
    server.Serve("/loop", {"", 302, 0ms, "/loop"});
    server.Serve("/to-file", {"", 302, 0ms, "file:///etc/hostname"});

    struct Case {
        const char* path;
        std::vector<const char*> lines;  // logged, in this order
        bool fetched;                    // the server's document is in use (else the resource)
    };
    // Two lines mean that an answer arrived but its document was not usable, as with an empty
    // version. One line means that the request itself failed; /huge belongs here, so its body is
    // given up before it counts as received.
    const std::vector<Case> cases = {
        {"/good", {"Api requst data success!"}, true},
        {"/empty-version", {"Api requst data success!", "Web faild, load data local data"}, false},
        {"/garbage", {"Api requst data success!", "Web faild, load data local data"}, false},
        {"/wrong-type", {"Api requst data success!", "Web faild, load data local data"}, false},
        {"/missing", {"Request faild, load data local data"}, false},
        {"/slow", {"Request faild, load data local data"}, false},
        {"/huge", {"Request faild, load data local data"}, false},
        {"/loop", {"Request faild, load data local data"}, false},
        {"/to-file", {"Request faild, load data local data"}, false},
    };
    for (const Case& c : cases) {
        log.clear();
        API& api = MakeApi(server.Url(c.path), 1);
        // Set before the first tick starts the fetch. If neither the server's document nor the
        // resource replaced the record, "stale" would remain and fail the checks below.
        api.Infor.info.version = "stale";
        // Waits for the last expected line; the earlier ones must be in the log by then.
        ASSERT_TRUE(TickUntilLogged(c.lines.back())) << c.path;
        std::size_t at = 0;
        for (const char* line : c.lines) {
            auto found = std::find(log.begin() + static_cast<std::ptrdiff_t>(at), log.end(), std::string(line));
            EXPECT_NE(found, log.end()) << c.path << ": " << line;
            if (found != log.end()) at = static_cast<std::size_t>(found - log.begin());
        }
        if (c.fetched) {
            EXPECT_EQ(api.Infor.info.version, "2.0");
            EXPECT_EQ(api.Infor.info.control.x1, 3);
            EXPECT_TRUE(API::BannerSwitchedOff()) << "\"status\" 1 turns the banner off";
        } else {
            EXPECT_EQ(api.Infor, Resource()) << c.path;
            EXPECT_FALSE(API::BannerSwitchedOff()) << c.path;
            if (c.lines.size() == 1) {
                EXPECT_FALSE(Logged("Api requst data success!")) << c.path;
            }
        }
        // The object must be gone before the next case, since a second API destroys itself while
        // the first one lives.
        scene.Destroy(api.gameObject());
        scene.Tick(1.0f / 60);
    }
}

TEST_F(ConfigDocument, OneInstanceFetchesAtStartWithoutHoldingUpTheFrame) {
    LocalHttpServer server;
    server.Serve("/config", {Document("2.1", "0"), 200, 300ms});
    API& first = MakeApi(server.Url("/config"));
    // Loads the resource before any frame runs, so version 1.9 is in place while the fetch is
    // under way.
    first.LoadLocalData();
    EXPECT_TRUE(Logged("Load data from local"));
    EXPECT_EQ(first.Infor, Resource());
    API& second = MakeApi("");
    EXPECT_EQ(API::Instance, &first);

    const auto before = std::chrono::steady_clock::now();
    scene.Tick(1.0f / 60);  // Start: the fetch begins in the background
    // The server holds its answer for 300 ms, so a frame that waited for it would go over the 200
    // ms limit.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 200ms) << "the frame does not wait for the server";
    EXPECT_EQ(first.Infor.info.version, "1.9") << "the resource stays in use until the document arrives";
    EXPECT_EQ(scene.FindObjectOfType<API>(true), &first) << "the second object destroyed itself";
    (void)second;
    ASSERT_TRUE(TickUntilLogged("Api requst data success!"));
    EXPECT_EQ(first.Infor.info.version, "2.1");
    // AppVersion does not follow the fetched document, which says 2.1.
    EXPECT_EQ(first.AppVersion, "1.9");
}

TEST_F(ConfigDocument, EditorLoadStoresTheDocumentInsideTheDataFolderOnly) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const fs::path data = fs::temp_directory_path() / ("starcoop-config-" + std::to_string(::getpid()));
    fs::create_directories(data);
    // The fallback reads from the data folder, so the temporary one needs its own copy before the
    // refused document arrives.
    fs::copy_file(fs::path(STARCOOP_SOURCE_DIR) / "GameInfor.json", data / "GameInfor.json");
    Resources::SetDataDirectory(data.string());
    LocalHttpServer server;
    server.Serve("/config", {Document("3.0", "0")});
    server.Serve("/garbage", {"not a document"});

    API& api = MakeApi(server.Url("/garbage"), 2, true);
    ASSERT_TRUE(TickUntilLogged("Web faild, load data local data"));
    EXPECT_FALSE(fs::exists(API::EditorCopyPath())) << "a refused document is not stored";

    // The refused fetch also logged "Api requst data success!", so without this the wait below
    // would end before the second fetch is done.
    log.clear();
    api.ApiLink = server.Url("/config");
    api.LoadDataFormServer(true);
    ASSERT_TRUE(TickUntilLogged("Api requst data success!"));
    const fs::path copy = data / "Assets/API/Resources/GameInfor.json";
    EXPECT_EQ(fs::path(API::EditorCopyPath()), copy);
    // The stored copy is the text as the server sent it, not a rewrite by ToJson, which would add
    // the members this document lacks.
    EXPECT_EQ(AtomicFile::Read(copy.string(), 1 << 20), Document("3.0", "0"));
    fs::remove_all(data);
}
