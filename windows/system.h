#pragma once

#include <windows.h>

// A library of Windows' own, from Windows' folder alone: a DLL of that name beside the program
// (planted in a Downloads folder, say) is never loaded in its place.
inline HMODULE systemLibrary(const wchar_t* name) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}
