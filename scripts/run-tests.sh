#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DZQ_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
mkdir -p /tmp/zq-runtime && chmod 700 /tmp/zq-runtime
ctest --test-dir build --output-on-failure -j"$(nproc)"
