#!/usr/bin/env bash
# Harvests the demo directory site without internet: builds the program, writes the demo
# site, serves it on 127.0.0.1:8765 with python3's static server, and runs the headless
# search over the demo category and the keyword engines on a fresh copy of the AppDir.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --packages-only >/dev/null
cmake --preset release -S "$root" >/dev/null
cmake --build --preset release --target qorvane-cli qorvane-demo-site qorvane_appdir >/dev/null
build="$root/build/release"
site="$build/demo-site"
home="$build/demo-appdir"

rm -rf "$site" "$home"
mkdir -p "$home"
"$build/bin/qorvane-demo-site" "$site"
cp "$build/bin/main.jdb" "$build/bin/cominfo.jdb" "$build/bin/qorvane.ini" \
   "$build/bin/Update.ini" "$home/"
chmod 600 "$home/cominfo.jdb"

python3 "$root/scripts/serve-static.py" 8765 "$site" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 - 2>/dev/null <<'PY' && break || sleep 0.1
import socket
socket.create_connection(("127.0.0.1", 8765), timeout=0.2).close()
PY
done

export QORVANE_HOME="$home"
"$build/bin/qorvane-cli" search --category 900
"$build/bin/qorvane-cli" search --keyword 机械
echo "The harvested records are in $home/cominfo.jdb:"
sqlite3 "$home/cominfo.jdb" "select engineid, name, tel, email from cominfo order by id limit 12"
