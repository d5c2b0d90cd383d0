#pragma once

#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

class TDMtablas;

// "Reporte de Standing (PUNTOS)": the standings of one division with each team's logo, its points and
// the difference in points to the team at the top.
class TFRepSTANDING {
public:
    explicit TFRepSTANDING(TDMtablas& dm);

    reports::ReportFrame frame;
    db::Query QryStanding{QStringLiteral("QryStanding")};
    QString QR_SERIE;  // caption under the title
    int Xptos_1ro = 0; // points of the first row of the opened standings

    // Opens the standings of a series, category and division, lays them out and shows them
    // (an empty standings gives no pages and shows nothing); the query is closed afterwards.
    report::Document run(const QString& serie, int categoria, const QVariant& division,
                         const reports::ShowPages& show = {});

    report::ReportDefinition definition() const;

private:
    void QryStandingAfterOpen();
};

// The caption of QR_SERIE: the series description and the category's description taken from the
// category box's text (its characters 3 to 22).
QString tituloSerieCategoria(const QString& descripcionSerie, const QString& textoCategoria);

inline TFRepSTANDING* FRepSTANDING = nullptr;
