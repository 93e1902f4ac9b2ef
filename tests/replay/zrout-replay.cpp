#include "replay.h"

#include <cstdio>
#include <fstream>
#include <iostream>

// zrout-replay TRACE: "same", or where the trace and the rules part (status 1); status 2 when
// the trace cannot be read.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zrout-replay TRACE\n");
        return 2;
    }
    std::ifstream trace(argv[1], std::ios::binary);
    if (!trace) {
        std::fprintf(stderr, "zrout-replay: cannot read %s\n", argv[1]);
        return 2;
    }
    const Verdict verdict = replay(trace);
    std::cout << argv[1] << ": " << verdict.says << "\n";
    return verdict.same ? 0 : 1;
}
