#!/usr/bin/env bash
# Builds the Windows packages of both architectures, each an MSI and a
# portable zip, and puts all of them into one folder, build/packages.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/env.sh
stw_install_packages

out="$STW_ROOT/build/packages"
rm -rf "$out"
mkdir -p "$out"
for preset in win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target package
  cp "build/$preset/packages/"*.msi "build/$preset/packages/"*.zip "$out/"
done
echo "Packages in $out:"
ls -1 "$out"
