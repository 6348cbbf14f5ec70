// Settings file reader on the system's private-profile calls.
#include "platform/profile.h"

#include <windows.h>

int32_t profile_int(const char* section, const char* key, int32_t def, const char* path) {
    // The call returns an unsigned number; the cast brings the sign back, so a def of -1 does not
    // come out as 4294967295.
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, def, path));
}

void profile_string(const char* section, const char* key, const char* def, char* out, size_t size,
                    const char* path) {
    if (size == 0) return;
    // Clamped because a plain cast of a 64-bit size would drop its high bits: 2^32 would become 0.
    DWORD capacity = size < MAXDWORD ? static_cast<DWORD>(size) : MAXDWORD;
    GetPrivateProfileStringA(section, key, def, out, capacity, path);
}
