/*
 * Keeps the reports in a name-keyed map created on first use, together with a fixed table of the
 * selection needs. runReport looks the name up, checks the entry's needs in table order and calls
 * its run function only when none is missing. The first missing need's message becomes the
 * SelectionError text.
 */
#include "reports/ReportTable.h"

#include <QMap>

namespace reports {

namespace {
QMap<QString, ReportEntry>& table() {
    // A function-local static exists from the first call on, whatever order other files' static
    // objects are built in.
    static QMap<QString, ReportEntry> entries;
    return entries;
}
} // namespace

const std::vector<NeedInfo>& needTable() {
    // The order matters: missingSelection reports the first lacking need in this order, and
    // cliOptions lists them in it.
    static const std::vector<NeedInfo> needs{
        {Need::Category,
         {QStringLiteral("category")},
         QStringLiteral("Seleccione una Categoria, por Favor."),
         {}},
        {Need::Series, {QStringLiteral("series")}, QStringLiteral("Seleccione una Serie, por Favor."), {}},
        {Need::Period,
         {QStringLiteral("series"), QStringLiteral("year")},
         QStringLiteral("Seleccione una Serie, por Favor."),
         QStringLiteral("Seleccione un Año, por Favor.")},
        {Need::Year, {QStringLiteral("year")}, QStringLiteral("Seleccione un Año, por Favor."), {}},
        {Need::Division,
         {QStringLiteral("division")},
         QStringLiteral("Seleccione una Division, por Favor."),
         {}},
        {Need::Game, {QStringLiteral("game")}, QStringLiteral("Seleccione un Juego, por Favor."), {}},
        {Need::Date, {QStringLiteral("date")}, QStringLiteral("Seleccione una Fecha, por Favor."), {}},
    };
    return needs;
}

QString cliOptions(Needs needs) {
    QStringList words;
    for (const NeedInfo& n : needTable())
        if (needs.testFlag(n.need))
            words << QStringLiteral("--") + n.cliOptions.join(QStringLiteral("|--"));
    return words.join(QLatin1Char(' '));
}

void registerReport(const QString& name, Needs needs, ReportRun run) {
    // A second registration under the same name replaces the first.
    table().insert(name, {name, needs, std::move(run)});
}

const ReportEntry* findReport(const QString& name) {
    const auto found = table().constFind(name);
    return found == table().constEnd() ? nullptr : &*found;
}

QStringList reportNames() {
    // QMap keeps its keys sorted, so the names come back in alphabetical order.
    return table().keys();
}

namespace {
bool lacks(Need need, const league::Seleccion& s) {
    switch (need) {
    case Need::Category:
        return !s.hayCategoria();
    case Need::Series:
        return s.serie.isEmpty();
    case Need::Period:
        // A by-year selection needs a year; any other needs a series.
        return s.porAno() ? s.year.isEmpty() : s.serie.isEmpty();
    case Need::Year:
        return s.year.isEmpty();
    case Need::Division:
        // Division and game numbers of zero or less count as missing.
        return s.division <= 0;
    case Need::Game:
        return s.numJuego <= 0;
    case Need::Date:
        return !s.fecha.isValid();
    }
    // Reached only for a value outside the enumerators.
    return false;
}
} // namespace

QString missingSelection(Needs needs, const league::Seleccion& s) {
    for (const NeedInfo& n : needTable())
        if (needs.testFlag(n.need) && lacks(n.need, s))
            return s.porAno() && !n.mensajeAno.isEmpty() ? n.mensajeAno : n.mensaje;
    return {};
}

report::Document runReport(const QString& name, const login::LeagueContext& league,
                           const league::Seleccion& s) {
    const ReportEntry* entry = findReport(name);
    // An unknown name is reported before the selection is checked.
    if (!entry)
        throw SelectionError(QStringLiteral("Reporte desconocido: ") + name);
    if (const QString missing = missingSelection(entry->needs, s); !missing.isEmpty())
        throw SelectionError(missing);
    return entry->run(league, s);
}

} // namespace reports
