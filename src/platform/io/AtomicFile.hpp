#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Small files the game writes as a whole and reads back (the profile snapshot,
// a stored configuration document).
namespace AtomicFile {
// Writes `text` to `path` so that a reader sees either the previous file or the
// complete new one, never a part: the text goes to "<path>.tmp", is flushed to
// the disk, then renamed over `path`. Creates the parent folders. False, with the
// reason in `error`, when it could not; the previous file is then untouched.
bool Write(const std::string& path, std::string_view text, std::string* error = nullptr);
// The whole file; empty, with the reason in `error`, when it is missing,
// unreadable or larger than `maxBytes`.
std::optional<std::string> Read(const std::string& path, std::uintmax_t maxBytes, std::string* error = nullptr);
}  // namespace AtomicFile
