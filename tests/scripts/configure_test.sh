#!/usr/bin/env bash
# Configuring on a machine without the test libraries: CMake says which
# tests it leaves out and why, and still offers the programs.  GoogleTest is
# hidden from CMake's search, libvterm from pkg-config's.
#
#   tests/scripts/configure_test.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# case NAME WANT_MESSAGE WANT_TARGETS LEFT_OUT -- CMAKE ARGS...
case_() {
  local name=$1 message=$2 targets=$3 absent=$4
  shift 5
  rm -rf "$work/b"
  local out ok=1
  out=$("$@" -S "$src" -B "$work/b" 2>&1) || ok=0
  grep -qF -- "$message" <<<"$out" || ok=0
  local help=""
  [ "$ok" = 1 ] && help=$(cmake --build "$work/b" --target help)
  for t in $targets; do grep -q "^\.\.\. $t\$" <<<"$help" || ok=0; done
  for t in $absent; do ! grep -q "^\.\.\. $t\$" <<<"$help" || ok=0; done
  if [ "$ok" = 1 ]; then
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
    echo "FAILED: $name"
    echo "$out" | grep 'zanmark\|Error' || true
  fi
}

case_ "no GoogleTest" "-- zanmark: GoogleTest not found (Debian: libgtest-dev): the tests are left out" \
  "zan zancfg" "zan_tests e2e_tests" -- cmake -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
case_ "no libvterm" \
  "-- zanmark: libvterm not found (Debian: pkg-config, libvterm-dev): the end-to-end tests are left out" \
  "zan zancfg zan_tests" "e2e_tests" -- env PKG_CONFIG_LIBDIR="$work/none" cmake

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
