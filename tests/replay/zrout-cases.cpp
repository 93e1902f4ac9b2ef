#include "cases.h"

#include <cstdio>
#include <fstream>
#include <iostream>

// zrout-cases CASES [NAME]: the plan of every case in CASES (or of the one named), for the
// platforms' drivers; status 2 when the cases cannot be read or planned.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: zrout-cases CASES [NAME]\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "zrout-cases: cannot read %s\n", argv[1]);
        return 2;
    }
    const Plans plans = plan(file);
    if (!plans.error.empty()) {
        std::fprintf(stderr, "zrout-cases: %s: %s\n", argv[1], plans.error.c_str());
        return 2;
    }
    bool found = false;
    for (const Plan& p : plans.plans) {
        if (argc == 3 && p.name != argv[2])
            continue;
        found = true;
        for (const std::string& line : p.lines)
            std::cout << line << "\n";
        std::cout << "done\n";
    }
    if (!found) {
        std::fprintf(stderr, "zrout-cases: no case %s\n", argv[2]);
        return 2;
    }
    return 0;
}
