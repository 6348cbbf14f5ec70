// Shared pieces of the libFuzzer targets: quiet output, input as text or as
// a file, capture of standard output.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/types.h"
#include "board_context.h" // board_context(): a context of the fuzz target's own

namespace fuzz {

// A finding: print what went wrong and abort, which libFuzzer reports as a
// crash and saves the input for.
[[noreturn]] inline void fail(const char* what) {
    fprintf(stderr, "fuzz check failed: %s\n", what);
    abort();
}

inline void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

// The engine's output goes to /dev/null unless TAVRIN_FUZZ_OUTPUT is set
// (handy when a saved input is run again to see what the engine printed).
inline void quiet_output() {
    if (getenv("TAVRIN_FUZZ_OUTPUT")) return;
    fflush(stdout);
    FILE* null = fopen("/dev/null", "w");
    if (!null) return;
    dup2(fileno(null), 1);
    fclose(null);
}

// The input as a C string, cut at size bytes (the rest is dropped).
template <size_t N> struct Text {
    char text[N];

    Text(const uint8_t* data, size_t size) {
        if (size > N - 1) size = N - 1;
        memcpy(text, data, size);
        text[size] = 0;
    }
};

// A file of this process that holds one input at a time: a name of its own
// (mkstemp), so that runs side by side and other users never share it.
struct InputFile {
    char path[512];

    explicit InputFile(const char* name) {
        const char* folder = getenv("TMPDIR");
        if (!folder || !*folder) folder = "/tmp";
        const int n = snprintf(path, sizeof path, "%s/tavrin-fuzz-%s-XXXXXX", folder, name);
        if (n < 0 || size_t(n) >= sizeof path) fail("the temporary folder's name is too long");
        const int fd = mkstemp(path);
        if (fd < 0) fail("cannot make the input file");
        close(fd);
    }
    ~InputFile() { unlink(path); }

    void write(const uint8_t* data, size_t size) const {
        FILE* f = fopen(path, "wb");
        if (!f) fail("cannot write the input file");
        if (size) fwrite(data, 1, size, f);
        fclose(f);
    }
};

// Sends standard output into the file at path until the object goes.
class CaptureOutput {
  public:
    explicit CaptureOutput(const char* path) {
        fflush(stdout);
        saved_ = dup(1);
        FILE* f = fopen(path, "wb");
        if (!f) fail("cannot write the capture file");
        dup2(fileno(f), 1);
        fclose(f);
    }
    ~CaptureOutput() {
        fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }
    CaptureOutput(const CaptureOutput&) = delete;
    CaptureOutput& operator=(const CaptureOutput&) = delete;

  private:
    int saved_;
};

inline bool same_move(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.flags == b.flags;
}

} // namespace fuzz
