/*
 * Converts the configuration document between text and ApiInfo, turning every parse failure into
 * an empty result with a reason and leaving the member mapping to the records' from_json and
 * to_json.
 */
#include "services/ApiDocument.hpp"

#include <fmt/format.h>

#include <exception>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

std::optional<ApiInfo> ApiDocument::Parse(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<ApiInfo> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parse; exactly 262144 bytes still
    // pass.
    if (text.size() > kMaxBytes)
        return fail(fmt::format("it has {} bytes; at most {} are read", text.size(), kMaxBytes));
    try {
        const Json doc = Json::parse(text);
        if (!doc.is_object()) return fail(fmt::format("it is {}, not a JSON object", doc.type_name()));
        return doc.get<ApiInfo>();
    } catch (const Json::parse_error& e) {
        // parse_error derives from std::exception, so this handler must come first.
        return fail(fmt::format("it is not JSON ({})", e.what()));
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

std::string ApiDocument::ToJson(const ApiInfo& document, bool prettyPrint) {
    // Invalid UTF-8 is replaced instead of making dump throw; an indent of -1 gives a single line.
    return Json(document).dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}
