#pragma once

#include "competition/RevisionDatos.h"
#include "login/LeagueContext.h"
#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "reports/ReportFrame.h"

// What the proofing prints: the series (all its categories, or one) and its captions.
struct RevisionInput {
    QString serie;
    QString descripcionSerie;
    int categoria = 0; // 0: every category
    QString descripcionCategoria;
};

// "Revision de Datos": one row per problem (game, date, clubs, check, club, the figure expected and the
// figure found), then the games checked and the problems found; "Sin problemas" when there is none.
// Landscape, one column.
class TFRepRevisionDatos {
public:
    static report::Document run(const login::LeagueContext& league, const RevisionInput& input);

    TFRepRevisionDatos(const login::LeagueContext& league, RevisionInput input);

    reports::ReportFrame frame;

    report::Document run();
    report::ReportDefinition definition(const competition::Revision& revision) const;

private:
    RevisionInput input_;
};

// "Serie <description> (<code>)", and ", Categoria <description>" with a category.
QString tituloRevision(const RevisionInput& input);
