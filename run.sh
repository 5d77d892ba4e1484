#!/usr/bin/env bash
# Builds Cradix, lays out its program folder (default ~/Cradix, or $CRADIX_HOME) and starts it.
# The archive Data/tavlo.mdb is created only when there is none: an existing one is never touched.
# It also puts Cradix in the desktop's application menu for the current user;
# ./run.sh --uninstall-desktop-entry takes it out again (and does nothing else).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

if [ "${1:-}" = "--uninstall-desktop-entry" ]; then
  bash "$CRADIX_SOURCE/scripts/desktop_entry.sh" uninstall
  echo "Removed the desktop entry and icon of Cradix."
  exit 0
fi

install_missing_packages
# The program and the archive builder only; ./test.sh builds the tests.
build_cradix cradix cradix-mkdb

home="${CRADIX_HOME:-$HOME/Cradix}"
mkdir -p "$home/Data"
# Replace the executable by renaming, so that a running copy is not disturbed.
cp "$CRADIX_BUILD/cradix" "$home/.cradix.new"
mv -f "$home/.cradix.new" "$home/cradix"
if [ ! -e "$home/Data/tavlo.mdb" ]; then
  "$CRADIX_BUILD/data/cradix-mkdb" "$home/Data/tavlo.mdb"
  echo "Created a new archive: $home/Data/tavlo.mdb"
else
  # An archive made by an older version gets the shipped handbooks and reference figures; the
  # builder backs it up first and touches no user table. A failure leaves it as it was.
  "$CRADIX_BUILD/data/cradix-mkdb" --refresh-reference "$home/Data/tavlo.mdb" \
    || echo "The reference content of $home/Data/tavlo.mdb was left as it was." >&2
fi

# The maker's addresses are a packager's to fill in; a copy already in the folder is kept.
if [ ! -e "$home/cradix.ini" ]; then
  cp "$CRADIX_SOURCE/data/cradix.ini" "$home/cradix.ini"
fi
# The start-up tips; the user's copy (which remembers whether to show them) is kept.
if [ ! -e "$home/tip.ini" ]; then
  cp "$CRADIX_SOURCE/data/tip.ini" "$home/tip.ini"
fi

# The application menu entry and icon of this program folder; a failure here does not stop the start.
bash "$CRADIX_SOURCE/scripts/desktop_entry.sh" install "$home" ||
  echo "Could not install the desktop entry; Cradix starts all the same." >&2

exec "$home/cradix" "$@"
