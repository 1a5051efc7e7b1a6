#!/usr/bin/env bash
# Fails when clang-format would change a C++ file of the tree, black a Python
# file, or when ESLint finds anything in a .js file or pyflakes in a .py file;
# reports everything before failing. scripts/install-deps.sh installs the tools.
set -uo pipefail
cd "$(dirname "$0")/.."

# The tree's files whose names match the patterns, separated by NULs. In a git
# checkout, the files git tracks, so that untracked leftovers are not judged; in
# a tree without git, such as an unpacked archive, every file but build output
# and installed npm packages.
tree_files() {
  if command -v git >/dev/null && [[ "$(git rev-parse --show-toplevel 2>/dev/null)" == "$(pwd -P)" ]]; then
    git ls-files -z -- "$@"
    return
  fi
  local names=()
  for pattern in "$@"; do names+=(-o -name "$pattern"); done
  find . \( -path './build*' -o -path ./.cache -o -name node_modules -o -name .git \) -prune \
    -o -type f \( "${names[@]:1}" \) -print0
}

status=0
tree_files '*.cpp' '*.hpp' '*.inl' | xargs -0 -r clang-format --dry-run --Werror || status=1
node_modules/.bin/eslint --max-warnings 0 . || status=1
tree_files '*.py' | xargs -0 -r black --check --quiet --diff || status=1
tree_files '*.py' | xargs -0 -r pyflakes3 || status=1
exit "$status"
