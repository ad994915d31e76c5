/*
 * Replaces a whole file in one step and reads one back within a size limit. Write works in a fixed
 * order: write the temporary file, sync it, close it, rename it, sync the folder. Once the
 * temporary file is open, a failure up to and including the rename removes it again.
 */
#include "platform/io/AtomicFile.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// Returns false so that Write can set the message and leave in one statement; a null `error` just
// drops the message.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Writes all of `text` to the open descriptor.
bool WriteAll(int fd, std::string_view text) {
    // One write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
    // remaining 6.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string* error) {
    const fs::path target(path);
    std::error_code ec;
    // An error here is left to the open below, which fails when the folder is missing and supplies
    // the reason.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Being in the target's folder keeps both names on one file system, which rename needs.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, fmt::format("{} cannot be created: {}", temp, std::strerror(errno)));
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return Fail(error, fmt::format("{} cannot be written: {}", temp, std::strerror(writeErrno)));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved first, because unlink may overwrite errno.
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return Fail(error, fmt::format("{} cannot be replaced: {}", path, std::strerror(renameErrno)));
    }
    // The rename itself is made durable with the folder.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    // The new file is already in place by now, so a folder that cannot be opened or synced does
    // not change the result.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::uintmax_t maxBytes, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        Fail(error, fmt::format("{} does not exist", path));
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        Fail(error, fmt::format("{} cannot be read: {}", path, ec.message()));
        return std::nullopt;
    }
    if (size > maxBytes) {
        Fail(error, fmt::format("{} has {} bytes; at most {} are read", path, size, maxBytes));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, fmt::format("{} cannot be opened", path));
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the text to the bytes really read, in case the file became shorter after its size was
    // taken.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}
