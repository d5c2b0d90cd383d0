#pragma once

// The team offensive and defensive reports ("team-offense", "team-defense" in the table of reports): what
// they take from the selection, and the teams their option dialogs offer.

#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/report/Document.h"

#include <utility>

namespace stats {

// What a team report prints: one category in a series or a year, and a range of team codes compared as
// text ("01" to "99" is every team).
struct TeamReportInput {
    int categoria = 0;   // X_Categoria
    QString periodo;     // Xserie: the series code, or by year the year
    bool porAno = false; // Xserie_o_Year is "Year"
    QString equipo01 = QStringLiteral("01");
    QString equipo02 = QStringLiteral("99");
    QString titulo; // Label_Titulo_Reporte
};

enum class TeamReport { Ofensiva, Defensiva };

// The range of a selection's team: every team ("01" to "99") for an empty code, else that team alone.
std::pair<QString, QString> rangoEquipos(const QString& equipo);
// The selection's team for a range: the code of a one-team range, empty (every team) otherwise.
QString equipoDeRango(const QString& equipo01, const QString& equipo02);

// XdescripcionSERIE + " Categoria: " + XnombreCategoria, as the report's title shows them.
QString tituloEquipos(TeamReport kind, const league::Seleccion& s);
TeamReportInput entradaEquipos(TeamReport kind, const league::Seleccion& s);

// The runs of the table of reports. They check that the category, the series or year and the team exist
// (reports::SelectionError otherwise) and lay the report out; by series the offensive report prints in
// its first layout, by year in its second.
report::Document ofensivaEquipos(const login::LeagueContext& league, const league::Seleccion& s);
report::Document defensivaEquipos(const login::LeagueContext& league, const league::Seleccion& s);
void registerTeamReports();

// The teams of a category by name (QryEquipos of the option dialogs).
class EquiposData {
public:
    db::Query QryEquipos{QStringLiteral("QryEquipos")};

    EquiposData();
    void recargar(const login::LeagueContext& league, int categoria);
    QString codigoActual() const;
    void cerrar() { QryEquipos.close(); }
};

} // namespace stats
