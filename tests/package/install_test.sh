#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine with its dependencies, runs the installed
# kelmaro-cli (--version, --help, and a report against the private servers through a settings file made
# with config init), and removes the package again. Needs root and the private servers (run/services.env).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
[ "$(id -u)" -eq 0 ] || { echo "install_test: needs root (apt-get install)" >&2; exit 77; }
if dpkg-query -W -f='${Status}' kelmaro 2>/dev/null | grep -q 'install ok installed'; then
  echo "install_test: kelmaro is already installed; not touching it" >&2
  exit 1
fi
# shellcheck disable=SC1091
set -a; source "$top/run/services.env"; set +a

work=$(mktemp -d)
central=pkgtest_central_$$
league=pkgtest_liga_$$
export MYSQL_PWD=$KELMARO_DB_PASSWORD
sql() { mariadb -h "$KELMARO_DB_HOST" -P "$KELMARO_DB_PORT" -u "$KELMARO_DB_USER" "$@"; }
apt() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"; }
cleanup() {
  apt remove kelmaro >/dev/null 2>&1 || true
  sql -e "DROP DATABASE IF EXISTS $central; DROP DATABASE IF EXISTS $league" || true
  rm -rf "$work"
}
trap cleanup EXIT

deb=$(scripts/package | tail -n 1)
version=$(dpkg-deb -f "$deb" Version)
echo "package: $deb, $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
apt install "$deb" >/dev/null

fail() { echo "install_test: $*" >&2; exit 1; }
[ "$(/usr/bin/kelmaro-cli --version)" = "kelmaro-cli $version" ] || fail "kelmaro-cli --version"
[ "$(QT_QPA_PLATFORM=offscreen /usr/bin/kelmaro --version)" = "KELMARO $version" ] || fail "kelmaro --version"
/usr/bin/kelmaro-cli --help | head -n 1 | grep -qx 'uso:' || fail "kelmaro-cli --help"
for f in /usr/share/applications/org.kelmaro.kelmaro.desktop /usr/share/metainfo/org.kelmaro.kelmaro.metainfo.xml \
         /usr/share/icons/hicolor/48x48/apps/org.kelmaro.kelmaro.png /usr/share/man/man1/kelmaro-cli.1.gz; do
  [ -f "$f" ] || fail "missing $f"
done

# A central database with one user and one league, and that league with one category and two teams.
sql -e "CREATE DATABASE $central; CREATE DATABASE $league"
sql "$central" <db/central.sql
sql "$league" <db/league.sql
sql "$central" <<SQL
INSERT INTO Nivel_Usuarios VALUES ('01','Administrador');
INSERT INTO Usuarios (UserID, nombre, Clave, Bloqueado, Tipo_Usuario)
  VALUES (7,'Ana Perez',AES_ENCRYPT('Secreta1','ClavePaquete'),0,'01');
INSERT INTO LIGAS_Kelmaro (Codigo, Nombre, IP_SERVER, UserName, PasswordServer, BaseDeDatos, imagenesWEB, Innings_EFE)
  VALUES ('P1','Liga del Paquete','$KELMARO_DB_HOST:$KELMARO_DB_PORT','$KELMARO_DB_USER','$KELMARO_DB_PASSWORD','$league','/imagenes/p1/',7);
INSERT INTO UserLeagueAccess (CodigoLiga, UserId) VALUES ('P1',7);
SQL
sql "$league" <<'SQL'
INSERT INTO Ligas_Liga VALUES ('01','ABC');
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',13,15,'01');
INSERT INTO Divisiones VALUES (1,'Norte',1,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('07','01','Aguilas',1,1),('08','01','Zorros',1,1);
SQL

export PKGTEST_DB_PW=$KELMARO_DB_PASSWORD PKGTEST_AES=ClavePaquete PKGTEST_USER_PW=Secreta1
/usr/bin/kelmaro-cli config init "$work/kelmaro.ini" --server "$KELMARO_DB_HOST:$KELMARO_DB_PORT" \
  --database "$central" --user "$KELMARO_DB_USER" --password-env PKGTEST_DB_PW --aes-key-env PKGTEST_AES \
  --web "$KELMARO_HTTP_URL"
[ "$(stat -c %a "$work/kelmaro.key")" = 600 ] || fail "the key file is not 0600"
/usr/bin/kelmaro-cli --config "$work/kelmaro.ini" --user 7 --password-env PKGTEST_USER_PW --league P1 \
  report structure --out "$work/structure.txt" --format text
expected=$'Liga del Paquete\nEstructura General de la Liga\nJuvenil\tGrupo o División\nAguilas\tNorte\nZorros\tNorte\nTotal Equipos: 2'
[ "$(grep -v -e '^Pag.No.' -e '^$' "$work/structure.txt")" = "$expected" ] || { cat "$work/structure.txt" >&2; fail "the report"; }

apt remove kelmaro >/dev/null
[ ! -e /usr/bin/kelmaro-cli ] || fail "kelmaro-cli still there after removal"
echo "install_test: ok"
