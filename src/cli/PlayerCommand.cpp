// kelmaro-cli player CODE [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--format text|csv]: the player's record
// as the "Jugadores" page shows it, then his batting lines game by game (by default the last 30 days).
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/GridText.h"
#include "league/JugadoresData.h"

namespace cli {

namespace {

const char* const PlayerUsage =
    "uso: player CODIGO [--from AAAA-MM-DD] [--to AAAA-MM-DD] [--format text|csv]";

// The record's boxes: label and field, in the page's order.
const std::pair<const char*, const char*> Record[] = {
    {"Nombre", "Nombre"},    {"Codigo", "Codigo"},       {"Equipo", "NombreEquipo"},
    {"Batea", "Batea"},      {"Categoria", "Categoria"}, {"Tira", "Tira"},
    {"Estatus", "Estatus"},  {"Edad", "Edad"},           {"Fecha Nacimiento", "Fecha_Nac"},
    {"Posicion", "Posicion"}};

// Checks every option before touching the league. It then prints the record boxes in the Record
// table's order, a blank line, and the batting grid. It returns Usage on bad input and Failed when
// the code is unknown.
int playerCommand(Context& c) {
    const QString format = c.args.option(QStringLiteral("format"), QStringLiteral("text"));
    const QDate today = QDate::currentDate();
    const auto date = [&](const char* name, const QDate& fallback) {
        // A date option that is given but not in ISO form becomes an invalid QDate rather than the
        // fallback, so the check below rejects it.
        return c.args.has(name) ? QDate::fromString(c.args.option(name), Qt::ISODate) : fallback;
    };
    // With neither option, the range runs from 30 days before today through today.
    const QDate from = date("from", today.addDays(-30));
    const QDate to = date("to", today);
    for (const QString& option : c.args.options.keys())
        if (!QStringList{"config", "user", "password-env", "league", "from", "to", "format"}.contains(
                option)) {
            c.err << "kelmaro-cli player: opcion desconocida: --" << option << Qt::endl
                  << PlayerUsage << Qt::endl;
            return Usage;
        }
    // words[0] is the command itself, so exactly one player code must follow. A --from later than
    // --to is also a usage error.
    if (c.args.words.size() != 2 || c.args.words[1].isEmpty() || !from.isValid() || !to.isValid() ||
        from > to || (format != QLatin1String("text") && format != QLatin1String("csv"))) {
        c.err << PlayerUsage << Qt::endl;
        return Usage;
    }
    const QString codigo = c.args.words[1];
    const bool csv = format == QLatin1String("csv");

    league::JugadoresData datos;
    datos.abrirJugador(c.league(), codigo);
    // An empty record query means the code does not exist in the connected league.
    if (datos.QryJugador.isEmpty()) {
        c.err << "El jugador " << codigo << " no existe en esta liga." << Qt::endl;
        return Failed;
    }
    for (const auto& [label, field] : Record) {
        const QString value = datos.QryJugador.text(QString::fromLatin1(field));
        if (csv)
            c.out << csvField(QString::fromLatin1(label)) << ',' << csvField(value) << "\r\n";
        else
            c.out << label << ": " << value << '\n';
    }
    c.out << (csv ? "\r\n" : "\n");
    datos.cargarDiaXdia(c.league(), codigo, from, to);
    // textoDiaXdia is passed as the CellText, so it formats the cells in CSV as well as in text.
    writeGrid(c.out, datos.QryDiaXdia, league::columnasDiaXdia(), csv, league::textoDiaXdia);
    return Ok;
}

} // namespace

void registerPlayerCommand() {
    registerCommand(QStringLiteral("player"), {true, playerCommand});
}

} // namespace cli
