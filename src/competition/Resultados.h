#pragma once

#include "competition/ResultsData.h"
#include "competition/StandingData.h"
#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "reports/Pagina.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
namespace db {
class QueryModel;
}

// The "RESULTADOS y BOXSCORES" sheet of the statistics page: the results of the series with the box
// score and score sheet of a game, and the standings by division with their reports. It follows the
// program's selection and writes the game and division chosen here into it.
class TabResultados : public QWidget, public reports::Pagina {
    Q_OBJECT
public:
    explicit TabResultados(league::SeleccionActual& seleccion, QWidget* parent = nullptr);

    competition::ResultsData results;
    competition::StandingData standing;

    QLabel* DBText3; // the series description
    QTableView* Grid_RESULTADOS;
    QPushButton* Btn_BoxScore;
    QPushButton* Btn_MVP;
    QPushButton* Btn_RevisarDatos;
    QPlainTextEdit* DBMemo_Nota;
    QPushButton* Btn_MVPyear;
    QTabWidget* PageControl_BoxScores;
    QTableView* DBGrid1;    // divisions
    QTableView* DBAdvGrid1; // standings
    QPushButton* Btn_Standing;
    QPushButton* Btn_StandingNORMAL;
    QPushButton* Btn_StandingPlus;

    // A league was connected: nothing of the previous one stays on the sheet.
    void abrirLiga(login::LeagueRef league) override;

    // Follow the selection.
    void categoriaCambiada(const league::Seleccion& s);
    void yearCambiado(const league::Seleccion& s);
    void serieCambiada(const league::Seleccion& s);
    // The divisions grid moved to another division.
    void QryDivisionesAfterScroll();

    void Btn_BoxScoreClick();
    void Btn_StandingClick();
    void Btn_StandingNORMALClick();
    void Btn_StandingPlusClick();
    void Btn_MVPClick();          // the players of the selected game's day, nothing when no game is selected
    void Btn_MVPyearClick();      // the players of each month of the selected year
    void Btn_RevisarDatosClick(); // the proofing of the series' games of the category

private:
    QWidget* createResultsPanel();
    QWidget* createStandingSheet();
    void reloadResults();
    void reloadStanding();
    void selectGame();
    void clear();

    db::QueryModel* resultsModel_;
    db::QueryModel* divisionesModel_;
    db::QueryModel* standingModel_;
    league::SeleccionActual& seleccion_;
    login::LeagueRef league_;
};
