#include "login/DataModulo.h"

#include "platform/db/WorkInProgress.h"
#include "platform/ui/Ui.h"

TDMtablas::TDMtablas(const config::Settings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    // All three run with auto-commit on (reads never see an old snapshot) and the installation's time-outs;
    // the league dialog fills in the league's server and keeps these.
    db::ConnectionSettings liga;
    liga.loginPrompt = false;
    liga.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    liga.readTimeoutSeconds = settings.readTimeoutSeconds;
    liga.writeTimeoutSeconds = settings.writeTimeoutSeconds;
    LIGA_CONNETION.setSettings(liga);
    db::ConnectionSettings central = liga;
    central.server = settings.centralServer;
    central.database = settings.centralDatabase;
    central.user = settings.centralUser;
    central.password = settings.centralPassword;
    ACCESS_CONNETION.setSettings(central);
    ZOV_Connection.setSettings(central);

    // The fixed key of the login query is bound, never spliced into the text.
    QryVerificaUsuario.setConnection(&ACCESS_CONNETION);
    QryVerificaUsuario.setSql(QStringList{
        QStringLiteral("Select Usuarios.*, Nivel_Usuarios.Descripcion as TipoDeUsuario,"),
        QStringLiteral(
            "       CAST(AES_DECRYPT(Usuarios.Clave, :XaesKey) AS CHAR( 255 )) as ClaveRegistrada"),
        QStringLiteral(" from Usuarios"),
        QStringLiteral("inner join Nivel_Usuarios on Nivel_Usuarios.Nivel = Usuarios.Tipo_Usuario"),
        QStringLiteral("where UserId =:XuserID"),
        QStringLiteral("  and CAST(AES_DECRYPT(Usuarios.Clave, :XaesKey) AS CHAR( 255 )) = :XclaveDigitada"),
    });
    QryVerificaUsuario.setParam(QStringLiteral("XaesKey"), settings.aesKey);

    QryDatosLiga.setConnection(&ZOV_Connection);
    QryDatosLiga.setSql(QStringList{QStringLiteral("Select LIGAS_Kelmaro.*"),
                                    QStringLiteral("From LIGAS_Kelmaro "),
                                    QStringLiteral("Where Codigo=:XcodigoLiga")});

    Timer_Conexion.setInterval(30000);
    Timer_Conexion.setSingleShot(false);
    ui::connectGuarded(&Timer_Conexion, &QTimer::timeout, this, &TDMtablas::Timer_ConexionTimer);
}

void TDMtablas::Timer_ConexionTimer() {
    if (db::WorkInProgress::active())
        return;
    // A connection closed on purpose (the league's, while the league dialog is open or after a failed
    // "Conectar") is left closed: reconnecting it would reach the last league tried, maybe a dead one.
    for (db::Connection* c : {&ACCESS_CONNETION, &LIGA_CONNETION, &ZOV_Connection}) {
        if (c->meantOpen() && !c->ping())
            c->reconnect(); // throws: the tick ends here, the timer stays on
    }
}
