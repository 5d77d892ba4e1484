#!/usr/bin/env bash
# Installs or removes, for the current user, the desktop entry and the icon of a Cradix program
# folder, so that Cradix appears in the desktop's application menu and starts that folder's program.
#
#   desktop_entry.sh install <program folder>
#   desktop_entry.sh uninstall
#
# The entry is resources/cradix.desktop with the folder's program in Exec, TryExec and Path. The icon
# is drawn in resources/cradix.svg and rendered here in the usual sizes of the hicolor theme (the
# same sizes as the install rules in resources/CMakeLists.txt); the SVG itself goes in as the
# scalable icon.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
entry="$data_home/applications/cradix.desktop"
icons="$data_home/icons/hicolor"
sizes=(16 24 32 48 64 128 256)

# A value of type string in a desktop entry: a backslash, a line break or a tab escaped.
string_value() {
  local s="$1"
  s="${s//\\/\\\\}"
  s="${s//$'\n'/\\n}"
  s="${s//$'\t'/\\t}"
  printf '%s' "$s"
}

# A path as one argument of Exec: in double quotes with ", `, $ and \ escaped; then the whole as a
# string value, and a percent sign doubled so that it is not a field code.
exec_argument() {
  local s="$1"
  s="${s//\\/\\\\}"
  s="${s//\"/\\\"}"
  s="${s//\`/\\\`}"
  s="${s//\$/\\\$}"
  s="$(string_value "$s")"
  s="${s//%/%%}"
  printf '"%s"' "$s"
}

refresh_caches() {
  if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database -q "$data_home/applications" 2>/dev/null || true
  fi
  if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -e "$icons/index.theme" ]; then
    gtk-update-icon-cache -q -t "$icons" 2>/dev/null || true
  fi
  touch "$icons" 2>/dev/null || true
}

install_entry() {
  local home
  home="$(cd "$1" && pwd)"
  if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "rsvg-convert is missing (Debian package librsvg2-bin)" >&2
    return 1
  fi
  mkdir -p "$data_home/applications" "$icons/scalable/apps"
  local size target
  for size in "${sizes[@]}"; do
    target="$icons/${size}x${size}/apps/cradix.png"
    mkdir -p "$(dirname "$target")"
    rsvg-convert -w "$size" -h "$size" -o "$target.new" "$source_dir/resources/cradix.svg"
    mv -f "$target.new" "$target"
  done
  cp "$source_dir/resources/cradix.svg" "$icons/scalable/apps/cradix.svg.new"
  mv -f "$icons/scalable/apps/cradix.svg.new" "$icons/scalable/apps/cradix.svg"

  # The shipped entry (installed as it is with the program), pointed at this folder's program.
  local fresh="$data_home/applications/.cradix.new.desktop"
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      Exec=*) printf 'Exec=%s\n' "$(exec_argument "$home/cradix")" ;;
      TryExec=*) printf 'TryExec=%s\nPath=%s\n' "$(string_value "$home/cradix")" "$(string_value "$home")" ;;
      *) printf '%s\n' "$line" ;;
    esac
  done <"$source_dir/resources/cradix.desktop" >"$fresh"
  if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$fresh"
  fi
  mv -f "$fresh" "$entry"
  refresh_caches
}

uninstall_entry() {
  rm -f "$entry"
  local size
  for size in "${sizes[@]}"; do
    rm -f "$icons/${size}x${size}/apps/cradix.png"
  done
  rm -f "$icons/scalable/apps/cradix.svg"
  refresh_caches
}

case "${1:-}" in
  install)
    [ $# -eq 2 ] || { echo "usage: $0 install <program folder>" >&2; exit 2; }
    install_entry "$2"
    ;;
  uninstall)
    uninstall_entry
    ;;
  *)
    echo "usage: $0 install <program folder> | uninstall" >&2
    exit 2
    ;;
esac
