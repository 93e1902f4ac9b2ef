#include "Unit2.h"
#include "record.h"
#include "trace.h"

#include <cstdlib>

// What ends the program when an exception finds no handler. The library's own handler prints the
// demangled name of what was thrown, to a console this program does not have, and brings the
// whole demangler with it: a seventh of the program. This one ends it as that one does.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    trace("game: ended by an exception that nothing caught");
    std::abort();
}
} // namespace __gnu_cxx

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // Every library that the program or Windows on its behalf loads by name comes from Windows'
    // folder, never from the program's (common controls 6 still come as the manifest asks).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // (ZROUT_SEED=N replays the same games: the trace gives the seed)
    const std::optional<std::uint64_t> seed = seedFromEnvironment();
    ClockRandom random = ClockRandom::forPlay(
        seed, [](std::uint64_t reading) { trace("%s", record::clock(reading).c_str()); });
    int status = 0;
    {
        TForm2 Form2(random, instance, nullptr, seed);
        if (!Form2.handle()) {
            // (else an invisible process would stay on, waiting for a window that never came)
            wchar_t why[96];
            wsprintfW(why, L"Windows could not make the game's window (error %lu).",
                      GetLastError());
            MessageBoxW(nullptr, why, L"zrout", MB_OK | MB_ICONERROR);
            return 1;
        }
        ShowWindow(Form2.handle(), show);
        UpdateWindow(Form2.handle());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            traceKey(message);
            if (Form2.takeInput(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        status = int(message.wParam);
    }
    trace("game: over, leaving with status %d", status);
    return status;
}
