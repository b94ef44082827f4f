#!/usr/bin/env bash
# The two commands' shared set-up, with the package tools and the build tools replaced by stubs:
# the install waits while another one holds the package lock, and JOBS sets the parallel jobs of
# the build and of the tests.
set -uo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# Stubs: a package that is missing, a lock held for the first two attempts, 8 cores.
mkdir -p "$work/bin"
cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
[[ "$*" == *fake-missing* ]] && exit 1
echo "install ok installed"
STUB
cat > "$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >> "$STUB_LOG"
n=$(grep -c . "$STUB_LOG")
if [ "$n" -le "${STUB_LOCKED_CALLS:-0}" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
STUB
for tool in cmake ctest; do
  printf '#!/usr/bin/env bash\necho "%s $*" >> "$STUB_LOG"\n' "$tool" > "$work/bin/$tool"
done
printf '#!/usr/bin/env bash\necho 8\n' > "$work/bin/nproc"
printf '#!/usr/bin/env bash\n"$@"\n' > "$work/bin/sudo"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" KNIFE_APT_LOCK_POLL=0
export STUB_LOG="$work/log"

# The lock: two refusals, then the install goes through.
: > "$STUB_LOG"
(
  source "$source_dir/scripts/ensure-deps.sh"
  KNIFE_PACKAGES=(fake-missing fake-present)
  STUB_LOCKED_CALLS=2 knife_ensure_deps > "$work/out" 2>&1
)
check "install waits for the lock and succeeds" test $? -eq 0
check "the two refused calls are repeated" test "$(grep -c '^-o DPkg::Lock::Timeout=600 update -qq$' "$STUB_LOG")" -eq 3
check "only the missing package is installed" grep -q "install -y -qq --no-install-recommends fake-missing$" "$STUB_LOG"
check "the wait is announced" grep -q "Waiting for another package install" "$work/out"

# A lock that is never released fails once the wait is over.
: > "$STUB_LOG"
(
  source "$source_dir/scripts/ensure-deps.sh"
  KNIFE_PACKAGES=(fake-missing)
  KNIFE_APT_LOCK_WAIT=0 STUB_LOCKED_CALLS=100 knife_ensure_deps > /dev/null 2>&1
)
check "a lock held past the wait fails" test $? -ne 0

# JOBS.
for case in "3:3" ":8" "zero:8" "0:8" "-2:8"; do
  value="${case%%:*}" expected="${case##*:}"
  got=$(source "$source_dir/scripts/ensure-deps.sh"; JOBS="$value" knife_jobs 2>/dev/null)
  check "JOBS='$value' gives $expected jobs" test "$got" = "$expected"
done

# The two commands pass the job count on to the build and the tests.
mkdir -p "$work/repo/scripts" "$work/repo/build" "$work/repo/build-test"
cp "$source_dir/play" "$source_dir/test" "$work/repo/"
cp "$source_dir/scripts/ensure-deps.sh" "$work/repo/scripts/"
printf '#!/usr/bin/env bash\necho "game $*" >> "$STUB_LOG"\n' > "$work/repo/build/knife-game"
cp "$work/repo/build/knife-game" "$work/repo/build-test/knife-game"
chmod +x "$work/repo/build/knife-game" "$work/repo/build-test/knife-game"
: > "$STUB_LOG"
JOBS=2 "$work/repo/test" -R Autorun > /dev/null 2>&1
check "./test builds with JOBS jobs" grep -q "^cmake --build build-test -j 2$" "$STUB_LOG"
check "./test runs the tests with JOBS jobs" grep -q "^ctest --output-on-failure -j 2 --timeout 300 -R Autorun$" "$STUB_LOG"
: > "$STUB_LOG"
JOBS=5 "$work/repo/play" --headless > /dev/null 2>&1
check "./play builds with JOBS jobs" grep -q "^cmake --build build --target knife-game -j 5$" "$STUB_LOG"
check "./play runs the game with its arguments" grep -q "^game --headless$" "$STUB_LOG"

[ $failures -eq 0 ]
