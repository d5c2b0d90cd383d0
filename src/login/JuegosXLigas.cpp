#include "login/JuegosXLigas.h"

#include "login/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/WorkInProgress.h"
#include "platform/jobs/JobRunner.h"
#include "platform/jobs/Progress.h"
#include "platform/ui/Ui.h"

#include <QSet>
#include <QThread>
#include <atomic>
#include <memory>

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

Recorrido recorridoDe(Session& session) {
    TDMtablas& dm = session.dm();
    LeagueChoice& choice = session.leagues();
    db::Query& ligas = choice.QryLigas;
    if (!ligas.isOpen())
        throw db::DbError(QStringLiteral("La lista de ligas no esta abierta."));

    // The dialog's "Conectar" acts on the row the list stands on: it is put back once the list is read.
    struct KeepRow {
        db::Query& list;
        int row;
        ~KeepRow() {
            if (row >= 0)
                list.setRecNo(row);
        }
    } keep{ligas, ligas.recNo()};

    Recorrido recorrido;
    recorrido.userId = dm.QryVerificaUsuario.value(QStringLiteral("UserID")).toInt();
    recorrido.central = dm.ZOV_Connection.settings();
    // A league assigned twice is listed twice; its games are billed once.
    QSet<QString> vistas;
    for (ligas.first(); !ligas.eof(); ligas.next()) {
        const QString codigo = ligas.text(QStringLiteral("CodigoLiga"));
        if (vistas.contains(codigo))
            continue;
        vistas.insert(codigo);
        recorrido.ligas.push_back({codigo, ligas.text(QStringLiteral("NombreLiga")),
                                   choice.conexionDeLaFila(dm.LIGA_CONNETION.settings())});
    }
    return recorrido;
}

JuegosXLigas::JuegosXLigas(Session& session)
    : recorrido_(recorridoDe(session)), central_(session.dm().ZOV_Connection) {
    QryDatosLiga.setSql(session.dm().QryDatosLiga.sql());
    preparar(central_);
}

JuegosXLigas::JuegosXLigas(Recorrido recorrido, db::Connection& central)
    : recorrido_(std::move(recorrido)), central_(central) {
    QryDatosLiga.setSql(QStringList{QStringLiteral("Select LIGAS_Kelmaro.*"),
                                    QStringLiteral("From LIGAS_Kelmaro "),
                                    QStringLiteral("Where Codigo=:XcodigoLiga")});
    preparar(central_);
}

void JuegosXLigas::preparar(db::Connection& central) {
    // The period ends before the midnight after "Hasta": a game uploaded at that midnight belongs to the
    // next period only.
    QryJuegos.setSql(QStringList{
        QStringLiteral("Select count(*) as Cantidad"),
        QStringLiteral("From Resultados"),
        QStringLiteral("Where FechaSubido >=:Xdesde"),
        QStringLiteral("and FechaSubido <:Xhasta"),
    });

    QryDatosLiga.setConnection(&central);

    // The work table is shared by every user of the service: each run touches its own user's rows only,
    // and deletes them one by one by their key alone, so that it locks those rows and nothing around them
    // (a delete by user, or by key and user, lets the server scan the user index and lock the gaps next to
    // the user's rows, where another user's run inserts).
    QryFilasUsuario.setConnection(&central);
    QryFilasUsuario.setSql(QStringList{
        QStringLiteral("Select Secuencia From LIGAS_REPORTE"),
        QStringLiteral("Where UserID =:XuserID"),
    });
    QryBorraPIVOT.setConnection(&central);
    QryBorraPIVOT.setSql(QStringList{
        QStringLiteral("Delete from LIGAS_REPORTE"),
        QStringLiteral("Where Secuencia =:Xsecuencia"),
    });
    QryAgregaLiga.setConnection(&central);
    QryAgregaLiga.setSql(QStringList{
        QStringLiteral("Insert into LIGAS_REPORTE (UserID, Codigo, Nombre, Moneda, CodigoSocio, PagoXJuego,"),
        QStringLiteral("       Porc_Socio, FechaDESDE, FechaHASTA, Cant_Juegos)"),
        QStringLiteral("Values (:XuserID, :Xcodigo, :Xnombre, :Xmoneda, :XcodigoSocio, :XpagoXJuego,"),
        QStringLiteral("        :XporcSocio, :XfechaDesde, :XfechaHasta, :XcantJuegos)"),
    });
    QryJuegosXLigas.setConnection(&central);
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
    const db::WorkInProgress busy; // no keep-alive tick reconnects a connection of this thread meanwhile
    std::vector<Fila> filas = contarLigas(periodo);
    leerDatos(filas);
    jobs::current().checkCancelled();
    escribir(filas, periodo);
}

