#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "services/ApiRecords.hpp"

// The long-lived service object that holds the configuration document, and the
// ad operations the pages call (every one fire-and-forget).
//
// One instance: a second API object destroys itself when it wakes. When ApiLink
// is set, the instance fetches the document once in the background when it
// starts (LoadDataFormServer); nothing waits for it, and until it arrives the
// document set on the component is the one in use. The loading operations are
// in ApiLoader.cpp.
class API : public Cloneable<API> {
public:
    inline static API* Instance = nullptr;

    // The name of the resource shipped with the game that is the fallback document.
    static constexpr const char* SaveFileName = "GameInfor";

    std::string AppVersion = "1.9";
    std::string ApiLink;        // the configuration server's address; empty: nothing is fetched
    std::string ApiIOSLink;     // a second address, not used
    ApiInfo Infor;              // the configuration document in use
    float Timeout = 10;         // seconds a fetch may take before it counts as failed
    bool isEditorLoad = false;  // the start-up fetch also stores the fetched document (development)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the request task: fetch ApiLink, fall back to the resource on a
    // transport error or an unusable document, then InitApi().
    void LoadDataFormServer(bool isEditorLoad);
    // Logs "Load data from local", reads the resource into Infor, then InitApi().
    void LoadLocalData();
    // Run after a document is loaded; it has nothing further to apply.
    void InitApi();
    // The request task LoadDataFormServer starts.
    Task RequsetData(bool isEditorLoad);
    // Where isEditorLoad stores a fetched document, under the data folder.
    static std::string EditorCopyPath();

    // True when the document in use switches the banner off ("status" of "info" is "1").
    static bool BannerSwitchedOff();

    // One interstitial (the gift buttons, the result popup's home button).
    static void ShowFull();
    // One interstitial (result popups, replay, next level, pause, closing info, achievements, shop).
    static void ShowFullWithX1();
    // The bottom banner, unless the document switches it off.
    static void ShowBanner();
    // Hides the banner (also after the switch turned it off).
    static void HideBanner();
    // Analytics: not collected.
    static void GaLog(std::string_view /*category*/, std::string_view /*action*/) {}
    static void GaLogScene(std::string_view /*scene*/) {}

private:
    // Reads the resource into Infor (kept as it was, with a log line, when the resource is unusable).
    void ParseLocal();
};
