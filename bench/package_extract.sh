#!/bin/sh
# Unpacking a package of about 30 MB (300 files of mixed sizes) with
# `pkgtool extract` against `tar -x` of the same files, on the same disk, in
# one run; prints both times and their ratio (target: at most 1.3).
# Needs hyperfine.
# Usage: sh bench/package_extract.sh BUILD_FOLDER
# ROUNDS=N sets the timed runs of each (10); KEEP=1 keeps the package and the
# tar file in BUILD_FOLDER/bench-work/package_extract for a closer look;
# BEFORE=OTHER_BUILD_FOLDER times that build's pkgtool too, in the same run
# (an earlier version, say), and prints its ratio against the same tar.
set -e
build="$1"
tool="$build/tools/pkgtool"
[ -x "$tool" ] || { echo "package_extract: $tool is not built" >&2; exit 1; }
work="$build/bench-work/package_extract"
rounds="${ROUNDS:-10}"
rm -rf "$work" && mkdir -p "$work/in"

# 50 times the six sizes: 29,785,000 bytes in 300 files.
i=0
while [ $i -lt 300 ]; do
  case $((i % 6)) in
    0) size=700 ;; 1) size=5000 ;; 2) size=20000 ;; 3) size=80000 ;; 4) size=150000 ;; 5) size=340000 ;;
  esac
  head -c $size /dev/urandom >"$work/in/F$i.DAT"
  i=$((i + 1))
done
head -c 30000 /dev/urandom >"$work/INSTALL.EXE"
"$tool" build --version BENCH --lead "$work/INSTALL.EXE" --out "$work/pkg" --no-diskettes "$work"/in/*.DAT >/dev/null
cp "$work/INSTALL.EXE" "$work/in/"
tar -cf "$work/files.tar" -C "$work/in" .

# hyperfine times both, each run into a fresh folder, after warm-up runs
# that fill the page cache. On a shared machine wall time mostly measures
# the wait for other processes, so CPU time (user + system) is given too.
before=""
[ -n "$BEFORE" ] && before="$BEFORE/tools/pkgtool"
[ -z "$before" ] || [ -x "$before" ] || { echo "package_extract: $before is not built" >&2; exit 1; }
hyperfine --style none --warmup 2 --runs "$rounds" --export-json "$work/times.json" \
  --prepare "rm -rf '$work/out'" "'$tool' extract '$work/pkg' '$work/out'" \
  --prepare "rm -rf '$work/out' && mkdir '$work/out'" "tar -xf '$work/files.tar' -C '$work/out'" \
  ${before:+--prepare "rm -rf '$work/out'" "'$before' extract '$work/pkg' '$work/out'"} >/dev/null
"$tool" extract "$work/pkg" "$work/out-pkg" >/dev/null
diff -rq "$work/in" "$work/out-pkg" >&2 || { echo "package_extract: unpacked files differ" >&2; exit 1; }
awk -F'[:,]' '
  BEGIN { n = 0 }
  /"mean"/ { mean[n] = $2 }
  /"user"/ { user[n] = $2 }
  /"system"/ { cpu[n] = user[n] + $2; n++ }
  END {
    printf "package_extract: pkgtool extract %.1f ms wall, %.1f ms CPU; tar -x %.1f ms wall, %.1f ms CPU\n",
      mean[0] * 1000, cpu[0] * 1000, mean[1] * 1000, cpu[1] * 1000
    printf "package_extract: ratio %.2f (wall), %.2f (CPU)\n", mean[0] / mean[1], cpu[0] / cpu[1]
    if (n > 2)
      printf "package_extract: before: %.1f ms wall, %.1f ms CPU, ratio %.2f (wall), %.2f (CPU)\n",
        mean[2] * 1000, cpu[2] * 1000, mean[2] / mean[1], cpu[2] / cpu[1]
  }' "$work/times.json"
[ -n "$KEEP" ] || rm -rf "$work"
