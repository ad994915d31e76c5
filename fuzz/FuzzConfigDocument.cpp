// Any text as a fetched configuration document: it reads or is reported, and a
// document that reads writes back to a text that reads as the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/ApiDocument.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = ApiDocument::Parse(text, &error);
    if (!document) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto again = ApiDocument::Parse(ApiDocument::ToJson(*document));
    if (!again || !(*again == *document)) std::abort();
    return 0;
}
