#include "platform/platform.h"
#include "uci/uci.h"
#include "winboard/winboard.h"

int main(int argc, char** argv) {
    platform_init();
    // The first command word uci starts the UCI front end instead of xboard's.
    other_protocol = {"uci", uci_main};
    int status = front_end_main(argc, argv);
    // The engine thread may still be searching: end the process at once,
    // without running static destructors under its feet.
    end_process(status);
}
