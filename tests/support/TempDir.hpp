#pragma once

// A folder of the test's own under the system's temporary folder, made with a
// name no other test or process can be using (tests run in parallel, and
// several builds of the suite may run on one machine), removed with everything
// in it when the object goes.

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

class TempDir {
public:
    // `stem` starts the folder's name, to tell whose it is.
    explicit TempDir(std::string_view stem = "starcoop-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of `name` inside the folder.
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // The same as a string, for command lines and string-taking interfaces.
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace support
