#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"

#include <QTime>
#include <stdexcept>

namespace schedule {

// A refusal of this subsystem: its text is the Spanish message the user sees.
class ScheduleError : public std::runtime_error {
public:
    explicit ScheduleError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};

// "<campo> admite hasta N caracteres; tiene M." for a text longer than its column; empty otherwise.
QString textoLargo(const QString& campo, const QString& texto, int maximo);

// The calendar sheet's columns: field and heading. SUSPENDIDO is a check box in the grid.
QVector<db::GridColumn> columnasCalendario();

// A TIME column's value (the driver gives text, "18:05:00"); invalid for NULL.
QTime horaDe(const QVariant& hora);
// A time as the calendar shows it: hours and minutes ("18:05"); empty for NULL.
QString horaCorta(const QVariant& hora);

// A cell of the calendar as text: the time to the minute, "Si" for a suspended game, else as grids show it.
QString textoCeldaCalendario(const QString& field, const QVariant& value);

// The games of a series and category, as the calendar sheet lists them.
class CalendarData {
public:
    CalendarData();

    db::Query QryCalendario{QStringLiteral("QryCalendario")};

    void recargar(const login::LeagueContext& league, const QString& serie, int categoria);
    void vaciar() { QryCalendario.close(); }
};

} // namespace schedule
