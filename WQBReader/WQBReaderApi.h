// Export marker of the WQB reader library: classes marked with it are
// exported from WQBDLL.dll and imported by its users. The native core
// build has no DLL and leaves the marker empty.
#pragma once

#if defined(WQBREADER_BUILD) && defined(_WIN32)
#define WQBREADER_API __declspec(dllexport)
#elif defined(_WIN32)
#define WQBREADER_API __declspec(dllimport)
#else
#define WQBREADER_API
#endif
