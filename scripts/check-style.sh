#!/usr/bin/env bash
# Fails when clang-format would change a C++ file of the tree or the linter
# finds anything in a .js file; reports both before failing.
# scripts/install-deps.sh installs both tools.
set -uo pipefail
cd "$(dirname "$0")/.."

status=0
git ls-files -z '*.cpp' '*.hpp' '*.inl' | xargs -0 -r clang-format --dry-run --Werror || status=1
node_modules/.bin/eslint --max-warnings 0 . || status=1
exit "$status"
