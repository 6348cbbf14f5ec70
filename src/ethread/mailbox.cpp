// placeholder until this module is written
#include "ethread/mailbox.h"
Mailbox mailbox;
std::atomic<int32_t> position_valid{0};
void post_command(const char*, ...) {}
int start_engine(int, char**) { return 1; }
void engine_thread(EngineContext*) {}
void run_engine_command(EngineContext&, int) {}
void poll_mailbox(EngineContext&) {}
void set_engine_ready() { mailbox.engine_ready.set(); }
