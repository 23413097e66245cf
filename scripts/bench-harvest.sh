#!/usr/bin/env bash
# Harvest benchmark: serves a generated site of N company pages (default 10000, ~12 KB each,
# a full 12-field engine) on loopback with a real HTTP server, harvests it with the headless
# runner (MaxThread 10), and in the same run fetches the same pages with curl's parallel
# mode at the same concurrency. Prints records/s, CPU seconds per 1,000 records and peak RSS
# of the harvest next to the page rate and CPU of the plain fetch.
# Usage: scripts/bench-harvest.sh [companies ...]   (several sizes show how RSS grows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --packages-only >/dev/null
command -v curl >/dev/null || { echo "bench-harvest: needs curl" >&2; exit 1; }
cmake --preset release -S "$root" >/dev/null
cmake --build --preset release --target qorvane-cli qorvane-demo-site qorvane-make-store >/dev/null
build="$root/build/release"
work="$build/bench-harvest"
port=8766
sizes=("$@")
((${#sizes[@]})) || sizes=(10000)

# Runs a command and prints "elapsed_s cpu_s peak_rss_kb" of it (children included).
measure() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
elapsed = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{elapsed:.3f} {usage.ru_utime + usage.ru_stime:.3f} {usage.ru_maxrss}")
PY
}

for companies in "${sizes[@]}"; do
  rm -rf "$work" && mkdir -p "$work/appdir"
  "$build/bin/qorvane-demo-site" --bench "$companies" "$work/site"
  "$build/bin/qorvane-demo-site" --bench-engine "$companies" "$port" "$work/bench.cpt"
  # A store of its own: one region category holding the bench engine.
  "$build/tools/qorvane-make-store" "$work/appdir/main.jdb" 644 \
    "$root/data/seed/main-schema.sql" <(echo "INSERT INTO dqb(id, name, ParentID, sortid) VALUES (1, 'bench', 0, 1);")
  "$build/tools/qorvane-make-store" "$work/appdir/cominfo.jdb" 600 \
    "$root/data/seed/cominfo-schema.sql" <(cat <<'SQL'
INSERT INTO XTCS(CSMC, ZFCS) VALUES ('SoftVer', '3.6'), ('MaxThread', '10'), ('MaxSearch', '5'),
  ('AutoSave', '7'), ('AutoGJTX', '0');
SQL
)
  export QORVANE_HOME="$work/appdir"
  "$build/bin/qorvane-cli" import "$work/bench.cpt" --category 1 >/dev/null

  python3 "$root/scripts/serve-static.py" "$port" "$work/site" &
  server=$!
  trap 'kill $server 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$port/bench/list_1.htm" && break || sleep 0.1
  done

  read -r h_elapsed h_cpu h_rss < <(measure "$build/bin/qorvane-cli" search --category 1)
  records=$(sqlite3 "$work/appdir/cominfo.jdb" "select count(*) from cominfo")

  ( cd "$work/site" && find bench/com -name '*.htm' | sed "s#^#url = http://127.0.0.1:$port/#" ) > "$work/urls.txt"
  pages=$(wc -l < "$work/urls.txt")
  read -r c_elapsed c_cpu _ < <(measure curl -s --no-progress-meter --parallel --parallel-max 10 -K "$work/urls.txt" -o /dev/null)

  kill $server 2>/dev/null || true
  trap - EXIT
  python3 - "$companies" "$records" "$h_elapsed" "$h_cpu" "$h_rss" "$pages" "$c_elapsed" "$c_cpu" <<'PY'
import sys
companies, records = int(sys.argv[1]), int(sys.argv[2])
h_elapsed, h_cpu, h_rss = float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
pages, c_elapsed, c_cpu = int(sys.argv[6]), float(sys.argv[7]), float(sys.argv[8])
print(f"== {companies} company pages")
print(f"harvest:     {records} records in {h_elapsed:.2f} s = {records / h_elapsed:.0f} records/s, "
      f"{h_cpu / max(records, 1) * 1000:.3f} CPU s per 1,000 records, peak RSS {h_rss / 1024:.1f} MB")
print(f"plain fetch: {pages} pages in {c_elapsed:.2f} s = {pages / c_elapsed:.0f} pages/s, "
      f"{c_cpu / max(pages, 1) * 1000:.3f} CPU s per 1,000 pages")
print(f"ratio:       page rate {records / h_elapsed / (pages / c_elapsed) * 100:.0f}% of the plain fetch, "
      f"CPU per page {h_cpu / max(records, 1) / (c_cpu / max(pages, 1)):.2f}x the plain fetch")
PY
done
