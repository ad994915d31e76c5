/*
 * Sets up the configuration service and the popup that asks before a restore. The service gets its
 * settings first, then loads its local document, and only then is its object awakened. The popup
 * is wired to its own buttons and back key, and its pointers to the text and back event are filled
 * in here.
 */
#include "scene/Services.hpp"

#include <string>

#include "frontend/BackButtonController.hpp"
#include "frontend/PopupRestore.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "scene/UiKit.hpp"
#include "services/API.hpp"
#include "services/NotificationManager.hpp"
#include "services/ServiceSettings.hpp"

API& BuildServices(Scene& scene, GameObject& parent) {
    GameObject& root = scene.CreateObject("API", &parent);
    API& api = root.AddComponent<API>();
    const ServiceSettings& settings = ServiceSettings::Current();
    api.ApiLink = settings.ApiLink;
    api.Timeout = settings.ClampedTimeout();
    api.isEditorLoad = settings.StoreConfig;
    // The document shipped with the game is the one in use until a fetched one replaces it.
    api.LoadLocalData();
    // The handler is static and captures nothing, so it does not depend on the lifetime of this
    // scene's objects.
    GameData::OnRestoredNotice = [](const std::string& title, const std::string& text) {
        NotificationManager::ShowNotification(title, text);
    };
    // Waking comes last, so the component already has its link, timeout and local document by
    // then.
    scene.Awaken(root);
    return api;
}

PopupRestore& BuildRestorePopup(Scene& scene, GameObject& canvas) {
    constexpr Vector2 kCentre{0.5f, 0.5f};
    constexpr Vector2 kBottom{0.5f, 0};
    GameObject& node = ui::PageNode(scene, "PopupRestore", canvas, 0.7f);
    PopupRestore& popup = node.AddComponent<PopupRestore>();
    // No CanvasGroup is added here: the page node has to bring one.
    popup.CanvasGroup = node.GetComponent<CanvasGroup>();
    BackButtonEvent& back = node.AddComponent<BackButtonEvent>();
    // `popup` refers to the component on this same node, so the capture stays valid after this
    // function returns.
    back.BackEvent = [&popup] { popup.Close(); };
    popup.Back = &back;

    GameObject& panel = ui::Panel(scene, "Panel", node, {640, 520}, {0, 0}, "RESTORE", true);
    ui::Picture(scene, "Icon", panel, "ui_icon_restore", {0.5f, 1}, {110, 110}, {0, -135}, ui::kCyan);
    Text& text =
        ui::Label(scene, "TxtContent", panel, PopupRestore::Question(), kCentre, {540, 130}, {0, 0}, {.size = 30});
    text.wrap = true;
    text.lineSpacing = 1.15f;
    popup.TxtContent = &text;
    ui::Label(scene, "TxtNote", panel, "Nothing you have now is lowered.", kCentre, {540, 40}, {0, -100},
              {.size = 24, .color = ui::kCyan});
    ui::TextButton(
        scene, "ButtonNo", panel, ui::Face::VioletSmall, "NO", kBottom, {240, 104}, {-140, 70},
        [&popup] { popup.OnButtonNoClick(); }, 36);
    ui::TextButton(
        scene, "ButtonYes", panel, ui::Face::GoldSmall, "RESTORE", kBottom, {240, 104}, {140, 70},
        [&popup] { popup.OnButtonYesClick(); }, 34);
    return popup;
}
