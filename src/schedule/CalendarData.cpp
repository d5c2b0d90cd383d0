/*
 * Helpers for the calendar sheet: a length check that words its refusal for the user, the grid's
 * column list, the reading of TIME values into QTime and the text of each calendar cell.
 * CalendarData sets its query's SQL once, at construction, and each reload binds the league's
 * connection and the series and category parameters.
 */
#include "schedule/CalendarData.h"

#include "schedule/ScheduleQueries.h"

namespace schedule {

QString textoLargo(const QString& campo, const QString& texto, int maximo) {
    // Only a text longer than maximo yields a message: with maximo 30, a 31-character stadium
    // gives "El estadio admite hasta 30 caracteres; tiene 31."; 30 characters or fewer give an
    // empty string, which callers read as no problem.
    if (texto.size() <= maximo)
        return {};
    return QStringLiteral("%1 admite hasta %2 caracteres; tiene %3.")
        .arg(campo)
        .arg(maximo)
        .arg(texto.size());
}

QVector<db::GridColumn> columnasCalendario() {
    const auto centre = Qt::AlignCenter;
    return {{QStringLiteral("Fecha"), QStringLiteral("FECHA"), centre},
            {QStringLiteral("Hora"), QStringLiteral("HORA"), centre},
            {QStringLiteral("Visitante"), QStringLiteral("VISITANTE")},
            {QStringLiteral("HomeClub"), QStringLiteral("HOMECLUB")},
            {QStringLiteral("Estadio"), QStringLiteral("ESTADIO")},
            {QStringLiteral("Suspendido"), QStringLiteral("SUSPENDIDO"), centre},
            {QStringLiteral("Nota"), QStringLiteral("NOTA")}};
}

QTime horaDe(const QVariant& hora) {
    if (hora.isNull())
        return {};
    // A value already typed as QTime is taken as it is; any other is parsed as HH:mm:ss text, so
    // text in another shape gives an invalid time.
    return hora.typeId() == QMetaType::QTime ? hora.toTime()
                                             : QTime::fromString(hora.toString(), QStringLiteral("HH:mm:ss"));
}

QString horaCorta(const QVariant& hora) {
    const QTime t = horaDe(hora);
    // An invalid time falls back to the value's own text, so NULL shows empty and unparsable text
    // shows unchanged rather than blank.
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : hora.toString();
}

QString textoCeldaCalendario(const QString& field, const QVariant& value) {
    if (field == QLatin1String("Hora"))
        return horaCorta(value);
    // Only the value 1 marks a suspended game; 0, NULL or any other number gives an empty cell.
    if (field == QLatin1String("Suspendido"))
        return value.toInt() == 1 ? QStringLiteral("Si") : QString();
    return db::Query::displayText(value);
}

CalendarData::CalendarData() {
    QryCalendario.setSql(sqlCalendario());
}

void CalendarData::recargar(const login::LeagueContext& league, const QString& serie, int categoria) {
    QryCalendario.setConnection(league.connection);
    QryCalendario.reopen({{QStringLiteral("Xcategoria"), categoria}, {QStringLiteral("Xserie"), serie}});
}

} // namespace schedule
