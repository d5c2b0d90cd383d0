#pragma once

#include "login/LeagueChoice.h"

#include <QMainWindow>

class QLabel;
class QTabWidget;
class QToolButton;
class TDMtablas;
class TFrPassWordEntrada;
class TFrLigas_CONECTAR;
class TabEstadisticas;
class TabResultados;

// The main window: header with the open league and the user, the tab pager, and the start and
// league-change sequences.
class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipal(QWidget* parent = nullptr);

    // The forms it drives; set once they are created (they are created after the main window).
    void setForms(TDMtablas* dm, TFrPassWordEntrada* login, TFrLigas_CONECTAR* leagues);

    QLabel* Panel_Superior;
    QLabel* LB_NombreUsuario;
    QToolButton* Btn_CambiaLiga;
    QTabWidget* TabPage_Principal;
    QWidget* Tab_Estructura;
    QWidget* Tab_Jugadores;
    QWidget* Tab_Estadisticas;
    TabEstadisticas* Estadisticas = nullptr; // the statistics page, inside Tab_Estadisticas
    TabResultados* Resultados = nullptr;     // its results and standings sheet

    QString XimagenesWEB;
    QString XlaCategoria;
    QString Xsub_Titulo;

    // Login, league, header, pages, keep-alive, logo. Any unexpected error ends the program.
    void FormShow();
    void Btn_CambiaLigaClick();
    void FormClose();

Q_SIGNALS:
    // The pages reload for the connected league.
    void leagueOpened();
    // The start sequence begins (the splash screen closes).
    void starting();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showHeader();
    void loadLogo();
    void showPages();
    void createPages();
    void connectReports();
    login::Encabezado reportLeague() const; // what the report forms copy in

    TDMtablas* dm_ = nullptr;
    TFrPassWordEntrada* login_ = nullptr;
    TFrLigas_CONECTAR* leagues_ = nullptr;
    bool started_ = false;
};

extern TFrmPrincipal* FrmPrincipal;
