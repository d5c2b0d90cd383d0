/*
 * Creates rows of the league's Series table and proposes their codes. Both public ways of creating
 * go through guardar, which validates the form, checks the category, the series type and that the
 * code is free, then inserts. crearSerie does this inside a transaction, and crearSiguienteSerie
 * also computes the code itself. Each holds CandadoSeries, a per-database server lock, for the
 * whole check and insert, so two creators cannot both pass the existence check for one code.
 * proximaSerie proposes without the lock, so its code can be taken before it is stored, which
 * guardar reports as SerieExistente.
 */
#include "schedule/NewSeries.h"

#include "league/Lookup.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "schedule/CalendarData.h"
#include "schedule/ScheduleQueries.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>

Q_LOGGING_CATEGORY(lcSeries, "kelmaro.schedule.series")

namespace schedule {

namespace {

// Every query here runs on the league's connection, so the lock, the transaction and the
// statements share one server session, which is the session GET_LOCK binds the lock to.
db::Query consulta(const login::LeagueContext& league, const QString& name, const QStringList& sql) {
    db::Query q(name);
    q.setSql(sql);
    q.setConnection(league.connection);
    return q;
}

// Reads every row's Codigo and Descripcion in the query's order; an empty result gives an empty
// vector.
QVector<Opcion> lista(const login::LeagueContext& league, const QString& name, const QStringList& sql) {
    db::Query q = consulta(league, name, sql);
    q.open();
    QVector<Opcion> out;
    for (; !q.eof(); q.next())
        out.push_back({q.text(QStringLiteral("Codigo")), q.text(QStringLiteral("Descripcion"))});
    return out;
}

bool hayCodigo(const QVector<Opcion>& opciones, const QString& codigo) {
    return std::any_of(opciones.begin(), opciones.end(), [&](const Opcion& o) { return o.codigo == codigo; });
}

// The league's series are created one at a time: the check for a taken code and the store go together.
// A server-side named lock, held by this connection only while one series is stored.
class CandadoSeries {
public:
    explicit CandadoSeries(const login::LeagueContext& league) : league_(league) {
        // The lock name carries DATABASE(), so leagues in different databases never wait for each
        // other; the server waits up to 10 seconds and returns 1 only when the lock was obtained,
        // and anything else throws.
        db::Query q = consulta(league, QStringLiteral("GetLock"),
                               {QStringLiteral("Select GET_LOCK(CONCAT('kelmaro.series.', DATABASE()), 10) "
                                               "as Ok")});
        q.open();
        if (q.asInt(QStringLiteral("Ok")) != 1)
            throw ScheduleError(
                QStringLiteral("Otro usuario esta creando una serie. Intente de nuevo en unos segundos."));
    }
    ~CandadoSeries() {
        try {
            db::Query q = consulta(league_, QStringLiteral("ReleaseLock"),
                                   {QStringLiteral("Select RELEASE_LOCK(CONCAT('kelmaro.series.', "
                                                   "DATABASE())) as Ok")});
            q.open();
        } catch (const std::exception&) {
            // A lost connection has released the lock on the server already.
        }
    }
    // A copy would release the lock a second time when it is destroyed.
    CandadoSeries(const CandadoSeries&) = delete;
    CandadoSeries& operator=(const CandadoSeries&) = delete;

private:
    const login::LeagueContext& league_;
};

Propuesta proponer(const login::LeagueContext& league) {
    db::Query q = consulta(league, QStringLiteral("QryProximaSerie"), sqlUltimaSerie());
    q.open();
    const QString year = q.text(QStringLiteral("Year"));
    // A null Ultima counts as 0, so the first code ends in -01. Example: Year 2023 and Ultima 7
    // give 2023-08 and Serie: 2023-08.
    const int ultima = q.isNull(QStringLiteral("Ultima")) ? 0 : q.asInt(QStringLiteral("Ultima"));
    // Two digits allow numbers up to 99; at Ultima 99 no code is left.
    if (ultima >= MaxSeriesPorAno)
        throw ScheduleError(QStringLiteral("El año %1 ya tiene %2 series: no se puede crear otra serie en "
                                           "este año.")
                                .arg(year)
                                .arg(MaxSeriesPorAno));
    const QString codigo = QStringLiteral("%1-%2").arg(year).arg(ultima + 1, 2, 10, QLatin1Char('0'));
    return {codigo, QStringLiteral("Serie: ") + codigo};
}

void guardar(const login::LeagueContext& league, const NuevaSerie& serie) {
    if (const QString problema = validarSerie(serie); !problema.isEmpty())
        throw ScheduleError(problema);
    try {
        // Only the check matters: a category the lookup cannot find arrives as SelectionError.
        league::Lookup(league).categoria(serie.categoria);
    } catch (const league::SelectionError& e) {
        throw ScheduleError(QString::fromUtf8(e.what())); // the store's own error, the lookup's words
    }
    if (!hayCodigo(tiposSeries(league), serie.tipo))
        throw ScheduleError(QStringLiteral("El tipo de serie %1 no existe en esta liga.").arg(serie.tipo));
    db::Query existe = consulta(league, QStringLiteral("QrySerieExiste"), sqlSerieExiste());
    // Runs under the lock the caller holds, so no other creator can insert this code between this
    // count and the insert below.
    existe.reopen({{QStringLiteral("Xcodigo"), serie.codigo}});
    if (existe.asInt(QStringLiteral("N")) > 0)
        throw SerieExistente(serie.codigo);
    db::Query inserta = consulta(league, QStringLiteral("Tseries"), sqlInsertaSerie());
    inserta.setParam(QStringLiteral("Xcodigo"), serie.codigo);
    inserta.setParam(QStringLiteral("Xdescripcion"), serie.descripcion);
    inserta.setParam(QStringLiteral("Xcategoria"), serie.categoria);
    inserta.setParam(QStringLiteral("Xtipo"), serie.tipo);
    // An empty Dedicada A is sent as a typed null QString rather than an empty string.
    inserta.setParam(QStringLiteral("Xdedicada"), serie.dedicada.isEmpty()
                                                      ? QVariant(QMetaType(QMetaType::QString))
                                                      : QVariant(serie.dedicada));
    try {
        inserta.exec();
    } catch (const db::DbError& e) {
        qCWarning(lcSeries).noquote() << "Series" << serie.codigo << ":" << e.text();
        throw ScheduleError(MsgDatosIncompletos);
    }
}

} // namespace

SerieExistente::SerieExistente(const QString& codigo)
    : std::runtime_error(QStringLiteral("La serie %1 ya existe: otro usuario la acaba de crear.")
                             .arg(codigo)
                             .toStdString()) {}

Propuesta proximaSerie(const login::LeagueContext& league) {
    return proponer(league);
}

QString validarSerie(const NuevaSerie& s) {
    if (s.categoria <= 0 || s.tipo.isEmpty())
        return MsgFaltaTipoOCategoria;
    static const QRegularExpression codigo(QStringLiteral("^\\d{4}-\\d{2}$"));
    if (!codigo.match(s.codigo).hasMatch())
        return QStringLiteral("El codigo de la serie se escribe como 2023-01; elija la categoria para "
                              "recibir uno.");
    for (const QString& problema :
         {textoLargo(QStringLiteral("La descripcion de la serie"), s.descripcion, MaxDescripcionSerie),
          textoLargo(QStringLiteral("El texto de \"Dedicada A\""), s.dedicada, MaxDescripcionSerie)})
        if (!problema.isEmpty())
            return problema;
    return {};
}

void crearSerie(const login::LeagueContext& league, const NuevaSerie& serie) {
    // Validated before the lock is requested, so an invalid form costs no lock wait; guardar
    // validates again under the lock.
    if (const QString problema = validarSerie(serie); !problema.isEmpty())
        throw ScheduleError(problema);
    const CandadoSeries candado(league);
    // A store stopped before its end (a cancelled job) leaves no series behind.
    db::Transaction work(*league.connection);
    guardar(league, serie);
    work.commit();
}

Propuesta crearSiguienteSerie(const login::LeagueContext& league, NuevaSerie serie) {
    // The lock comes before the proposal, so the proposed code stays free until guardar inserts
    // it; validation happens inside guardar with the code just computed.
    const CandadoSeries candado(league);
    const Propuesta propuesta = proponer(league);
    serie.codigo = propuesta.codigo;
    if (serie.descripcion.isEmpty())
        serie.descripcion = propuesta.descripcion;
    guardar(league, serie);
    return {serie.codigo, serie.descripcion};
}

QVector<Opcion> tiposSeries(const login::LeagueContext& league) {
    return lista(league, QStringLiteral("QryTiposSeries"), sqlTiposSeries());
}

} // namespace schedule
