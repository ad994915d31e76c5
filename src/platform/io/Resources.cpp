/*
 * Finds and loads text resources by relative path below one data folder. That folder is shared
 * state, "." until SetDataDirectory or FindDataDirectory changes it, so it has to be set before
 * resources are looked up elsewhere. LoadText builds on Resolve and adds the size limit and the
 * log messages.
 */
#include "platform/io/Resources.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/Debug.hpp"

namespace fs = std::filesystem;

namespace {
std::string& DataDir() {
    static std::string dir = ".";
    return dir;
}

// Compares whole path parts: "Maps/a" and "a..b" pass, while "Maps/../a", "/a" and the empty path
// are refused.
bool Safe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    const fs::path p{std::string(path)};
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}
}  // namespace

void Resources::SetDataDirectory(std::string directory) { DataDir() = std::move(directory); }
const std::string& Resources::dataDirectory() { return DataDir(); }

bool Resources::FindDataDirectory(const std::string& executablePath) {
    std::error_code ec;
    const fs::path exeDir = fs::absolute(executablePath, ec).parent_path();
    // The first candidate holding a "content" or "Maps" folder wins, so the order matters. If none
    // does, the data folder stays as it was.
    for (const fs::path& candidate :
         {exeDir / "data", exeDir / ".." / "share" / "starcoop", exeDir, fs::current_path()}) {
        if (fs::is_directory(candidate / "content", ec) || fs::is_directory(candidate / "Maps", ec)) {
            DataDir() = candidate.lexically_normal().string();
            return true;
        }
    }
    return false;
}

std::string Resources::Resolve(std::string_view path) {
    if (!Safe(path)) return {};
    std::string rel(path);
    if (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    const fs::path base = fs::path(DataDir()) / rel;
    std::error_code ec;
    // The exact name goes before the extensions, which are then tried in the order listed.
    if (fs::is_regular_file(base, ec)) return base.string();
    for (const char* ext : {".txt", ".json", ".csv", ".xml"}) {
        fs::path withExt = base;
        // Appends rather than replaces, so "level.1" becomes "level.1.txt".
        withExt += ext;
        if (fs::is_regular_file(withExt, ec)) return withExt.string();
    }
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // Resolve returns an empty string both for a refused path and for a missing file; checking
    // here first lets the log tell them apart.
    if (!Safe(path)) {
        Debug::LogError("Resource path '{}' is not allowed", path);
        return std::nullopt;
    }
    const std::string file = Resolve(path);
    if (file.empty()) {
        Debug::LogWarning("Resource '{}' not found under {}", path, DataDir());
        return std::nullopt;
    }
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (!ec && size > kMaxTextBytes) {
        Debug::LogError("{}:0: the file has {} bytes; a resource may have at most {}", file, size, kMaxTextBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Resource '{}' could not be read ({})", path, file);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
