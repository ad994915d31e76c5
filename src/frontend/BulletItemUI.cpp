/*
 * Fills one upgrade row with its level, damage change and price, and passes presses of its button
 * on to BulletGroup. UpdateInfor also sets Price, the amount BulletGroup checks and charges, so it
 * must run before a purchase.
 */
#include "frontend/BulletItemUI.hpp"

#include <fmt/format.h>

#include <climits>
#include <cmath>

#include "frontend/BulletGroup.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVBulletManager.hpp"
#include "profile/GameData.hpp"

void BulletItemUI::RemapReferences(CloneMap& map) {
    map.Remap(TxtLevel);
    map.Remap(TxtName);
    map.Remap(ButtonUpgrade);
    map.Remap(TxtPrice);
}

void BulletItemUI::Start() {
    if (ButtonUpgrade) ButtonUpgrade->onClick.AddListener([this] { OnUpgradeClick(); });
}

std::string BulletItemUI::GeneralNumber(double value) {
    // Zero has to leave here, as its logarithm below is not finite.
    if (!std::isfinite(value) || value == 0) return "0";
    const double magnitude = std::fabs(value);
    // Rounded to 7 significant digits first, so 9999999.6 is not written as 1e+07.
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // The step is the place value of the seventh digit: 1234.5678 has exponent 3, so the step is
    // 0.001. For 9999999.6 it is 1, which rounds to 10000000 and takes the whole-number format.
    const double step = std::pow(10.0, exponent - 6);
    const double rounded = std::round(value / step) * step;
    if (std::fabs(rounded) >= 1e7) return fmt::format("{:.0f}", rounded);
    // Below this size the general format would switch to an exponent.
    if (magnitude < 1e-4) return "0";
    return fmt::format("{:.7g}", value);
}

std::string BulletItemUI::PriceText(int price) {
    if (price < 1000000) return std::to_string(price);
    const bool billions = price >= 1000000000;
    const double units = price / (billions ? 1e9 : 1e6);
    // Keeps about three digits and rounds down: 1234567 gives "1.23M" and 999999999 gives "999M".
    // The 1e-9 below stops a value such as 1.2 from dropping to 1.19 through floating-point error.
    const int decimals = units >= 100 ? 0 : units >= 10 ? 1 : 2;
    const double step = std::pow(10.0, -decimals);
    std::string text = fmt::format("{:.{}f}", std::floor(units / step + 1e-9) * step, decimals);
    // Only a fraction is trimmed; without this test "100" would shrink to "1".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text + (billions ? "B" : "M");
}

std::string BulletItemUI::DamageText(int kind, int level) {
    const DVBulletManager* m = DVBulletManager::Instance;
    // The highest int level is compared with itself, because adding 1 would overflow.
    const int next = level == INT_MAX ? level : level + 1;
    const double now = m ? m->GetDamFollowLevelDam(kind, level) * 1000.0 : 0;
    const double after = m ? m->GetDamFollowLevelDam(kind, next) * 1000.0 : 0;
    return GeneralNumber(now) + " dmg --> " + GeneralNumber(after) + " dmg";
}

void BulletItemUI::UpdateInfor(const BulletInfor& infor) {
    const int level = SaneLevel(infor.BulletLevel);
    Price = GameData::GetBulletPrice(level);
    // TxtLevel carries the damage line, while the level number goes into TxtName.
    if (TxtLevel) TxtLevel->text = DamageText(BulletIndex, level);
    if (TxtPrice) TxtPrice->text = PriceText(Price);
    if (TxtName) TxtName->text = "LEVEL " + std::to_string(level);
}

void BulletItemUI::OnUpgradeClick() {
    if (ButtonUpgrade) {
        Transform& t = ButtonUpgrade->transform();
        Tweens::Kill(t);
        t.localScale = {1, 1, 1};
        // Two yoyo loops are one swing up to 1.05 and back to 1.
        Tweens::Scale(t, 1.05f, 0.2f).SetLoops(2, LoopType::Yoyo).SetUnscaledTime();
    }
    if (BulletGroup::Instance) BulletGroup::Instance->OnBulletClick(*this);
}

void BulletItemUI::ShakePrice() {
    RectTransform* rect = TxtPrice ? TxtPrice->rectTransform() : nullptr;
    if (!rect) return;
    // Ends the previous shake first, so quick repeated refusals do not move the text twice at
    // once.
    Tweens::Kill(*rect, true);
    Tweens::ShakeAnchorPos(*rect, 0.35f, 12, 18).SetUnscaledTime();
}
