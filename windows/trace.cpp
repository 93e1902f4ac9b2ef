#include "trace.h"

#include <fcntl.h>
#include <io.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool tracing() {
    static const bool on = [] {
        const char* rules = std::getenv("QT_LOGGING_RULES");
        // Wine hands no QT_ variable on to a Windows program: there ZROUT_TRACE=1 says it
        const char* asked = std::getenv("ZROUT_TRACE");
        const bool asking = (rules && std::strstr(rules, "zrout.play.debug=true")) ||
                            (asked && std::strcmp(asked, "1") == 0);
        // lines end as the Linux build's do, so that one reader serves both
        if (asking)
            _setmode(_fileno(stderr), _O_BINARY);
        return asking;
    }();
    return on;
}

void trace(const char* format, ...) {
    if (!tracing())
        return;
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "zrout.play: %s\n", line);
    std::fflush(stderr);
}
