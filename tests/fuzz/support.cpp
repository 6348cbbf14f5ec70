// Linked into every fuzz target.
#include <cstdio>
#include <cstdlib>

// The engine ends the process through end_process only when an internal
// check fails. The targets are linked with end_process wrapped (see
// CMakeLists.txt), so that this ends as a crash: libFuzzer then keeps the
// input that led to it.
extern "C" [[noreturn]] void __wrap__Z11end_processi(int status) {
    fflush(stdout);
    fprintf(stderr, "the engine ended the process (status %d): an internal check failed\n", status);
    abort();
}
