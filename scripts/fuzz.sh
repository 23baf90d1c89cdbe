#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, then runs each target in turn for the given
# seconds (default 60). Inputs that reach new code are merged, minimised, into the
# checked-in corpus fuzz/corpus/<target>/; an input that fails is kept in
# build-fuzz/crashes/<target>/, to go to fuzz/regressions/<target>/ with its mend.
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(messages receive twocopies savedgame settings import)
fi

"$root/scripts/deps.sh"
# The fuzzer needs clang and its runtime (libclang_rt.fuzzer, in libclang-rt-dev); the
# game and its tests do not, so they are installed here only.
missing=()
for p in clang libclang-rt-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

dir="$root/build-fuzz"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWORDLARK_FUZZ=ON -DWORDLARK_TESTS=OFF -DWORDLARK_BENCH=OFF -DWORDLARK_ASSERTIONS=ON
fi
cmake --build "$dir" --target "${targets[@]/#/fuzz_}"

# The targets write their files many times a second: in memory, the disk is spared.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
for t in "${targets[@]}"; do
  corpus="$root/fuzz/corpus/$t"
  found="$dir/found/$t"
  crashes="$dir/crashes/$t"
  mkdir -p "$corpus" "$found" "$crashes"
  # Inputs no longer than a saved game keep the corpus small; the others need less.
  maxlen=1024
  if [ "$t" = savedgame ]; then maxlen=6144; fi
  # Full-length inputs from the start: a script of a few bytes plays no game.
  options=(-rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 -max_len=$maxlen -len_control=0
           -print_final_stats=1 -artifact_prefix="$crashes/")
  if [ -f "$root/fuzz/$t.dict" ]; then options+=(-dict="$root/fuzz/$t.dict"); fi
  echo "== $t: $seconds s"
  # New inputs go to the first folder; the checked-in corpus is only read.
  if ! "$dir/fuzz/fuzz_$t" "${options[@]}" -max_total_time="$seconds" "$found" "$corpus" \
      >"$dir/$t.log" 2>&1; then
    status=1
    echo "$t FAILED: see $dir/$t.log and $crashes/"
  fi
  # Executions, and the coverage reached: cov (edges) and ft (features).
  grep -E "^#[0-9]+[[:space:]]+DONE" "$dir/$t.log" || tail -n 5 "$dir/$t.log"
  # The checked-in corpus becomes the fewest inputs, old and new, that reach every edge
  # reached so far: it grows with the code covered, not with the time spent.
  minimised="$dir/minimised/$t"
  rm -rf "$minimised"
  mkdir -p "$minimised"
  if "$dir/fuzz/fuzz_$t" "${options[@]}" -merge=1 -use_counters=0 "$minimised" "$corpus" "$found" \
      >"$dir/$t.merge.log" 2>&1; then
    rm -rf "$corpus"
    mv "$minimised" "$corpus"
  fi
  rm -rf "$found"
  echo "corpus: $(find "$corpus" -type f | wc -l) files," \
    "$(du -s --apparent-size -k "$corpus" | cut -f1) KiB"
done
exit $status
