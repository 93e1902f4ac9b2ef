#!/usr/bin/env bash
# Our sources keep the project's clang-format style (.clang-format at the root).
set -euo pipefail
cd "$(dirname "$0")/.."
{ git ls-files -- '*.cpp' '*.h' 2>/dev/null ||
    find game window windows tests bench data -name '*.cpp' -o -name '*.h'; } |
    xargs clang-format --dry-run --Werror
echo "1 passed, 0 failed"
