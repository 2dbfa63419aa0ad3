#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command with a private PostgreSQL server for the tests:
#   tests/tools/pg-test-server.sh COMMAND [ARGS...]
# The server lives in a new temporary folder, owned by an unprivileged user when run as root
# (the server refuses to run as root), listens only on a Unix socket inside that folder, and is
# stopped and the folder removed when the command ends, whatever its outcome. The command sees
#   VELMORA_TEST_PG          connection: "host=<socket folder> port=<port> user=<user>"
#   VELMORA_TEST_PG_CONTROL  a script taking "stop" or "start", for tests that lose the server
set -euo pipefail

bin=""
for d in /usr/lib/postgresql/*/bin; do
    [ -x "$d/initdb" ] && bin=$d
done
if [ -z "$bin" ]; then
    echo "pg-test-server: no PostgreSQL server installed (package postgresql)" >&2
    exit 1
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pg.XXXXXX")
as=()
if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id "$owner" >/dev/null 2>&1 || owner=nobody
    chown "$owner" "$dir"
    as=(setpriv --reuid="$owner" --regid="$(id -g "$owner")" --clear-groups --)
fi
port=5432
user=velmora

cleanup() {
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"${as[@]}" "$bin/initdb" -D "$dir/data" -U "$user" --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
# Speed over durability: the data lives only as long as the test run.
cat >"$dir/control" <<SCRIPT
#!/usr/bin/env bash
case "\$1" in
stop) exec ${as[*]} "$bin/pg_ctl" -D "$dir/data" -m fast -w stop ;;
start) exec ${as[*]} "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -o "-c listen_addresses='' -k $dir -p $port -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" start ;;
*) echo "usage: \$0 stop|start" >&2; exit 2 ;;
esac
SCRIPT
chmod 755 "$dir/control"
"$dir/control" start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }

export VELMORA_TEST_PG="host=$dir port=$port user=$user"
export VELMORA_TEST_PG_CONTROL="$dir/control"
echo "pg-test-server: PostgreSQL $("$bin/postgres" --version | awk '{print $3}') on $dir" >&2
"$@"
