#include "login/Session.h"

#include "login/LoginCheck.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"

namespace login {

Session::Session(TDMtablas& dm) : dm_(dm), leagues_(dm) {}

bool Session::logIn(const QString& userCode, const QString& password) {
    return entrar(dm_, userCode, password) == Entrada::Aceptado;
}

bool Session::listLeagues() {
    return leagues_.FormShow() > 0;
}

bool Session::connectLeague(const QString& codigoLiga) {
    if (!listLeagues())
        return false;
    if (!leagues_.selectLeague(codigoLiga)) {
        ui::current().message(QString::fromUtf8(MsgSinLigas));
        return false;
    }
    return ui::guarded([this] { leagues_.Btn_ConectarClick(); });
}

QString Session::usuario() const {
    return QStringLiteral("Usuario: ") + dm_.QryVerificaUsuario.text(QStringLiteral("nombre"));
}

LeagueRef Session::context() const {
    if (!dm_.LIGA_CONNETION.isConnected() || !dm_.QryDatosLiga.isOpen() || dm_.QryDatosLiga.isEmpty())
        throw db::DbError(QStringLiteral("No hay una liga conectada."));
    auto c = std::make_shared<LeagueContext>();
    c->connection = &dm_.LIGA_CONNETION;
    c->conexion = dm_.LIGA_CONNETION.settings();
    c->codigoLiga = dm_.QryDatosLiga.text(QStringLiteral("Codigo"));
    c->nombreLiga = leagues_.QryLigas.text(QStringLiteral("NombreLiga"));
    c->imagenesWEB = leagues_.QryLigas.text(QStringLiteral("ImagenesWEB"));
    c->innings = dm_.QryDatosLiga.asInt(QStringLiteral("Innings_EFE"));
    c->settings = dm_.settings();
    return c;
}

Session::Conexion Session::conexionActual() const {
    return {dm_.LIGA_CONNETION.settings(),
            dm_.QryDatosLiga.isOpen() ? dm_.QryDatosLiga.text(QStringLiteral("Codigo")) : QString()};
}

void Session::restaurar(const Conexion& conexion) {
    dm_.LIGA_CONNETION.setSettings(conexion.settings);
    dm_.LIGA_CONNETION.connect();
    dm_.QryDatosLiga.reopen({{QStringLiteral("XcodigoLiga"), conexion.codigoLiga}});
    leagues_.selectLeague(conexion.codigoLiga);
}

} // namespace login
