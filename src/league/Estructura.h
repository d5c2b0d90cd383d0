#pragma once

#include "league/EstructuraData.h"
#include "login/LeagueContext.h"
#include "platform/jobs/JobRunner.h"
#include "publishing/Publishing.h"
#include "reports/PageImages.h"
#include "reports/Pagina.h"

#include <QWidget>
#include <functional>
#include <memory>

class BarraProgreso;
class ImagenWeb;
class QComboBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class TFrDecideRepRoster;

// The "Estructura" page: the league's categories, the teams of the category chosen, and the active
// players of the team chosen with their ages; the roster and structure reports and the logo uploads.
// A double click on a player opens him on the "Jugadores" page (through verJugador). The team's logo comes
// in the background, each logo fetched once per league.
class TabEstructura : public QWidget, public reports::Pagina {
    Q_OBJECT
public:
    explicit TabEstructura(QWidget* parent = nullptr);
    ~TabEstructura() override;

    league::EstructuraData datos;

    QTabWidget* PageControl_Estructura;
    QWidget* Tab_Equipos;
    QPushButton* Btn_Roster;     // "Imprimir TODOS los ROSTERS"
    QPushButton* AdvGlowButton1; // "Imprimir ROSTER Equipo Seleccionado"
    QPushButton* AdvGlowButton2; // "Imprimir Estructura de la Liga"
    QComboBox* CB_CATEGORIAS;
    QTableView* Grid_Equipos;
    ImagenWeb* LogoEquipo02;
    QPushButton* BTN_SubeLogoEquipo;
    QPushButton* Btn_SubeLogoLiga;
    QProgressBar* Barra;
    QTableView* DBAdvGrid3;
    TFrDecideRepRoster* FrDecideRepRoster;

    // A league was connected: its categories, and nothing of the previous league's teams.
    void abrirLiga(login::LeagueRef league) override;
    void mostrada() override { Tab_EstructuraShow(); }
    const login::LeagueContext& league() const { return *league_; }

    void Tab_EstructuraShow();
    void CB_CATEGORIASChange();
    void QryEquiposLigaAfterScroll();
    void DBAdvGrid3DblClick(int row);
    void Btn_RosterClick();
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();
    void BTN_SubeLogoEquipoClick();
    void Btn_SubeLogoLigaClick();

    // Opens a player on the "Jugadores" page; the program sets it.
    std::function<void(const QString& codigoJugador)> verJugador;
    // The league logo on the server changed ("Subir Logo de La LIGA al Servidor" went through).
    std::function<void()> logoLigaSubido;
    // Where the logos are sent off the window's thread; without one (tests), the window waits for them.
    jobs::JobRunner* trabajos = nullptr;

private:
    QWidget* createTeamsSheet();
    void mostrarRoster(const QString& equipo01, const QString& equipo02);
    void mostrarEquipos();
    // Sends a checked logo as the page's job, Barra following it; hecho runs once it is on the server.
    void subir(const reports::LogoUpload& logo, std::function<void()> hecho);

    login::LeagueRef league_;
    bool hayLiga_ = false;
    bool barraSigueTrabajos_ = false;
    bool categoriasLeidas_ = false; // the box holds this league's categories
    db::QueryModel* equiposModel_;
    db::QueryModel* jugadoresModel_;
    std::unique_ptr<BarraProgreso> barra_;
    reports::PageImages imagenes_;
};
