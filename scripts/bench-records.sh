#!/usr/bin/env bash
# Records benchmark: generates a company store of N synthetic records (default 1,000,000, over
# 300 engines; cached under build/release/bench-records/<N>/, delete that folder to make it
# anew) and times the records operations of qorvane-cli against the sqlite3 shell running the
# same statements on a copy of the same files in the same run:
#   pages    page 1, a middle page and the last page (200 records) of the largest engine, a
#            query on one text field (contains), a load-date range and a folder: the count
#            and one page, as the result list shows them
#   clear    one engine of about 50,000 records (records deleted, its search reset)
#   compact  the store after that clear (VACUUM INTO a file beside it, renamed over it)
#   dedup    duplicate company names over all records, each on a fresh copy: qorvane-cli dedup
#            beside the grouping statement and a delete of the repeats in the shell
#   format   tel and fax in the layout 010-99996666 (which the generated numbers have) and in
#            (010)99996666 over all records, on fresh copies: qorvane-cli format beside an
#            update of both columns by a simple expression
#   export   every record with every column to .txt, .csv, .xlsx and .xls (17 files of at most
#            60,000 records) by qorvane-cli export --all (which also stamps the records as
#            exported), beside a plain `sqlite3 -csv` dump of the same columns
# dedup, format and export also show the peak memory of each process (targets on 1,000,000
# records: dedup 10 s, format 30 s; export .txt and .csv 3x the dump, .xlsx 60 s, .xls 30 s,
# 150 MB).
# The qorvane-cli figures include its start-up; "start-up" shows that part alone. Prints
# figures only; nothing passes or fails on time.
# Usage: scripts/bench-records.sh [records]
set -euo pipefail
# The real power actions refuse while this is set: no bench or fuzz run can switch the machine off.
export QORVANE_NO_POWER_ACTIONS=1
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --packages-only >/dev/null
command -v sqlite3 >/dev/null || { echo "bench-records: needs sqlite3" >&2; exit 1; }
cmake --preset release -S "$root" >/dev/null
cmake --build --preset release -j 2 --target qorvane-cli qorvane-make-store qorvane-make-records >/dev/null
build="$root/build/release"
records=${1:-1000000}
cache="$build/bench-records/$records"
work="$build/bench-records/work"

# Seconds taken by a command, its output dropped.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v start="$start" -v end="$end" 'BEGIN { printf "%.3f", (end - start) / 1e9 }'
}

# Copies the cached stores into a fresh AppDir, written to disk before anything is timed:
# otherwise the first sync of a store pays for writing the whole copy.
fresh_appdir() {
  rm -rf "$1" && mkdir -p "$1"
  cp "$cache/main.jdb" "$cache/cominfo.jdb" "$1/"
  sync "$1/main.jdb" "$1/cominfo.jdb"
}

size_of() { stat -c %s "$1"; }

if [ ! -f "$cache/cominfo.jdb" ]; then
  rm -rf "$cache" && mkdir -p "$cache/new"
  "$build/tools/qorvane-make-store" "$cache/new/main.jdb" 644 \
    "$root/data/seed/main-schema.sql" "$root/data/seed/main-rows.sql"
  "$build/tools/qorvane-make-store" "$cache/new/cominfo.jdb" 600 \
    "$root/data/seed/cominfo-schema.sql" "$root/data/seed/cominfo-rows.sql"
  echo "generating: $("$build/tools/qorvane-make-records" "$cache/new" --records "$records")"
  mv "$cache/new/main.jdb" "$cache/new/cominfo.jdb" "$cache/" && rmdir "$cache/new"
fi

read -r engine engine_records < <(sqlite3 -separator ' ' "$cache/cominfo.jdb" \
  "select engineid, count(*) c from cominfo group by engineid order by abs(c - 50000) limit 1")
export QORVANE_HOME="$work/qorvane"
fresh_appdir "$work/qorvane"
fresh_appdir "$work/sqlite3"

startup=$(seconds "$build/bin/qorvane-cli" check)

# Pages: qorvane-cli records beside the count and page statements in the sqlite3 shell.
columns="name, tel, fax, address, postcode, lxr, zw, mobile, jyfw, email, url, jj, notefrom,
  engineid, id, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8"
