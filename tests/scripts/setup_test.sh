#!/usr/bin/env bash
# The set-up commands on a machine that lacks packages, run as an ordinary
# user with no sudo: each must name what it lacks and the apt-get command
# in one line and stop before it builds, and neither may ask for a package
# it does not need.  The scripts run from a copy of scripts/, on a PATH that
# holds every program of the machine except sudo, with stand-ins for
# dpkg-query (which hides the packages a case names and finds every other)
# and for cmake (which notes that the build was started, and stops it).
#
#   tests/scripts/setup_test.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/tree" "$work/bin" "$work/home"
cp -r "$src/scripts" "$work/tree/"
for dir in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
  [ -d "$dir" ] || continue
  for prog in "$dir"/*; do
    name=${prog##*/}
    case $name in sudo | dpkg-query | cmake) continue ;; esac
    [ -e "$work/bin/$name" ] || ln -s "$prog" "$work/bin/$name"
  done
done
cat > "$work/bin/dpkg-query" <<'SHIM'
#!/bin/sh
# dpkg-query -W -f='${Status}' PACKAGE
for pkg; do :; done
case " $(cat "$(dirname "$0")/../hidden") " in *" $pkg "*) exit 1 ;; esac
printf 'install ok installed'
SHIM
cat > "$work/bin/cmake" <<'SHIM'
#!/bin/sh
echo "$*" >> "$(dirname "$0")/../cmake-called"
exit 1
SHIM
chmod 755 "$work/bin/dpkg-query" "$work/bin/cmake"
chmod -R a+rX "$work"
chmod a+w "$work" "$work/home" "$work/tree"

as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
  else
    "$@"
  fi
}

failures=0
passed=0
# check NAME HIDDEN QUICK COMMAND WANT_STATUS WANT_ERR BUILD_STARTED
check() {
  local name=$1 hidden=$2 quick=$3 cmd=$4 want_status=$5 want_err=$6 want_build=$7
  echo "$hidden" > "$work/hidden"
  rm -f "$work/cmake-called"
  local status=0
  as_user env -i PATH="$work/bin" HOME="$work/home" ZAN_QUICK="$quick" \
    "$work/tree/scripts/$cmd" > "$work/out" 2> "$work/err" || status=$?
  local started=no
  [ -e "$work/cmake-called" ] && started=yes
  local err
  err=$(cat "$work/err")
  local ok=1
  [ "$status" = "$want_status" ] || ok=0
  if [ -n "$want_err" ]; then
    [ "$err" = "$want_err" ] || ok=0
  else
    case $err in *"missing Debian packages"*) ok=0 ;; esac
  fi
  [ "$started" = "$want_build" ] || ok=0
  if [ "$ok" = 1 ]; then
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
    echo "FAILED: $name: status $status (want $want_status), build started: $started (want $want_build)"
    echo "  error output: $err"
    [ -z "$want_err" ] || echo "  wanted:       $want_err"
  fi
}

missing() { echo "missing Debian packages: $*; install them as root with: apt-get install $*"; }

check "sample without ncurses" "libncurses-dev" 0 sample 1 "$(missing libncurses-dev)" no
check "sample without a compiler and CMake" "g++ cmake" 0 sample 1 "$(missing g++ cmake)" no
check "quick test without ncurses" "libncurses-dev" 1 test 1 "$(missing libncurses-dev)" no
# The sample needs none of the test-only packages: it goes on to build.
check "sample without the test packages" "libgtest-dev libgmock-dev libvterm-dev" 0 sample 1 "" yes
check "quick test without the test packages" "libgtest-dev libvterm-dev" 1 test 1 \
  "$(missing libgtest-dev libvterm-dev)" no
# The further checks' packages are asked for up front by the full run, and
# only by it.
check "full test without lintian" "lintian" 0 test 1 "$(missing lintian)" no
check "quick test without lintian" "lintian" 1 test 1 "" yes
check "full test without root or sudo" "" 0 test 1 \
  "the package check installs the package with dpkg and needs root or sudo; ZAN_QUICK=1 scripts/test runs the test suite alone" no

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
