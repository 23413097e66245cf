#!/usr/bin/env bash
# Harvest benchmark: serves a generated site of N company pages (default 10000, ~12 KB each,
# a full 12-field engine) on loopback with nginx (keep-alive on, no access log, run as the
# current user from a config in the bench's work folder), harvests it with the headless
# runner (MaxThread 10), and in the same run fetches the same pages with curl's parallel
# mode at the same concurrency. Prints the harvest's page rate and CPU per page against the
# plain fetch's, its peak RSS, and whether the records are exact (one per company page, and
# the names of the first list page's companies found on their own pages), each against its
# target.
# Usage: scripts/bench-harvest.sh [companies ...]   (several sizes show how RSS grows)
set -euo pipefail
# The real power actions refuse while this is set: no bench or fuzz run can switch the machine off.
export QORVANE_NO_POWER_ACTIONS=1
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --packages-only >/dev/null
command -v curl >/dev/null || { echo "bench-harvest: needs curl" >&2; exit 1; }
nginx=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx" ] || { echo "bench-harvest: needs nginx" >&2; exit 1; }
cmake --preset release -S "$root" >/dev/null
cmake --build --preset release -j 2 --target qorvane-cli qorvane-demo-site qorvane-make-store >/dev/null
build="$root/build/release"
work="$build/bench-harvest"
port=8766
sizes=("$@")
((${#sizes[@]})) || sizes=(10000)

# Writes the nginx config serving $work/site on the port; every path nginx writes is in
# $work/nginx.
write_nginx_config() {
  local dir="$work/nginx"
  mkdir -p "$dir/temp"
  {
    # Run by root, the master would hand the workers to another user.
    [ "$(id -u)" -ne 0 ] || echo "user root;"
    cat <<CONF
daemon off;
master_process on;
worker_processes 1;
pid $dir/nginx.pid;
error_log $dir/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_timeout 65;
  keepalive_requests 100000;
  default_type text/html;
  client_body_temp_path $dir/temp/body;
  proxy_temp_path $dir/temp/proxy;
  fastcgi_temp_path $dir/temp/fastcgi;
  uwsgi_temp_path $dir/temp/uwsgi;
  scgi_temp_path $dir/temp/scgi;
  server {
    listen 127.0.0.1:$port;
    root $work/site;
  }
}
CONF
  } > "$dir/nginx.conf"
}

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

  write_nginx_config
  "$nginx" -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" &
  server=$!
  trap 'kill $server 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    curl -sf -o /dev/null "http://127.0.0.1:$port/bench/list_1.htm" && break || sleep 0.1
  done
  kill -0 $server || { echo "bench-harvest: nginx did not start" >&2; cat "$work/nginx/error.log" >&2; exit 1; }

  read -r h_elapsed h_cpu h_rss < <(measure "$build/bin/qorvane-cli" search --category 1)
  records=$(sqlite3 "$work/appdir/cominfo.jdb" "select count(*) from cominfo")
  # The first list page names its companies; each must be the one record of its own page.
  spot=$(python3 - "$work/site/bench/list_1.htm" "$work/appdir/cominfo.jdb" "http://127.0.0.1:$port/bench/" <<'PY'
import re, sqlite3, sys
page = open(sys.argv[1], encoding="gb2312", errors="replace").read()
links = re.findall(r'<a href="(com/[^"]+)"[^>]*>([^<]+)</a>', page)
db = sqlite3.connect(sys.argv[2])
found = sum(1 for href, name in links
            if db.execute("select group_concat(name, '|') from cominfo where notefrom = ?",
                          (sys.argv[3] + href,)).fetchone()[0] == name.strip())
print(f"{found} {len(links)}")
PY
)

  ( cd "$work/site" && find bench/com -name '*.htm' | sed "s#^#url = http://127.0.0.1:$port/#" ) > "$work/urls.txt"
  pages=$(wc -l < "$work/urls.txt")
  read -r c_elapsed c_cpu _ < <(measure curl -s --no-progress-meter --parallel --parallel-max 10 -K "$work/urls.txt" -o /dev/null)

  kill $server 2>/dev/null || true
  wait $server 2>/dev/null || true  # the port is free for the next size
  trap - EXIT
  python3 - "$companies" "$records" "$h_elapsed" "$h_cpu" "$h_rss" "$pages" "$c_elapsed" "$c_cpu" $spot <<'PY'
import sys
companies, records = int(sys.argv[1]), int(sys.argv[2])
h_elapsed, h_cpu, h_rss = float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
pages, c_elapsed, c_cpu = int(sys.argv[6]), float(sys.argv[7]), float(sys.argv[8])
spot_found, spot_named = int(sys.argv[9]), int(sys.argv[10])
# The harvest's rate counts its company pages; its list pages come on top.
rate = companies / h_elapsed / (pages / c_elapsed) * 100
cpu = h_cpu / companies / (c_cpu / pages)
rss = h_rss / 1024
exact = records == companies and spot_found == spot_named > 0
def verdict(ok):
    return "met" if ok else "MISSED"
print(f"== {companies} company pages")
print(f"harvest:     {records} records in {h_elapsed:.2f} s = {companies / h_elapsed:.0f} pages/s, "
      f"{h_cpu / companies * 1000:.3f} CPU s per 1,000 pages")
print(f"plain fetch: {pages} pages in {c_elapsed:.2f} s = {pages / c_elapsed:.0f} pages/s, "
      f"{c_cpu / pages * 1000:.3f} CPU s per 1,000 pages")
print(f"page rate:   {rate:.0f}% of the plain fetch (target >= 40%: {verdict(rate >= 40)})")
print(f"CPU / page:  {cpu:.2f}x the plain fetch (target <= 4x: {verdict(cpu <= 4)})")
print(f"peak RSS:    {rss:.1f} MB (target <= 50 MB: {verdict(rss <= 50)})")
print(f"records:     {records} of {companies} company pages, {spot_found} of {spot_named} names of "
      f"list page 1 found on their pages ({'exact' if exact else 'NOT EXACT'})")
PY
done
