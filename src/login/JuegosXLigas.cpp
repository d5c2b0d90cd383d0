#include "login/JuegosXLigas.h"

#include "login/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/WorkInProgress.h"
#include "platform/ui/Ui.h"

#include <QSet>

namespace login {

struct JuegosXLigas::Fila {
    QVariant codigo, nombre, moneda, codigoSocio, pagoXJuego, porcSocio;
    qlonglong juegos = 0;
};

Periodo periodoInicial(const QDate& hoy) {
    return {hoy.addDays(-30), hoy};
}

QString problemaPeriodo(const Periodo& periodo) {
    if (!periodo.desde.isValid() || !periodo.hasta.isValid())
        return QStringLiteral("Indique las fechas Desde y Hasta.");
    if (periodo.desde > periodo.hasta)
        return QStringLiteral("La fecha Desde no puede ser posterior a la fecha Hasta.");
    return {};
}

JuegosXLigas::JuegosXLigas(Session& session) : session_(session) {
    TDMtablas& dm = session.dm();
    userId_ = dm.QryVerificaUsuario.value(QStringLiteral("UserID")).toInt();

    // The period ends before the midnight after "Hasta": a game uploaded at that midnight belongs to the
    // next period only.
    QryJuegos.setSql(QStringList{
        QStringLiteral("Select count(*) as Cantidad"),
        QStringLiteral("From Resultados"),
        QStringLiteral("Where FechaSubido >=:Xdesde"),
        QStringLiteral("and FechaSubido <:Xhasta"),
    });

    QryDatosLiga.setConnection(&dm.ZOV_Connection);
    QryDatosLiga.setSql(dm.QryDatosLiga.sql());

    // The work table is shared by every user of the service: each run touches its own user's rows only,
    // and deletes them one by one by their key alone, so that it locks those rows and nothing around them
    // (a delete by user, or by key and user, lets the server scan the user index and lock the gaps next to
    // the user's rows, where another user's run inserts).
    QryFilasUsuario.setConnection(&dm.ZOV_Connection);
    QryFilasUsuario.setSql(QStringList{
        QStringLiteral("Select Secuencia From LIGAS_REPORTE"),
        QStringLiteral("Where UserID =:XuserID"),
    });
    QryBorraPIVOT.setConnection(&dm.ZOV_Connection);
    QryBorraPIVOT.setSql(QStringList{
        QStringLiteral("Delete from LIGAS_REPORTE"),
        QStringLiteral("Where Secuencia =:Xsecuencia"),
    });
    QryAgregaLiga.setConnection(&dm.ZOV_Connection);
    QryAgregaLiga.setSql(QStringList{
        QStringLiteral("Insert into LIGAS_REPORTE (UserID, Codigo, Nombre, Moneda, CodigoSocio, PagoXJuego,"),
        QStringLiteral("       Porc_Socio, FechaDESDE, FechaHASTA, Cant_Juegos)"),
        QStringLiteral("Values (:XuserID, :Xcodigo, :Xnombre, :Xmoneda, :XcodigoSocio, :XpagoXJuego,"),
        QStringLiteral("        :XporcSocio, :XfechaDesde, :XfechaHasta, :XcantJuegos)"),
    });
    QryJuegosXLigas.setConnection(&dm.ZOV_Connection);
    QryJuegosXLigas.setSql(QStringList{
        QStringLiteral("Select LIGAS_REPORTE.*,"),
        QStringLiteral("        Cant_Juegos*PagoXJuego as Monto,"),
        QStringLiteral("        Round((Cant_Juegos*PagoXJuego)*Porc_Socio,2) as MontoSocio,"),
        QStringLiteral("        Usuarios.nombre as Usuario,"),
        QStringLiteral("Socios.nombre as Socio,"),
        QStringLiteral("        Round((Cant_Juegos*PagoXJuego) - (Cant_Juegos*PagoXJuego)*Porc_Socio,2) as "
                       "Neto_KELMARO,"),
        QStringLiteral("        Monedas.Descripcion as MonedaDESC"),
        QStringLiteral("From LIGAS_REPORTE"),
        QStringLiteral("INNER JOIN Usuarios on Usuarios.UserID = LIGAS_REPORTE.UserID"),
        QStringLiteral("INNER JOIN Monedas ON Monedas.Codigo = LIGAS_REPORTE.Moneda"),
        QStringLiteral("LEFT JOIN Usuarios Socios on Socios.UserID = LIGAS_REPORTE.CodigoSocio"),
        QStringLiteral("Where  Cant_Juegos > 0"),
        QStringLiteral("  and LIGAS_REPORTE.UserID =:XuserID"),
        QStringLiteral("ORDER BY  Monedas.Codigo, Socios.nombre, Cant_Juegos Desc"),
    });
}

void JuegosXLigas::contar(const Periodo& periodo) {
    const db::WorkInProgress busy; // no keep-alive tick reconnects the league meanwhile
    LeagueChoice& choice = session_.leagues();
    db::Query& ligas = choice.QryLigas;
    if (!ligas.isOpen())
        throw db::DbError(QStringLiteral("La lista de ligas no esta abierta."));

    // The dialog's "Conectar" acts on the row the list stands on: it is put back however the walk ends.
    struct KeepRow {
        db::Query& list;
        int row;
        ~KeepRow() {
            if (row >= 0)
                list.setRecNo(row);
        }
    } keep{ligas, ligas.recNo()};

    // A league assigned twice is listed twice; its games are billed once.
    QSet<QString> contadas;
    std::vector<Fila> filas;
    for (ligas.first(); !ligas.eof(); ligas.next()) {
        const QString codigo = ligas.text(QStringLiteral("CodigoLiga"));
        if (contadas.contains(codigo))
            continue;
        contadas.insert(codigo);
        filas.push_back(contarLiga(periodo));
    }
    escribir(filas, periodo);
}

// Counts the games of the league of the list's current row on a connection of its own: the window's league
// connection is never touched. A failure names the league, in Spanish, with the server's own words after it.
JuegosXLigas::Fila JuegosXLigas::contarLiga(const Periodo& periodo) {
    const LeagueChoice& choice = session_.leagues();
    const QString codigo = choice.QryLigas.text(QStringLiteral("CodigoLiga"));
    const QString nombre = choice.QryLigas.text(QStringLiteral("NombreLiga"));
    db::Connection conexion(QStringLiteral("JuegosXLigas"));
    const auto fallo = [&](const char* que, const QString& texto) {
        QryJuegos.close();
        QryJuegos.setConnection(nullptr);
        QryDatosLiga.close();
        ui::current().message(QString::fromUtf8(MsgErrorConectar));
        return db::DbError(QStringLiteral("%1: %2: %3").arg(nombre, QString::fromUtf8(que), texto));
    };
    try {
        conexion.setSettings(choice.conexionDeLaFila(session_.dm().LIGA_CONNETION.settings()));
        conexion.connect();
    } catch (const db::DbError& e) {
        throw fallo("no se pudo conectar con la base de datos de la liga", e.text());
    }
    try {
        QryJuegos.setConnection(&conexion);
        QryJuegos.reopen({{QStringLiteral("Xdesde"), QDateTime(periodo.desde, QTime(0, 0))},
                          {QStringLiteral("Xhasta"), QDateTime(periodo.hasta.addDays(1), QTime(0, 0))}});
        QryDatosLiga.reopen({{QStringLiteral("XcodigoLiga"), codigo}});
        if (QryDatosLiga.isEmpty())
            throw db::DbError(QStringLiteral("La liga %1 no esta registrada.").arg(codigo));
    } catch (const db::DbError& e) {
        throw fallo("no se pudieron contar los juegos subidos", e.text());
    }
    const db::Query& liga = QryDatosLiga;
    Fila f;
    f.codigo = liga.value(QStringLiteral("Codigo"));
    f.nombre = liga.value(QStringLiteral("Nombre"));
    f.moneda = liga.value(QStringLiteral("Moneda"));
    f.codigoSocio = liga.value(QStringLiteral("CodigoSocio"));
    f.pagoXJuego = liga.value(QStringLiteral("PagoXJuego"));
    f.porcSocio = liga.value(QStringLiteral("Porc_Socio"));
    f.juegos = QryJuegos.value(QStringLiteral("Cantidad")).toLongLong();
    QryJuegos.close();
    QryJuegos.setConnection(nullptr);
    QryDatosLiga.close();
    return f;
}

void JuegosXLigas::escribir(const std::vector<Fila>& filas, const Periodo& periodo) {
    // One transaction: its reads see the table as it was at the first one plus this run's own changes, so
    // the report holds this run's rows whatever another session writes meanwhile.
    db::Transaction work(session_.dm().ZOV_Connection);
    QryFilasUsuario.reopen({{QStringLiteral("XuserID"), userId_}});
    for (int row = 0; row < QryFilasUsuario.recordCount(); ++row) {
        QryBorraPIVOT.setParam(QStringLiteral("Xsecuencia"),
                               QryFilasUsuario.value(row, QStringLiteral("Secuencia")));
        QryBorraPIVOT.exec();
    }
    QryFilasUsuario.close();
    for (const Fila& f : filas) {
        const db::Query::Params values{{QStringLiteral("XuserID"), userId_},
                                       {QStringLiteral("Xcodigo"), f.codigo},
                                       {QStringLiteral("Xnombre"), f.nombre},
                                       {QStringLiteral("Xmoneda"), f.moneda},
                                       {QStringLiteral("XcodigoSocio"), f.codigoSocio},
                                       {QStringLiteral("XpagoXJuego"), f.pagoXJuego},
                                       {QStringLiteral("XporcSocio"), f.porcSocio},
                                       {QStringLiteral("XfechaDesde"), periodo.desde},
                                       {QStringLiteral("XfechaHasta"), periodo.hasta},
                                       {QStringLiteral("XcantJuegos"), f.juegos}};
        for (const auto& [name, value] : values)
            QryAgregaLiga.setParam(name, value);
        QryAgregaLiga.exec();
    }
    QryJuegosXLigas.reopen({{QStringLiteral("XuserID"), userId_}});
    work.commit();
}

} // namespace login
