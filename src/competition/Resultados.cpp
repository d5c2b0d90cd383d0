/*
 * Provides the results-and-standings sheet of the statistics page. On the left is the series' game
 * list with its note; on the right is a tab holding the divisions and standings grids. Both grids
 * are backed by db::QueryModel views over the queries of the ResultsData and StandingData members.
 * The sheet listens to the shared SeleccionActual for category, year and series changes. When the
 * user moves through its own grids, it writes the chosen game and division back into that
 * selection. The report buttons only pass a report key to verReporte, and the choice of what opens
 * for each key is left to that callback.
 */
#include "competition/Resultados.h"

#include "platform/db/QueryModel.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Ui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace competition;

TabResultados::TabResultados(league::SeleccionActual& seleccion, QWidget* parent)
    : QWidget(parent), seleccion_(seleccion) {
    setObjectName(QStringLiteral("TAB_RESULTADOS"));
    PageControl_BoxScores = new QTabWidget;
    PageControl_BoxScores->setObjectName(QStringLiteral("PageControl_BoxScores"));
    // The standings are the only tab; the left-hand results panel and this tab control each take
    // half the width.
    PageControl_BoxScores->addTab(createStandingSheet(), QStringLiteral("Standing (Posiciones)"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(createResultsPanel(), 1);
    layout->addWidget(PageControl_BoxScores, 1);

    // A category change reloads everything, because the divisions depend on the category. A year
    // change reloads only the results. A series change reloads the results and the standings.
    ui::connectGuarded(&seleccion_, &league::SeleccionActual::categoriaCambiada, this,
                       &TabResultados::categoriaCambiada);
    ui::connectGuarded(&seleccion_, &league::SeleccionActual::yearCambiado, this,
                       &TabResultados::yearCambiado);
    ui::connectGuarded(&seleccion_, &league::SeleccionActual::serieCambiada, this,
                       &TabResultados::serieCambiada);
}

QWidget* TabResultados::createResultsPanel() {
    auto* panel = new QWidget;
    DBText3 = new QLabel;
    DBText3->setObjectName(QStringLiteral("DBText3"));
    DBText3->setAlignment(Qt::AlignCenter);
    QFont bold = DBText3->font();
    bold.setBold(true);
    DBText3->setFont(bold);

    Grid_RESULTADOS = ui::readOnlyGrid(QStringLiteral("Grid_RESULTADOS"));
    const auto centre = Qt::AlignCenter;
    // The model reads QryResultados directly, so any reopen of that query must be followed by
    // resultsModel_->reload() for the grid to show it.
    resultsModel_ = new db::QueryModel(results.QryResultados,
                                       {{QStringLiteral("NumJuego"), QStringLiteral("ID. #"), centre},
                                        {QStringLiteral("Fecha"), QStringLiteral("Fecha")},
                                        {QStringLiteral("Ganador"), QStringLiteral("Ganador")},
                                        {QStringLiteral("Resultado"), QStringLiteral("Res."), centre},
                                        {QStringLiteral("Perdedor"), QStringLiteral("Perdedor")},
                                        {QStringLiteral("FortFiet"), QStringLiteral("*"), centre}},
                                       this);
    Grid_RESULTADOS->setModel(resultsModel_);

    auto* legend = new QLabel(QStringLiteral("* FortFiet"));
    Btn_BoxScore = new QPushButton(QStringLiteral("Ver BoxScore"));
    Btn_BoxScore->setObjectName(QStringLiteral("Btn_BoxScore"));
    Btn_MVP = new QPushButton(QStringLiteral("Jugadores del dia"));
    Btn_MVP->setObjectName(QStringLiteral("Btn_MVP"));
    Btn_RevisarDatos = new QPushButton(QStringLiteral("Revisar Datos"));
    Btn_RevisarDatos->setObjectName(QStringLiteral("Btn_RevisarDatos"));

    auto* nota = new QGroupBox(QStringLiteral("Nota del Juego:"));
    DBMemo_Nota = new QPlainTextEdit;
    DBMemo_Nota->setObjectName(QStringLiteral("DBMemo_Nota"));
    DBMemo_Nota->setReadOnly(true);
    DBMemo_Nota->setMaximumHeight(60);
    Btn_MVPyear = new QPushButton(QStringLiteral("Jugadores del Año, Mes por Mes"));
    Btn_MVPyear->setObjectName(QStringLiteral("Btn_MVPyear"));
    auto* notaLayout = new QVBoxLayout(nota);
    notaLayout->addWidget(DBMemo_Nota);
    notaLayout->addWidget(Btn_MVPyear);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(legend);
    buttons->addStretch();
    buttons->addWidget(Btn_BoxScore);
    buttons->addWidget(Btn_MVP);
    buttons->addWidget(Btn_RevisarDatos);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(DBText3);
    layout->addWidget(Grid_RESULTADOS, 1);
    layout->addLayout(buttons);
    layout->addWidget(nota);

    // Moving the grid cursor moves the query's current record before selectGame reads from it.
    // Reversing this order would publish the previous game.
    connect(Grid_RESULTADOS->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                results.QryResultados.setRecNo(current.row());
                selectGame();
            });
    ui::connectGuarded(Btn_BoxScore, &QPushButton::clicked, this, &TabResultados::Btn_BoxScoreClick);
    ui::connectGuarded(Btn_MVP, &QPushButton::clicked, this, &TabResultados::Btn_MVPClick);
    ui::connectGuarded(Btn_RevisarDatos, &QPushButton::clicked, this, &TabResultados::Btn_RevisarDatosClick);
    ui::connectGuarded(Btn_MVPyear, &QPushButton::clicked, this, &TabResultados::Btn_MVPyearClick);
    return panel;
}

QWidget* TabResultados::createStandingSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TAB_STANDING"));
    auto* caption = new QLabel(QStringLiteral("STANDING (POSICIONES)"));
    caption->setAlignment(Qt::AlignCenter);
    auto* divisiones = new QGroupBox(QStringLiteral("DIVISIONES"));
    DBGrid1 = ui::readOnlyGrid(QStringLiteral("DBGrid1"));
    // The division list and the standings each get their own model over the StandingData queries.
    divisionesModel_ =
        new db::QueryModel(standing.QryDivisiones,
                           {{QStringLiteral("Descripcion"), QStringLiteral("Nombre de la Division")}}, this);
    DBGrid1->setModel(divisionesModel_);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(divisiones))->addWidget(DBGrid1);

    DBAdvGrid1 = ui::readOnlyGrid(QStringLiteral("DBAdvGrid1"));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    standingModel_ = new db::QueryModel(standing.QryStanding,
                                        {{QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                                         {QStringLiteral("JG"), QStringLiteral("JG"), right},
                                         {QStringLiteral("JP"), QStringLiteral("JP"), right},
                                         {QStringLiteral("Empate"), QStringLiteral("Empate"), right},
                                         {QStringLiteral("Puntos"), QStringLiteral("Puntos"), right},
                                         {QStringLiteral("Porc"), QStringLiteral("Porc"), right}},
                                        this);
    DBAdvGrid1->setModel(standingModel_);

    Btn_Standing = new QPushButton(QStringLiteral("Reporte de Standing (PUNTOS)"));
    Btn_Standing->setObjectName(QStringLiteral("Btn_Standing"));
    Btn_StandingNORMAL = new QPushButton(QStringLiteral("Reporte de Standing Normal"));
    Btn_StandingNORMAL->setObjectName(QStringLiteral("Btn_StandingNORMAL"));
    Btn_StandingPlus = new QPushButton(QStringLiteral("Reporte de Standing Expandido"));
    Btn_StandingPlus->setObjectName(QStringLiteral("Btn_StandingPlus"));

    auto* left = new QVBoxLayout;
    left->addWidget(divisiones, 1);
    left->addWidget(Btn_Standing);
    left->addWidget(Btn_StandingNORMAL);
    left->addWidget(Btn_StandingPlus);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(DBAdvGrid1, 2);
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->addWidget(caption);
    sheetLayout->addLayout(body, 1);

    ui::connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       [this](const QModelIndex& current, const QModelIndex&) {
                           // The check skips a row change that only restates the query's current
                           // record, which avoids reloading the standings a second time.
                           if (current.row() != standing.QryDivisiones.recNo()) {
                               standing.QryDivisiones.setRecNo(current.row());
                               QryDivisionesAfterScroll();
                           }
                       });
    ui::connectGuarded(Btn_Standing, &QPushButton::clicked, this, &TabResultados::Btn_StandingClick);
    ui::connectGuarded(Btn_StandingNORMAL, &QPushButton::clicked, this,
                       &TabResultados::Btn_StandingNORMALClick);
    ui::connectGuarded(Btn_StandingPlus, &QPushButton::clicked, this, &TabResultados::Btn_StandingPlusClick);
    return sheet;
}

