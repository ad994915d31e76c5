// Any text as a stored ship, bullet or level list: it reads or is reported, and
// what reads is written back and read again as the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "profile/JsonHelper.hpp"

namespace {
template <class T>
void RoundTrip(std::string_view text) {
    std::string error;
    auto list = JsonHelper::FromJson<T>(text, &error);
    if (!list) {
        if (error.empty()) std::abort();
        return;
    }
    auto again = JsonHelper::FromJson<T>(JsonHelper::ToJson(*list));
    if (!again || again->size() != list->size()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<ShipInfo>(text);
    RoundTrip<BulletInfor>(text);
    RoundTrip<LevelInfor>(text);
    return 0;
}
