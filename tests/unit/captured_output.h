// Standard output captured in a temporary file while a test runs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// Collects everything written to standard output from its making until
// lines() is called (or it goes).
class CapturedOutput {
  public:
    CapturedOutput() {
        std::fflush(stdout);
        file_ = std::tmpfile();
        if (!file_) {
            ADD_FAILURE() << "no temporary file for the output";
            return;
        }
        saved_ = dup(1);
        dup2(fileno(file_), 1);
    }
    ~CapturedOutput() {
        if (file_) lines();
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // The lines written, without their newlines; output goes to standard
    // output again.
    std::vector<std::string> lines() {
        if (!file_) return {};
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        saved_ = -1;
        std::rewind(file_);
        std::vector<std::string> out;
        std::string line;
        for (int c; (c = std::fgetc(file_)) != EOF;) {
            if (c == '\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += char(c);
            }
        }
        if (!line.empty()) out.push_back(line);
        std::fclose(file_);
        file_ = nullptr;
        return out;
    }

  private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};