read -r largest largest_records < <(sqlite3 -separator ' ' "$cache/cominfo.jdb" \
  "select engineid, count(*) c from cominfo group by engineid order by c desc limit 1")
read -r folder folder_records < <(sqlite3 -separator ' ' "$cache/cominfo.jdb" \
  "select favid, count(*) c from cominfo where favid > 0 group by favid order by c desc limit 1")
read -r day_from day_to < <(sqlite3 -separator ' ' "$cache/cominfo.jdb" \
  "select substr(max(loaddate), 1, 10), substr(max(loaddate), 1, 10) from cominfo")
last_page=$(((largest_records + 199) / 200))
middle_page=$(((last_page + 1) / 2))
listing_rows=()
# time_listing <label> <sqlite3 condition> <page> <qorvane-cli records arguments...>
time_listing() {
  local label=$1 condition=$2 page=$3
  shift 3
  local q s
  q=$(seconds "$build/bin/qorvane-cli" records "$@" --page "$page" --page-size 200)
  s=$(seconds sqlite3 "$work/sqlite3/cominfo.jdb" "select count(*) from cominfo where $condition;
    select $columns from cominfo where $condition order by id limit 200 offset $(((page - 1) * 200))")
  listing_rows+=("$(printf "%-44s %9ss %9ss" "$label" "$q" "$s")")
}
time_listing "engine $largest ($largest_records): page 1" "engineid = $largest" 1 --engine "$largest"
time_listing "  page $middle_page" "engineid = $largest" "$middle_page" --engine "$largest"
time_listing "  page $last_page (last)" "engineid = $largest" "$last_page" --engine "$largest"
time_listing "query: tel contains 0731-8" "tel like '%0731-8%'" 1 --query "tel=0731-8"
time_listing "load dates $day_from to $day_to" \
  "loaddate >= '$day_from' and loaddate < date('$day_to', '+1 day')" 1 \
  --query "name= " --from "$day_from" --to "$day_to"
time_listing "folder $folder ($folder_records): page 1" "favid = $folder" 1 --folder "$folder"

# Clear: the statements qorvane-cli clear runs, engine store first.
q_clear=$(seconds "$build/bin/qorvane-cli" clear --engine "$engine")
s_clear=$(seconds sh -c "sqlite3 '$work/sqlite3/main.jdb' \"update engine set zt=0, resultcount=0,
  wcpage=0, PageIndex=0, pagecount=case when bz=1 then 1 else pagecount end where id=$engine\" &&
  sqlite3 '$work/sqlite3/cominfo.jdb' 'delete from cominfo where engineid=$engine'")

# Compact: both copies hold the same store after the clear.
before=$(size_of "$work/qorvane/cominfo.jdb")
q_compact=$(seconds "$build/bin/qorvane-cli" compact)
q_after=$(size_of "$work/qorvane/cominfo.jdb")
s_compact=$(seconds sh -c "cd '$work/sqlite3' && sqlite3 cominfo.jdb \"VACUUM INTO 'cominfo.jdb.compact'\" &&
  mv cominfo.jdb.compact cominfo.jdb")
s_after=$(size_of "$work/sqlite3/cominfo.jdb")

# Runs a command and sets measured_seconds and measured_peak (its peak resident memory,
# "- MB" when neither /usr/bin/time nor ps can tell); its output goes to $work/out.txt.
measured() {
  local start end
  start=$(date +%s%N)
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -v -o "$work/time.txt" "$@" >"$work/out.txt"
    measured_peak=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f MB", $2 / 1024 }' \
      "$work/time.txt")
  else
    "$@" >"$work/out.txt" &
    local pid=$! peak=0 rss
    while kill -0 "$pid" 2>/dev/null; do
      rss=$(ps -o rss= -p "$pid" 2>/dev/null || echo 0)
      [ "${rss:-0}" -gt "$peak" ] && peak=$rss
      sleep 0.05
    done
    wait "$pid"
    measured_peak=$(awk -v k="$peak" 'BEGIN { printf "%.0f MB", k / 1024 }')
  fi
  end=$(date +%s%N)
  measured_seconds=$(awk -v start="$start" -v end="$end" 'BEGIN { printf "%.3f", (end - start) / 1e9 }')
}

# Dedup by company name over all records, each program on a fresh copy.
fresh_appdir "$work/qorvane"
fresh_appdir "$work/sqlite3"
measured "$build/bin/qorvane-cli" dedup --field name
q_dedup=$measured_seconds q_dedup_peak=$measured_peak q_dedup_out=$(cat "$work/out.txt")
measured sqlite3 "$work/sqlite3/cominfo.jdb" "select count(*) from (select 1 from cominfo
  group by coalesce(name, '') having count(id) > 1);
  delete from cominfo where id not in (select min(id) from cominfo group by coalesce(name, ''));
  select changes()"
s_dedup=$measured_seconds s_dedup_peak=$measured_peak s_dedup_out=$(tr '\n' ' ' <"$work/out.txt")

# Format tel and fax over all records, in the layout the generated numbers already have (every
# record read, none written) and in one that rewrites them all; the shell rewrites every
# record by one expression.
format_rows=()
bench_format() {
  local layout=$1 tel=$2 fax=$3 q q_peak q_out
  fresh_appdir "$work/qorvane"
  fresh_appdir "$work/sqlite3"
  measured "$build/bin/qorvane-cli" format --tel "$layout" --fax "$layout"
  q=$measured_seconds q_peak=$measured_peak q_out=$(cat "$work/out.txt")
  measured sqlite3 "$work/sqlite3/cominfo.jdb" "update cominfo set tel = $tel, fax = $fax;
    select changes()"
  format_rows+=("$(printf "%-44s %9ss %9ss" "format tel, fax in $layout" "$q" "$measured_seconds")")
  format_rows+=("$(printf "%-44s %10s %10s" "  peak memory" "$q_peak" "$measured_peak")")
  format_rows+=("  qorvane-cli: $q_out; sqlite3: $(cat "$work/out.txt") rewritten")
}
bench_format 010-99996666 "replace(replace(tel, '(', ''), ')', '-')" \
  "replace(replace(fax, '(', ''), ')', '-')"
bench_format "(010)99996666" "'(' || replace(tel, '-', ')')" "'(' || replace(fax, '-', ')')"

# Export every record to each format, beside the shell's CSV dump of the same columns.
fresh_appdir "$work/qorvane"
measured sqlite3 -csv -header "$work/sqlite3/cominfo.jdb" "select * from cominfo order by id"
s_dump=$measured_seconds s_dump_peak=$measured_peak
export_rows=()
for format in txt csv xlsx xls; do
  rm -rf "$work/export" && mkdir -p "$work/export"
  measured "$build/bin/qorvane-cli" export "$work/export/records.$format" --all
  export_rows+=("$(printf "%-44s %9ss %9ss" "export all to .$format ($(ls "$work/export" | wc -l) file(s))" \
    "$measured_seconds" "$s_dump")")
  export_rows+=("$(printf "%-44s %10s %10s" "  peak memory" "$measured_peak" "$s_dump_peak")")
done
rm -rf "$work/export"

mb() { awk -v b="$1" 'BEGIN { printf "%.0f MB", b / 1048576 }'; }
printf "== %s records over %s engines, store %s\n" "$records" \
  "$(sqlite3 "$cache/cominfo.jdb" 'select count(distinct engineid) from cominfo')" \
  "$(mb "$(size_of "$cache/cominfo.jdb")")"
printf "%-44s %10s %10s\n" "" "qorvane" "sqlite3"
printf "%-44s %9ss %10s\n" "start-up (qorvane-cli check)" "$startup" "-"
printf "%s\n" "${listing_rows[@]}"
printf "%-44s %9ss %9ss\n" "clear engine $engine ($engine_records records)" "$q_clear" "$s_clear"
printf "%-44s %9ss %9ss\n" "compact ($(mb "$before") -> $(mb "$q_after") / $(mb "$s_after"))" \
  "$q_compact" "$s_compact"
printf "%-44s %9ss %9ss\n" "dedup by name (target 10 s on 1,000,000)" "$q_dedup" "$s_dedup"
printf "%-44s %10s %10s\n" "  peak memory" "$q_dedup_peak" "$s_dedup_peak"
printf "  qorvane-cli: %s; sqlite3: %s group(s), %s removed\n" "$q_dedup_out" $s_dedup_out
printf "%s\n" "${format_rows[@]}"
printf "%s\n" "${export_rows[@]}"
rm -rf "$work"
