#include "utf8locale.h"

#include <QByteArray>
#include <QtGlobal>

void useUtf8WithoutALocale() {
    // the first of these that is set decides the character handling
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        if (value == "C" || value == "POSIX")
            qputenv(name, "C.UTF-8");
        return;
    }
    qputenv("LC_CTYPE", "C.UTF-8");
}
