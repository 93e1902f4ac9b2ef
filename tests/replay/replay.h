#pragma once

#include <istream>
#include <string>

// Plays a record of play (a program's trace, docs/record.md) again through the rules and the
// null window, and holds the record to what the rules do: "same", or the first line where the
// record and the rules part.
struct Verdict {
    bool same = false;
    std::string says;
};
Verdict replay(std::istream& trace);
