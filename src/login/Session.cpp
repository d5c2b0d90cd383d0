/*
 * Drives a user's login, the listing of the user's leagues and the connection to one of them, over
 * the shared data module dm_ and the league list leagues_. The expected order is entrar, then
 * listar, then conectar. conectar snapshots the connected league into a shared LeagueContext kept
 * in actual_, which context() hands out only while the league connection is up. restaurar
 * reconnects a context saved earlier.
 */
#include "login/Session.h"

#include "platform/db/DbError.h"

namespace login {

Session::Session(TDMtablas& dm) : dm_(dm), leagues_(dm) {}

Ingreso Session::entrar(const QString& userCode, const QString& password) {
    return login::entrar(dm_, userCode, password);
}

int Session::listar() {
    return leagues_.listar();
}

LeagueRef Session::conectar(const QString& codigoLiga) {
    // Cleared first, so an unknown or failed league leaves no stale context behind and context()
    // throws.
    actual_.reset();
    if (!leagues_.selectLeague(codigoLiga))
        return nullptr;
    leagues_.conectar(); // on failure: disconnects and throws
    const db::Query& fila = leagues_.QryLigas;
    // The texts and numbers are read now, but connection points to the data module's single league
    // connection, so every context shares it.
    auto c = std::make_shared<LeagueContext>();
    c->connection = &dm_.LIGA_CONNETION;
    c->conexion = dm_.LIGA_CONNETION.settings();
    c->codigoLiga = dm_.QryDatosLiga.text(QStringLiteral("Codigo"));
    c->nombreLiga = fila.text(QStringLiteral("NombreLiga"));
    c->imagenesWEB = fila.text(QStringLiteral("ImagenesWEB"));
    c->innings = dm_.QryDatosLiga.asInt(QStringLiteral("Innings_EFE"));
    c->settings = dm_.settings();
    actual_ = c;
    return actual_;
}

LeagueRef Session::listarYConectar(const QString& codigoLiga) {
    // With no leagues listed, conectar is never called and the result is null.
    if (listar() == 0)
        return nullptr;
    return conectar(codigoLiga);
}

QString Session::usuario() const {
    return QStringLiteral("Usuario: ") + dm_.QryVerificaUsuario.text(QStringLiteral("nombre"));
}

LeagueRef Session::context() const {
    // Throws either when no conectar has succeeded or when the league connection has since
    // dropped.
    if (!actual_ || !dm_.LIGA_CONNETION.isConnected())
        throw db::DbError(QStringLiteral("No hay una liga conectada."));
    return actual_;
}

// liga must be non-null because it is dereferenced at once. The steps run in order: settings,
// connect, reopen the league record by its code, reselect it in the list, and only then set
// actual_.
void Session::restaurar(const LeagueRef& liga) {
    dm_.LIGA_CONNETION.setSettings(liga->conexion);
    dm_.LIGA_CONNETION.connect();
    dm_.QryDatosLiga.reopen({{QStringLiteral("XcodigoLiga"), liga->codigoLiga}});
    leagues_.selectLeague(liga->codigoLiga);
    actual_ = liga;
}

} // namespace login
