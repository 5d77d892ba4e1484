# Shared by run.sh and test.sh: install what is missing, then build.
# shellcheck shell=bash

CRADIX_SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CRADIX_BUILD="${CRADIX_BUILD:-$CRADIX_SOURCE/build}"
# Options a script adds to the configure step (test.sh: the tests on).
CRADIX_CONFIGURE_OPTIONS=()

# The Debian 12 packages the program needs to build, run and test.
CRADIX_PACKAGES=(
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-charts-dev libturbojpeg0-dev
  cmake g++ make pkg-config fonts-wqy-microhei xvfb xauth
  librsvg2-bin desktop-file-utils qt6-translations-l10n libffmpegthumbnailer-dev poppler-utils
  liblunar-date-dev libglib2.0-dev libnova-dev
  libsqlite3-dev
)
# Only the tests need these: ffmpeg makes the small videos whose pictures the tests check.
CRADIX_TEST_PACKAGES=(ffmpeg)
# What building and checking the Debian package needs besides (test.sh adds them; the test `package`
# builds one): dpkg-shlibdeps works out its dependencies, lintian and appstreamcli check it.
CRADIX_PACKAGING_PACKAGES=(dpkg-dev lintian appstream)

# Installs the packages named (by default CRADIX_PACKAGES) that are not installed yet.
install_missing_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${CRADIX_PACKAGES[@]}")
  local missing=()
  local package
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures the build folder and builds the given targets (none: everything). A build type chosen
# for the folder before (cmake -DCMAKE_BUILD_TYPE=..., or CMAKE_BUILD_TYPE in the environment at the
# first configure) is kept; a new folder gets RelWithDebInfo. The configure output is shown only when
# configuring fails.
build_cradix() {
  local log
  log="$(mktemp)"
  if ! cmake -S "$CRADIX_SOURCE" -B "$CRADIX_BUILD" "${CRADIX_CONFIGURE_OPTIONS[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "Configuring the build in $CRADIX_BUILD failed; the output above says why." >&2
    return 1
  fi
  rm -f "$log"
  local targets=()
  local target
  for target in "$@"; do
    targets+=(--target "$target")
  done
  cmake --build "$CRADIX_BUILD" --parallel "$(nproc)" "${targets[@]}"
}
