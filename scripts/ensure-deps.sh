#!/usr/bin/env bash
# Installs the Debian packages the game and its tests build against, when any is missing, and
# says how many build jobs to run. Sourced by ./play and ./test.
#
#   JOBS=3 ./test      build and test with 3 parallel jobs (default: the number of cores)
#
# When another install holds the package manager's lock (an unattended upgrade, another
# developer's ./test), the install waits for it, up to KNIFE_APT_LOCK_WAIT seconds (default 600).
KNIFE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libbullet-dev nlohmann-json3-dev libcli11-dev libstb-dev libopenal-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
)
# Only the tests need these: the window test runs under a virtual X server and resizes its window
# through it.
KNIFE_TEST_PACKAGES=(xvfb xauth libx11-dev)

# The number of parallel build and test jobs: $JOBS when it is a positive whole number, else the
# number of cores.
knife_jobs() {
  if [[ "${JOBS:-}" =~ ^[1-9][0-9]*$ ]]; then
    echo "$JOBS"
  else
    [ -n "${JOBS:-}" ] && echo "JOBS=$JOBS is not a positive whole number; using every core" >&2
    nproc
  fi
}

# Runs apt-get with its arguments, waiting while another process holds the package lock.
knife_apt() {
  local wait="${KNIFE_APT_LOCK_WAIT:-600}" sudo="" start=$SECONDS out status
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  while true; do
    # DPkg::Lock::Timeout makes apt-get itself wait for the dpkg lock; the loop covers the
    # list lock of `apt-get update` and older releases.
    out=$($sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$wait" "$@" 2>&1) &&
      status=0 || status=$?
    if [ $status -ne 0 ] && grep -qiE "could not get lock|unable to lock|is another process using it" <<<"$out" &&
      [ $((SECONDS - start)) -lt "$wait" ]; then
      echo "Waiting for another package install to finish..." >&2
      sleep "${KNIFE_APT_LOCK_POLL:-5}"
      continue
    fi
    [ -n "$out" ] && printf '%s\n' "$out" | tail -n 20
    return $status
  done
}

# Installs whatever of the given packages (default: the build's) is missing.
knife_ensure_deps() {
  local wanted=("${KNIFE_PACKAGES[@]}" "$@") missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  knife_apt update -qq || true
  knife_apt install -y -qq --no-install-recommends "${missing[@]}"
}
