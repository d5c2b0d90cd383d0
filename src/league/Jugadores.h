#pragma once

#include "league/JugadoresData.h"
#include "login/LeagueContext.h"
#include "platform/jobs/JobRunner.h"
#include "reports/PageImages.h"
#include "reports/Pagina.h"

#include <QWidget>

class BuscadorJugadores;
class ImagenWeb;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The "Jugadores" page: the search box over every player, the record of the player chosen with his age,
// photo and team logo (fetched in the background, each once per league), and his batting lines game by
// game between "Desde" and "Hasta".
class TabJugadores : public QWidget, public reports::Pagina {
    Q_OBJECT
public:
    // hoy: the page's day (datos.hoy); invalid: the current date.
    explicit TabJugadores(QWidget* parent = nullptr, const QDate& hoy = {});

    league::JugadoresData datos;
    // Where "Exportar PDF" writes its file, as the page's job; null: at once on this thread.
    jobs::JobRunner* trabajos = nullptr;

    BuscadorJugadores* BuscaJugador;
    QLabel* Label_NombreJugador;
    QLineEdit* Edit_Equipo;
    QLineEdit* Edit_Batea;
    QLineEdit* Edit_Categoria;
    QLineEdit* Edit_Tira;
    QLineEdit* Edit_Estatus;
    QLineEdit* Edit_Edad;
    QLineEdit* Edit_FechaNacimiento;
    QLineEdit* Edit_Posicion;
    ImagenWeb* ImageFotoJugador;
    ImagenWeb* LogoEquipo;
    QTabWidget* PageControl_Jugador;
    QWidget* Tab_DiaXdia;
    QDateEdit* DateTimePicker1; // "Desde"
    QDateEdit* DateTimePicker2; // "Hasta"
    QPushButton* Button1;       // "Ver"
    QPushButton* Button2;       // "Exportar PDF"
    QTableView* Grid_DiaxDia;

    // A league was connected: its players, and nothing of the previous league's player.
    void abrirLiga(login::LeagueRef league) override;
    void mostrada() override { Tab_JugadoresShow(); }
    const login::LeagueContext& league() const { return *league_; }
    // "Desde" thirty days before the page's day, "Hasta" that day.
    void ponerIntervalo();

    void Tab_JugadoresShow();
    // Opens a player's record (from the search box, or from the "Estructura" page).
    void abrirJugador(const QString& codigo);
    void BuscaJugadorDropUp(const QString& codigo);
    void Button1Click();
    void Button2Click();

private:
    QWidget* createRecordPanel();
    QWidget* createDayByDaySheet();
    void QryJugadorAfterOpen();
    void mostrarDiaXdia();

    login::LeagueRef league_;
    bool hayLiga_ = false;
    db::QueryModel* diaXdiaModel_;
    reports::PageImages imagenes_;
};
