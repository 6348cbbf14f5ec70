// The engine's name, as both protocols announce it.
#pragma once

inline constexpr const char* ENGINE_NAME = "TavrinKM, Release 02 QX";
