#!/usr/bin/env bash
# The JS and CSS keep the committed style (Prettier) and pass the linter
# (ESLint), as clang-format keeps the C++. Fix with:
#   npx prettier --write '**/*.{js,mjs,css}' && npx eslint --fix .
set -euo pipefail
cd "$(dirname "$0")/.."
npx --no-install prettier --check --log-level warn '**/*.{js,mjs,css}'
npx --no-install eslint .
echo "prettier and eslint: the JS and CSS are clean"
