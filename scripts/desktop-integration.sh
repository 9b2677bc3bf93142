#!/usr/bin/env bash
# Makes openvane the handler of Meal-Master (.mmf), MasterCook (.mxp) and Pantrova (.pvf) files
# for the current user: installs the MIME types and the hidden desktop entries the build wrote
# into build/share, and sets them as the default applications; starts clipwarden at logon
# (the autostart entry the build wrote into the program folder). --remove takes them back.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${PANTROVA_BUILD_DIR:-$PWD/build}"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
apps="$data/applications"
autostart="${XDG_CONFIG_HOME:-$HOME/.config}/autostart"
types=("mmf text/x-mealmaster" "mxp application/x-mastercook" "pvf application/x-pantrova-recipe")

if [ "${1:-}" = "--remove" ]; then
  for t in "${types[@]}"; do
    set -- $t
    rm -f "$apps/pantrova-openvane-$1.desktop"
  done
  if [ -f "$data/mime/packages/pantrova-recipes.xml" ]; then
    xdg-mime uninstall --mode user "$data/mime/packages/pantrova-recipes.xml"
  fi
  # The defaults named our entries; without them the lines only mislead.
  for list in "${XDG_CONFIG_HOME:-$HOME/.config}/mimeapps.list" "$apps/mimeapps.list"; do
    [ -f "$list" ] && sed -i '/pantrova-openvane-/d' "$list"
  done
  update-desktop-database "$apps" 2>/dev/null || true
  rm -f "$autostart/pantrova-clipwarden.desktop"
  exit 0
fi

if [ ! -f "$build/share/mime/packages/pantrova-recipes.xml" ]; then
  echo "Build the suite first (bash scripts/build.sh): $build/share holds nothing to install." >&2
  exit 1
fi
mkdir -p "$apps"
xdg-mime install --mode user --novendor "$build/share/mime/packages/pantrova-recipes.xml"
for t in "${types[@]}"; do
  set -- $t
  install -m 644 "$build/share/applications/pantrova-openvane-$1.desktop" "$apps/"
  xdg-mime default "pantrova-openvane-$1.desktop" "$2"
done
update-desktop-database "$apps" 2>/dev/null || true
if [ -f "$build/bin/pantrova-clipwarden.desktop" ]; then
  mkdir -p "$autostart"
  install -m 644 "$build/bin/pantrova-clipwarden.desktop" "$autostart/"
fi