void TabResultados::abrirLiga(login::LeagueRef league) {
    // Anything still on the sheet belongs to the previous league, so it is wiped before any
    // selection signal arrives for the new one.
    league_ = std::move(league);
    clear();
}

void TabResultados::clear() {
    // Closed queries give empty models, so reloading the three models leaves all three grids
    // blank.
    for (db::Query* q : {&results.QryResultados, &standing.QryDivisiones, &standing.QryStanding})
        q->close();
    resultsModel_->reload();
    divisionesModel_->reload();
    standingModel_->reload();
    DBText3->clear();
    DBMemo_Nota->clear();
}

void TabResultados::reloadResults() {
    // No league is open before abrirLiga is first called, so the query has no connection to reload
    // on yet.
    if (!league_)
        return;
    const league::Seleccion& s = seleccion_.valor();
    results.recargar(*league_, s.serie, s.categoria);
    resultsModel_->reload();
    Grid_RESULTADOS->resizeColumnsToContents();
    DBText3->setText(s.descripcionSerie);
    // Setting the current row fires currentRowChanged, which selects the first (newest) game. The
    // explicit selectGame below still runs, so that an empty list publishes game 0, an invalid
    // date and an empty note.
    if (resultsModel_->rowCount() > 0)
        Grid_RESULTADOS->setCurrentIndex(resultsModel_->index(0, 0));
    selectGame();
}

