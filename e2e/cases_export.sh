# End-to-end case of dbtool.exe export, the Windows console build with the
# SQLite amalgamation compiled in: a generated database of both kinds (older
# formats included) on drive D: is exported to a SQLite file and CSV files
# under Wine, and the file is read back with the native sqlite3: sound, every
# table holding what the native dbtool's export of the same folder holds.
# dbtool_on (generating natively when it can) is in cases_repair.sh.

E2E_CASES="$E2E_CASES dbtool_export_sqlite_and_csv"

# Every table's rows but the export time, in a fixed order.
export_rows() {  # FILE
  local table
  for table in $(sqlite3 "$1" "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); do
    echo "== $table"
    if [ "$table" = suite_info ]; then
      sqlite3 "$1" "SELECT FILE, VERSION, STAMP, RECORD_SIZE, FORMAT_LEVEL, RECORDS, REJECTED FROM suite_info ORDER BY FILE"
    else
      sqlite3 "$1" "SELECT * FROM \"$table\" ORDER BY rowid"
    fi
  done
}

case_dbtool_export_sqlite_and_csv() {
  map_drive d "$CASE/d"
  dbtool_on generate CLUB 40 --older --tournament >/dev/null || fail "cannot generate the database"
  W "$BUILD/tools/dbtool.exe" export 'D:\CLUB' --sqlite 'D:\CLUB.DB' --csv 'D:\CSV' \
    >"$CASE/export.out" 2>"$CASE/export.err" || fail "dbtool.exe export ended with $?: $(cat "$CASE/export.err")"
  grep -q '^17 tables, [0-9]* records exported, 0 rejected' "$CASE/export.out" ||
    fail "export said: $(cat "$CASE/export.out")"
  [ "$(sqlite3 "$CASE/d/CLUB.DB" 'PRAGMA integrity_check')" = ok ] || fail "CLUB.DB is not a sound SQLite file"
  [ "$(sqlite3 "$CASE/d/CLUB.DB" 'SELECT count(*) FROM PLAYERN')" = 40 ] || fail "PLAYERN does not hold 40 players"
  head -n1 "$CASE/d/CSV/PLAYERN.csv" | grep -q '^RECORD,DRIM_DATE,DRIM_DATE_ISO,DRIM_RANK,' ||
    fail "PLAYERN.csv has no header row"
  [ ! -e "$CASE/d/CLUB.DB.partial" ] || fail "the partial file was left behind"
  if [ -x "$E2E_NATIVE/tools/dbtool" ]; then
    "$E2E_NATIVE/tools/dbtool" export "$CASE/d/CLUB" --sqlite "$CASE/native.db" >/dev/null 2>&1 ||
      fail "the native export failed"
    export_rows "$CASE/d/CLUB.DB" >"$CASE/windows.rows"
    export_rows "$CASE/native.db" >"$CASE/native.rows"
    cmp -s "$CASE/windows.rows" "$CASE/native.rows" || fail "the Windows export differs from the native one"
  fi
  return 0
}
