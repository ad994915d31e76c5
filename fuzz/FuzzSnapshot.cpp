// Any text as a fetched profile snapshot: it reads or is reported, and a snapshot
// that reads merges into a profile without lowering the balance or a bullet level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "profile/JsonHelper.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Debug::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto snapshot = JsonHelper::RecordFromJson<PlayerSettingInfor>(text, &error);
    if (!snapshot) {
        if (error.empty()) std::abort();
        return 0;
    }
    // A small in-memory profile to merge into.
    SettingsStore::Instance().OpenInMemory();
    GameData::ResetForTests();
    GameData::LoadProfile();
    const int before = GameData::TotalCoin();
    GameData::MergeSnapshot(*snapshot);
    if (GameData::TotalCoin() < before) std::abort();
    if (GameData::BulletInfors.size() < GameData::DefaultBullets().size()) std::abort();
    for (std::size_t i = 0; i < GameData::DefaultBullets().size(); ++i) {
        if (GameData::BulletInfors[i].BulletLevel < GameData::DefaultBullets()[i].BulletLevel) std::abort();
    }
    (void)JsonHelper::RecordToJson(*snapshot);
    return 0;
}
