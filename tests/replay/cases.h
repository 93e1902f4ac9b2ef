#pragma once

#include <istream>
#include <string>
#include <vector>

// The cases every window plays (tests/cases/cases.txt), each turned into the plan a platform's
// driver follows: its steps, with what each "see" must find worked out by playing the same
// inputs through the rules and the null window.
struct Plan {
    std::string name;
    std::vector<std::string> lines; // "case NAME SEED LANGUAGE", then one step a line
};

struct Plans {
    std::vector<Plan> plans;
    std::string error; // empty, or the first line that could not be planned, and why
};

Plans plan(std::istream& cases);
