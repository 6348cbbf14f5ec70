// A file of one test's own: a unique name in the temporary folder (made by
// mkstemp, so runs side by side and other users never share it), removed
// when the object goes. A test checks made() with ASSERT_TRUE, so that it
// stops at once when the file cannot be made.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

class TempFile {
  public:
    explicit TempFile(const std::string& text = "") {
        std::string pattern = testing::TempDir() + "tavrin-test-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            error_ = "cannot make " + pattern + ": " + std::strerror(errno);
            return;
        }
        close(fd);
        path_ = pattern;
        write(text);
    }
    ~TempFile() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Replaces the file's contents, byte for byte; false when it cannot.
    bool write(const std::string& text) {
        if (path_.empty()) return false;
        FILE* f = std::fopen(path_.c_str(), "wb");
        if (!f) {
            error_ = "cannot write " + path_ + ": " + std::strerror(errno);
            return false;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (std::fclose(f) != 0 || !written) {
            error_ = "cannot write " + path_;
            return false;
        }
        return true;
    }

    bool made() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string error_;
};