// Each league on a thread and connection of its own, a few at once: a league server that does not answer
// costs its connect time-out once, beside the others, not once per league in a row. A failure names the
// league, in Spanish, with the server's own words after it.
std::vector<JuegosXLigas::Fila> JuegosXLigas::contarLigas(const Periodo& periodo) {
    const std::vector<LigaDelUsuario>& ligas = recorrido_.ligas;
    const int total = int(ligas.size());
    std::vector<Fila> filas(ligas.size());
    std::vector<QString> fallos(ligas.size());
    std::vector<std::atomic<qint64>> enCurso(ligas.size()); // each count's connection on its server
    std::atomic<int> siguiente{0};
    std::atomic<bool> parar{false};
    jobs::Progress& progreso = jobs::current();
    QryJuegos.setParam(QStringLiteral("Xdesde"), QDateTime(periodo.desde, QTime(0, 0)));
    QryJuegos.setParam(QStringLiteral("Xhasta"), QDateTime(periodo.hasta.addDays(1), QTime(0, 0)));
    const db::Query consulta = QryJuegos.statement();

    const auto trabajar = [&] {
        for (int i = siguiente++; i < total && !parar && !progreso.cancelled(); i = siguiente++) {
            const LigaDelUsuario& liga = ligas[size_t(i)];
            progreso.step(
                QStringLiteral("Contando juegos: %1 (%2 de %3)").arg(liga.nombre).arg(i + 1).arg(total));
            const char* que = "no se pudo conectar con la base de datos de la liga";
            try {
                db::Connection conexion(QStringLiteral("JuegosXLigas"));
                conexion.setSettings(liga.conexion);
                conexion.setInterruptionPoint([&progreso] { progreso.checkCancelled(); });
                conexion.connect();
                que = "no se pudieron contar los juegos subidos";
                enCurso[size_t(i)] = jobs::serverId(conexion);
                const db::Query::Rows leido = consulta.read(conexion);
                filas[size_t(i)].juegos = leido.rows.value(0).value(0).toLongLong();
            } catch (const jobs::Cancelled&) {
                parar = true;
            } catch (const std::exception& e) {
                fallos[size_t(i)] =
                    QStringLiteral("%1: %2: %3").arg(liga.nombre, QString::fromUtf8(que), ui::errorText(e));
                parar = true;
            }
            enCurso[size_t(i)] = 0; // its connection is closed: the id may go to another client
        }
    };
    std::vector<std::unique_ptr<QThread>> hilos;
    for (int n = 0; n < std::min(LigasALaVez, total); ++n) {
        hilos.emplace_back(QThread::create(trabajar));
        hilos.back()->start();
    }
    // A cancel stops the counts under way on their servers too (the job's own stop reaches only the
    // central connection).
    bool detenidos = false;
    for (const auto& hilo : hilos) {
        while (!hilo->wait(QDeadlineTimer(50))) {
            if (detenidos || !progreso.cancelled())
                continue;
            detenidos = true;
            for (size_t i = 0; i < ligas.size(); ++i)
                if (const qint64 id = enCurso[i]; id > 0)
                    jobs::stopStatement(ligas[i].conexion, id);
        }
    }

    progreso.checkCancelled();
    for (const QString& fallo : fallos) {
        if (!fallo.isEmpty()) {
            jobs::current().message(QString::fromUtf8(MsgErrorConectar));
            throw db::DbError(fallo);
        }
    }
    return filas;
}

// Each league's central record, on the central connection.
void JuegosXLigas::leerDatos(std::vector<Fila>& filas) {
    for (size_t i = 0; i < filas.size(); ++i) {
        const LigaDelUsuario& liga = recorrido_.ligas[i];
        try {
            QryDatosLiga.reopen({{QStringLiteral("XcodigoLiga"), liga.codigo}});
            if (QryDatosLiga.isEmpty())
                throw db::DbError(QStringLiteral("La liga %1 no esta registrada.").arg(liga.codigo));
        } catch (const jobs::Cancelled&) {
            throw;
        } catch (const db::DbError& e) {
            QryDatosLiga.close();
            jobs::current().message(QString::fromUtf8(MsgErrorConectar));
            throw db::DbError(QStringLiteral("%1: no se pudieron contar los juegos subidos: %2")
                                  .arg(liga.nombre, e.text()));
        }
        Fila& f = filas[i];
        f.codigo = QryDatosLiga.value(QStringLiteral("Codigo"));
        f.nombre = QryDatosLiga.value(QStringLiteral("Nombre"));
        f.moneda = QryDatosLiga.value(QStringLiteral("Moneda"));
        f.codigoSocio = QryDatosLiga.value(QStringLiteral("CodigoSocio"));
        f.pagoXJuego = QryDatosLiga.value(QStringLiteral("PagoXJuego"));
        f.porcSocio = QryDatosLiga.value(QStringLiteral("Porc_Socio"));
    }
    QryDatosLiga.close();
}

void JuegosXLigas::escribir(const std::vector<Fila>& filas, const Periodo& periodo) {
    // One transaction: its reads see the table as it was at the first one plus this run's own changes, so
    // the report holds this run's rows whatever another session writes meanwhile.
    db::Transaction work(central_);
    QryFilasUsuario.reopen({{QStringLiteral("XuserID"), recorrido_.userId}});
    for (int row = 0; row < QryFilasUsuario.recordCount(); ++row) {
        QryBorraPIVOT.setParam(QStringLiteral("Xsecuencia"),
                               QryFilasUsuario.value(row, QStringLiteral("Secuencia")));
        QryBorraPIVOT.exec();
    }
    QryFilasUsuario.close();
    for (const Fila& f : filas) {
        const db::Query::Params values{
            {QStringLiteral("XuserID"), recorrido_.userId},  {QStringLiteral("Xcodigo"), f.codigo},
            {QStringLiteral("Xnombre"), f.nombre},           {QStringLiteral("Xmoneda"), f.moneda},
            {QStringLiteral("XcodigoSocio"), f.codigoSocio}, {QStringLiteral("XpagoXJuego"), f.pagoXJuego},
            {QStringLiteral("XporcSocio"), f.porcSocio},     {QStringLiteral("XfechaDesde"), periodo.desde},
            {QStringLiteral("XfechaHasta"), periodo.hasta},  {QStringLiteral("XcantJuegos"), f.juegos}};
        for (const auto& [name, value] : values)
            QryAgregaLiga.setParam(name, value);
        QryAgregaLiga.exec();
    }
    QryJuegosXLigas.reopen({{QStringLiteral("XuserID"), recorrido_.userId}});
    work.commit();
}

} // namespace login
