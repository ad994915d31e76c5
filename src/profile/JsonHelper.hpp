#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/ProfileRecords.hpp"

// List documents: a list of records stored as the text of one JSON object with the
// single member "Items" holding the array of records, written without white space,
// e.g. {"Items":[{"Name":"Rivet Hawk","IsBougth":true,"CoinPrice":0}]}.
//
// A text that is not such a document does not crash and is not silently taken for an
// empty list: FromJson reports it (an empty optional and the reason), so the caller can
// keep the unreadable text aside before it writes anything over it.
namespace JsonHelper {
namespace detail {
inline bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

inline std::string Dump(const nlohmann::ordered_json& json, bool prettyPrint) {
    // Replace rather than throw on a text that is not UTF-8.
    return json.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <class Result>
std::optional<Result> Fail(std::string* error, std::string_view why) {
    if (error) *error = why;
    return std::nullopt;
}
}  // namespace detail

// The records of the list document `text`; an empty list for empty (or blank) text.
// Empty when the text is not a list document, with the reason in `error` if given.
template <class T>
std::optional<std::vector<T>> FromJson(std::string_view text, std::string* error = nullptr) {
    using Result = std::vector<T>;
    if (detail::IsBlank(text)) return Result{};
    try {
        auto doc = nlohmann::ordered_json::parse(text);
        if (!doc.is_object()) return detail::Fail<Result>(error, "the text is not a JSON object");
        auto items = doc.find("Items");
        if (items == doc.end()) return detail::Fail<Result>(error, "it has no \"Items\" member");
        if (!items->is_array()) return detail::Fail<Result>(error, "its \"Items\" member is not an array");
        return items->template get<Result>();
    } catch (const std::exception& e) {
        return detail::Fail<Result>(error, e.what());
    }
}

// The list document of `list`: compact, or indented by 4 spaces with `prettyPrint`.
template <class T>
std::string ToJson(const std::vector<T>& list, bool prettyPrint = false) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["Items"] = list;
    return detail::Dump(doc, prettyPrint);
}

// One record as a JSON object (the backup snapshot is written this way).
template <class T>
std::string RecordToJson(const T& record, bool prettyPrint = false) {
    return detail::Dump(nlohmann::ordered_json(record), prettyPrint);
}

// One record read from a JSON object; empty, with the reason in `error`, when the text is not one.
template <class T>
std::optional<T> RecordFromJson(std::string_view text, std::string* error = nullptr) {
    try {
        return nlohmann::ordered_json::parse(text).template get<T>();
    } catch (const std::exception& e) {
        return detail::Fail<T>(error, e.what());
    }
}
}  // namespace JsonHelper
