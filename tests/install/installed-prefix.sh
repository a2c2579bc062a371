#!/usr/bin/env bash
# Installs the build into a scratch prefix other than the configured one and checks that the
# installation stands on its own: vyk.pc names that prefix, the programs carry a relative
# RPATH, and installed programs run with an empty environment (no LD_LIBRARY_PATH, no
# settings, no database path) and find their tables.
set -euo pipefail
cmake=$1 build=$2 top=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "installed-prefix: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }

pc=$(find "$prefix" -name vyk.pc)
[ -n "$pc" ] || fail "no vyk.pc installed"
pcvar() { PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --variable="$1" vyk; }
[ "$(pcvar prefix)" = "$prefix" ] || fail "vyk.pc prefix is '$(pcvar prefix)', not '$prefix'"
[ "$(pcvar datadir)" = "$prefix/share/vyk" ] || fail "vyk.pc datadir is '$(pcvar datadir)'"
[ -e "$(pcvar libdir)/libvyk.so" ] || fail "no libvyk.so in the libdir of vyk.pc, '$(pcvar libdir)'"
[ -f "$(pcvar includedir)/core/Vyk.h" ] || fail "no headers in the includedir of vyk.pc"
[ -f "$prefix/share/vyk/sao.cty" ] || fail "tables not under share/vyk"

for p in obsfeed obslist optquery; do
    [ -x "$prefix/bin/$p" ] || fail "$p not installed"
    readelf -d "$prefix/bin/$p" | grep -q 'R.*PATH.*\$ORIGIN' || fail "$p has no relative RPATH"
done

# An hour of METAR decoded and listed by the installed programs alone: the naming conventions,
# the station list and the column list come from the installed tables.
mkdir "$work/dat" "$work/cvt"
cp "$top/data/demo/surface/20010600_sfc.dat" "$work/dat/"
cd "$work"
env -i "$prefix/bin/obsfeed" -df "$work" -dp "$work/dat" -cp "$work/cvt" "$work/dat/20010600_sfc.dat" \
    >"$work/feed.out" 2>&1 || { cat "$work/feed.out"; fail "installed obsfeed failed"; }
[ -s "$work/cvt/20010600_sfc.cvt" ] || { cat "$work/feed.out"; fail "installed obsfeed wrote no decoded file"; }
env -i "$prefix/bin/obslist" -df "$work" -cp "$work/cvt" -pa cvt -va sfc "$work/cvt/20010600_sfc.cvt" \
    >"$work/list.out" 2>&1 || { cat "$work/list.out"; fail "installed obslist failed"; }
grep -q "^KORD " "$work/list.out" || { cat "$work/list.out"; fail "installed obslist did not list KORD"; }
# A program of one's own built with the flags of vyk.pc runs as it is, without LD_LIBRARY_PATH,
# and finds the installed tables.
cat >"$work/my.cpp" <<'EOF'
#include "core/Vyk.h"
#include <cstdio>
int main() { std::printf("%s\n", VYK::Vyk::getInstallDataPath()); }
EOF
flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs vyk)
# A library built with the sanitizers needs their runtime first in the program too.
if readelf -d "$(pcvar libdir)/libvyk.so" | grep -q 'NEEDED.*libasan'; then
    flags="-fsanitize=address,undefined $flags"
fi
# shellcheck disable=SC2086
g++ "$work/my.cpp" -o "$work/my" $flags || fail "a program does not build with the flags of vyk.pc"
[ "$(env -i "$work/my")" = "$(cd "$prefix/share/vyk" && pwd -P)" ] || fail "a program built with vyk.pc does not run"

echo "installed-prefix: ok ($(grep -c . "$work/list.out") lines listed from $prefix)"
