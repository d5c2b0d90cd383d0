#include "reports/ReportTable.h"

#include <QMap>

namespace reports {

namespace {
QMap<QString, ReportEntry>& table() {
    static QMap<QString, ReportEntry> entries;
    return entries;
}
} // namespace

void registerReport(const QString& name, const QStringList& required, ReportRun run) {
    table().insert(name, {name, required, std::move(run)});
}

const ReportEntry* findReport(const QString& name) {
    const auto found = table().constFind(name);
    return found == table().constEnd() ? nullptr : &*found;
}

QStringList reportNames() {
    return table().keys();
}

QString missingSelection(const QStringList& required, const league::Seleccion& s) {
    for (const QString& part : required) {
        if (part == QLatin1String("category") && !s.hayCategoria())
            return QStringLiteral("Seleccione una Categoria, por Favor.");
        if (part == QLatin1String("series") && s.serie.isEmpty())
            return QStringLiteral("Seleccione una Serie, por Favor.");
        if (part == QLatin1String("period") && (s.porAno() ? s.year.isEmpty() : s.serie.isEmpty()))
            return s.porAno() ? QStringLiteral("Seleccione un Año, por Favor.")
                              : QStringLiteral("Seleccione una Serie, por Favor.");
        if (part == QLatin1String("year") && s.year.isEmpty())
            return QStringLiteral("Seleccione un Año, por Favor.");
        if (part == QLatin1String("division") && s.division <= 0)
            return QStringLiteral("Seleccione una Division, por Favor.");
        if (part == QLatin1String("game") && s.numJuego <= 0)
            return QStringLiteral("Seleccione un Juego, por Favor.");
        if (part == QLatin1String("date") && !s.fecha.isValid())
            return QStringLiteral("Seleccione una Fecha, por Favor.");
    }
    return {};
}

report::Document runReport(const QString& name, const login::LeagueContext& league,
                           const league::Seleccion& s) {
    const ReportEntry* entry = findReport(name);
    if (!entry)
        throw SelectionError(QStringLiteral("Reporte desconocido: ") + name);
    if (const QString missing = missingSelection(entry->required, s); !missing.isEmpty())
        throw SelectionError(missing);
    return entry->run(league, s);
}

} // namespace reports