void TabResultados::selectGame() {
    // This writes the game under the cursor into the shared selection, which the game-based
    // reports and Btn_MVPClick read afterwards.
    seleccion_.setJuego(results.numJuego(), results.fecha());
    DBMemo_Nota->setPlainText(results.nota());
}

void TabResultados::reloadStanding() {
    if (!league_)
        return;
    const league::Seleccion& s = seleccion_.valor();
    // The division under the divisions cursor is written into the selection before the standings
    // reload, so the standing reports print the division shown.
    seleccion_.setDivision(standing.divisionActual());
    standing.recargarStanding(*league_, s.serie, s.categoria);
    standingModel_->reload();
    DBAdvGrid1->resizeColumnsToContents();
}

void TabResultados::categoriaCambiada(const league::Seleccion& s) {
    if (!league_)
        return;
    reloadResults();
    // The divisions of the new category replace the old list. The first division is then selected,
    // so the standings below match a division the user can see.
    standing.recargarDivisiones(*league_, s.categoria);
    divisionesModel_->reload();
    // With no divisions the cursor is left alone, and reloadStanding still runs with whatever
    // divisionActual returns for the empty list.
    if (divisionesModel_->rowCount() > 0)
        DBGrid1->setCurrentIndex(divisionesModel_->index(0, 0));
    reloadStanding();
}

void TabResultados::yearCambiado(const league::Seleccion&) {
    reloadResults();
}

void TabResultados::serieCambiada(const league::Seleccion&) {
    reloadResults();
    reloadStanding();
}

void TabResultados::QryDivisionesAfterScroll() {
    // The divisions query is closed after clear and before any category has loaded, and in that
    // state there is no division to reload the standings for.
    if (standing.QryDivisiones.isOpen())
        reloadStanding();
}

void TabResultados::Btn_BoxScoreClick() {
    // When verReporte is empty, none of the buttons does anything. This button asks for two
    // reports in turn, the box score first and then the score sheet.
    if (verReporte) {
        verReporte(QStringLiteral("boxscore"));
        verReporte(QStringLiteral("scoresheet"));
    }
}

void TabResultados::Btn_StandingClick() {
    if (verReporte)
        verReporte(QStringLiteral("standing-points"));
}

void TabResultados::Btn_StandingNORMALClick() {
    if (verReporte)
        verReporte(QStringLiteral("standing-normal"));
}

void TabResultados::Btn_StandingPlusClick() {
    if (verReporte)
        verReporte(QStringLiteral("standing-expanded"));
}

void TabResultados::Btn_MVPClick() {
    // Game 0 means the results list is empty or has not loaded, so there is no day to report on.
    if (verReporte && seleccion_.valor().numJuego > 0)
        verReporte(QStringLiteral("mvp-day"));
}

void TabResultados::Btn_MVPyearClick() {
    if (verReporte)
        verReporte(QStringLiteral("mvp-months"));
}

void TabResultados::Btn_RevisarDatosClick() {
    if (verReporte)
        verReporte(QStringLiteral("proofing"));
}
