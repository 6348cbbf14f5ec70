// placeholder until this module is written
#include "platform/profile.h"
#include <cstdio>
int32_t profile_int(const char*, const char*, int32_t def, const char*) { return def; }
void profile_string(const char*, const char*, const char* def, char* out, size_t size, const char*) { snprintf(out, size, "%s", def); }
