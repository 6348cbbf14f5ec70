// placeholder until this module is written
#include "platform/platform.h"
void platform_init() {}
bool start_thread(void (*)(void*), void*) { return false; }
uint32_t tick_count() { return 0; }
UtcTime utc_time_now() { return {0, 0, 0, 0}; }
bool executable_path(char* buffer, size_t) { buffer[0] = 0; return false; }
void lower_thread_priority() {}
