#include "support/TempDir.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <system_error>

namespace support {

TempDir::TempDir(std::string_view stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder could be made from " << pattern;
        return;
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ignored;  // a test that fails half-way may leave files open; the rest still goes
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace support
