#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "services/ApiRecords.hpp"

// Reading and writing the configuration document (the resource "GameInfor" or a
// fetched copy). The API operations that load it are in ApiLoader.cpp.
namespace ApiDocument {
// Largest document read or fetched; a bigger one is refused.
inline constexpr std::size_t kMaxBytes = 256u << 10;

// The document in `text`; empty, with the reason in `error`, when the text is too
// large, not JSON, not an object, or holds a member of the wrong type.
std::optional<ApiInfo> Parse(std::string_view text, std::string* error = nullptr);
// The document as JSON, members in order, indented by 4 spaces when `prettyPrint`.
std::string ToJson(const ApiInfo& document, bool prettyPrint = false);
}  // namespace ApiDocument
