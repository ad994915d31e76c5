#pragma once

// One start of the game as the achievements page sees it: a small scene with
// the toast and the achievements page with its rows, run through the start-up
// step (records, then the counters loaded) on the stored profile. Destroying it
// and making another is a restart: the counters start from what is stored.

#include <memory>
#include <string>
#include <vector>

#include "frontend/AchievementItemUI.hpp"
#include "frontend/AchievementPage.hpp"
#include "frontend/DailyQuestItemUI.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/DailyQuestStatistic.hpp"
#include "profile/QuestRow.hpp"
#include "services/NotificationManager.hpp"

struct QuestGame {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    AchievementPage* page = nullptr;
    NotificationManager* toasts = nullptr;
    int toastsShown = 0;

    QuestGame(const std::vector<QuestRow>& achievements, const std::vector<QuestRow>& daily) {
        AchievementStatistic::ResetForTests();
        DailyQuestStatistic::ResetForTests();
        GameObject& root = scene->CreateObject("Root");
        root.AddComponent<RectTransform>();
        toasts = &root.AddComponent<NotificationManager>();
        GameObject& toast = scene->CreateObject("Toast", &root);
        toasts->ObjNotification = &toast;
        toasts->TransNotification = &toast.AddComponent<RectTransform>();
        toasts->TxtContent = &toast.AddComponent<Text>();
        GameObject& node = scene->CreateObject("AchievementPage", &root);
        node.AddComponent<RectTransform>();
        page = &node.AddComponent<AchievementPage>();
        GameObject& badge = scene->CreateObject("Badge", &node);
        page->NotificationIcon = &badge;
        page->TxtNotificationIconNumber = &badge.AddComponent<Text>();
        AddRows<AchievementItemUI>(node, achievements, page->AchievementItems);
        AddRows<DailyQuestItemUI>(node, daily, page->DailyQuestItems);
        for (std::size_t i = 0; i < daily.size(); ++i) {
            page->DailyQuestProgressItems.push_back(&scene->CreateObject("Mark", &node));
        }
        node.SetActive(false);
        scene->Awaken(root);
        // The page manager's start-up order.
        page->RegistryEvent();
        AchievementStatistic::Load();
        DailyQuestStatistic::Load();
    }
    ~QuestGame() {
        // The application quits.
        AchievementStatistic::Save();
        DailyQuestStatistic::Save();
    }

    // Toasts shown since the last call (a toast sets the text; the text is cleared here).
    int TakeToasts() {
        const int shown = toasts->TxtContent->text.empty() ? 0 : 1;
        toasts->TxtContent->text.clear();
        return shown;
    }

    template <class Row>
    void AddRows(GameObject& parent, const std::vector<QuestRow>& defs, std::vector<Row*>& out) {
        for (std::size_t i = 0; i < defs.size(); ++i) {
            GameObject& o = scene->CreateObject("Row" + std::to_string(i), &parent);
            o.AddComponent<RectTransform>();
            Row& row = o.AddComponent<Row>();
            row.Index = static_cast<int>(i);
            row.Type = defs[i].Type;
            row.Num = defs[i].Num;
            row.NumCoin = defs[i].NumCoin;
            row.AchievementName = defs[i].AchievementName;
            GameObject& bar = scene->CreateObject("Fill", &o);
            row.Progress = &bar.transform();
            row.TxtProgress = &scene->CreateObject("Text", &o).AddComponent<Text>();
            GameObject& b = scene->CreateObject("Claim", &o);
            b.AddComponent<RectTransform>();
            row.ButtomClaim = &b.AddComponent<Button>();
            out.push_back(&row);
        }
    }
};
