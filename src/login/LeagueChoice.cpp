/*
 * Lists the current user's leagues from the central database and connects the league connection to
 * the one the list is positioned on. listar reopens QryLigas for the user on QryVerificaUsuario's
 * current row, selectLeague moves the list's current row, and conectar takes that row's settings
 * through conexionDeLaFila, connects, then reopens QryDatosLiga for the row's code. The calls
 * therefore run listar, then optionally selectLeague, then conectar, and every failure in conectar
 * leaves LIGA_CONNETION disconnected.
 */
#include "login/LeagueChoice.h"

#include "login/DataModulo.h"
#include "platform/db/DbError.h"

namespace login {

const char* const MsgSinLigas = "Este usuario no tiene Acceso a la Liga";
const char* const MsgErrorConectar = "Error al Conectar con la Base de Datos, revise Internet.!!!";

// Inner joins drop any access row whose user or league record is missing, so such leagues are
// never listed; the rows come sorted by league name.
LeagueChoice::LeagueChoice(TDMtablas& dm) : dm_(dm) {
    QryLigas.setConnection(&dm.ZOV_Connection);
    QryLigas.setSql(QStringList{
        QStringLiteral("Select ULA.*,"),
        QStringLiteral("       Usuarios.Nombre AS UserName, Usuarios.Bloqueado,"),
        QStringLiteral("       LIGAS_Kelmaro.Nombre as NombreLiga,"),
        QStringLiteral("       LIGAS_Kelmaro.IP_SERVER,"),
        QStringLiteral("       LIGAS_Kelmaro.UserName as SERVER_UserName,"),
        QStringLiteral("       LIGAS_Kelmaro.PasswordServer,"),
        QStringLiteral("       LIGAS_Kelmaro.PaginaWeb,"),
        QStringLiteral("       LIGAS_Kelmaro.BaseDeDatos,"),
        QStringLiteral("       LIGAS_Kelmaro.ImagenesWEB,"),
        QStringLiteral("       LIGAS_Kelmaro.Innings_EFE,"),
        QStringLiteral("       LIGAS_Kelmaro.PDFweb"),
        QStringLiteral("From UserLeagueAccess ULA"),
        QStringLiteral("Inner join Usuarios on Usuarios.UserID = ULA.UserId"),
        QStringLiteral("Inner join LIGAS_Kelmaro on LIGAS_Kelmaro.Codigo = ULA.CodigoLiga"),
        QStringLiteral("Where ULA.UserId =:XuserID"),
        QStringLiteral("ORDER BY LIGAS_Kelmaro.Nombre"),
    });
}

int LeagueChoice::listar() {
    // The user comes from QryVerificaUsuario's current row, so the login query must have run and
    // be positioned on the user first.
    QryLigas.reopen(
        {{QStringLiteral("XuserID"), dm_.QryVerificaUsuario.value(QStringLiteral("UserID")).toInt()}});
    return QryLigas.recordCount();
}

bool LeagueChoice::selectLeague(const QString& codigoLiga) {
    // A closed list is never located, so calling this before listar returns false instead of
    // touching a closed query.
    return QryLigas.isOpen() && QryLigas.locate(QStringLiteral("CodigoLiga"), codigoLiga);
}

db::ConnectionSettings LeagueChoice::conexionDeLaFila(const db::ConnectionSettings& base) const {
    // Only server, credentials and database come from the row; everything else, such as the
    // time-outs, is kept from base, while the port is set to 0 and the login prompt turned off so
    // no dialog appears.
    db::ConnectionSettings s = base;
    s.port = 0;
    s.loginPrompt = false;
    s.server = QryLigas.text(QStringLiteral("IP_SERVER"));
    s.user = QryLigas.text(QStringLiteral("SERVER_UserName"));
    s.password = QryLigas.text(QStringLiteral("PasswordServer"));
    // Trimmed so spaces around the stored database name are not sent to the server.
    s.database = QryLigas.text(QStringLiteral("BaseDeDatos")).trimmed();
    return s;
}

void LeagueChoice::conectar() {
    db::Connection& liga = dm_.LIGA_CONNETION;
    // Disconnecting first means a failed attempt never leaves the previous league's connection
    // open.
    liga.disconnect();
    try {
        if (!QryLigas.isOpen() || QryLigas.isEmpty())
            throw db::DbError(QStringLiteral("No hay liga seleccionada."));
        liga.setSettings(conexionDeLaFila(liga.settings()));
        liga.connect();
        dm_.QryDatosLiga.reopen(
            {{QStringLiteral("XcodigoLiga"), QryLigas.text(QStringLiteral("CodigoLiga"))}});
        // A league that connects but has no QryDatosLiga row for its code counts as a failure too.
        if (dm_.QryDatosLiga.isEmpty())
            throw db::DbError(
                QStringLiteral("La liga %1 no esta registrada.").arg(QryLigas.text("CodigoLiga")));
    } catch (const db::DbError& e) {
        // Database errors and any other standard exception both leave as ConexionFallida with the
        // connection closed, so callers catch a single type.
        liga.disconnect();
        throw ConexionFallida(e.text());
    } catch (const std::exception& e) {
        liga.disconnect();
        throw ConexionFallida(QString::fromUtf8(e.what()));
    }
}

} // namespace login
