#pragma once

#include "competition/ResultsData.h"
#include "competition/StandingData.h"
#include "stats/StatsData.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TDMtablas;
namespace db {
class QueryModel;
}

// The "RESULTADOS y BOXSCORES" sheet of the statistics page: the results of the series with the box
// score and score sheet of a game, and the standings by division with their reports.
class TabResultados : public QWidget {
    Q_OBJECT
public:
    explicit TabResultados(TDMtablas& dm, QWidget* parent = nullptr);

    competition::ResultsData results;
    competition::StandingData standing;

    QLabel* DBText3; // the series description
    QTableView* Grid_RESULTADOS;
    QPushButton* Btn_BoxScore;
    QPushButton* Btn_JugadoresDelDia;
    QPlainTextEdit* DBMemo_Nota;
    QPushButton* Btn_JugadoresDelAno;
    QTabWidget* PageControl_BoxScores;
    QTableView* DBGrid1;    // divisions
    QTableView* DBAdvGrid1; // standings
    QPushButton* Btn_Standing;

    // Follow the statistics page's selection.
    void categoriaCambiada(const stats::Seleccion& s);
    void yearCambiado(const stats::Seleccion& s);
    void serieCambiada(const stats::Seleccion& s);
    // The divisions grid moved to another division.
    void QryDivisionesAfterScroll();

    const stats::Seleccion& seleccion() const { return seleccion_; }

    void Btn_BoxScoreClick();
    void Btn_StandingClick();

    // The reports the buttons show; the program sets them once its report forms exist.
    std::function<void(const stats::Seleccion&, int numJuego, const QDateTime& fecha)> verBoxScore;
    std::function<void(const stats::Seleccion&, int division)> verStanding;

private:
    QWidget* createResultsPanel();
    QWidget* createStandingSheet();
    void reloadResults();
    void showNota();
    void reloadStanding();

    db::QueryModel* resultsModel_;
    db::QueryModel* divisionesModel_;
    db::QueryModel* standingModel_;
    stats::Seleccion seleccion_;
    bool haySeleccion_ = false;
};
