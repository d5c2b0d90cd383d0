#pragma once

#include "login/LeagueContext.h"
#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "reports/ReportFrame.h"
#include "stats/Lideres.h"

// What the leaders report prints: the leaders a run computed and the captions of its header.
struct TopLideresInput {
    stats::LideresCalculados lideres;
    QString Label_Ranking; // see tituloRanking
    QString QR_SERIE_YEAR; // see tituloPeriodo
};

// The leaders report: one framed group per leader category, in ID order, two columns of leaders with
// rank, photo, name and club, and the quantity; every first place with the trophy and a red dot.
class TFRepTOPLideres {
public:
    // No leaders: no pages.
    static report::Document run(const login::LeagueContext& league, const TopLideresInput& input);

    TFRepTOPLideres(const login::LeagueContext& league, TopLideresInput input);

    reports::ReportFrame frame;

    report::Document run();
    report::ReportDefinition definition() const;

private:
    TopLideresInput input_;
};

// "Ranking Top N, Categoria " and the category's caption (see league::captionCategoria).
QString tituloRanking(int top, const QString& descripcionCategoria);
// "Correspondiente a " and the series description, or the year by year.
QString tituloPeriodo(const league::Seleccion& s);
