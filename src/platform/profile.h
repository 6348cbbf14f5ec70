// Private-profile (INI) settings file reader.
#pragma once

#include <cstddef>
#include <cstdint>

// The value of key in section, or def when the file, section or key is missing.
int32_t profile_int(const char* section, const char* key, int32_t def, const char* path);
void profile_string(const char* section, const char* key, const char* def, char* out, size_t size,
                    const char* path);
