// Export marker of the image library: classes and functions marked with it
// are exported from Bitonal.dll and imported by its users.
#pragma once

#if defined(BITONAL_BUILD)
#define BITONAL_API __declspec(dllexport)
#elif defined(_WIN32)
#define BITONAL_API __declspec(dllimport)
#else
#define BITONAL_API
#endif
