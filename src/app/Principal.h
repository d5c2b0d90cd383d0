#pragma once

#include "app/LeagueLogo.h"
#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "platform/jobs/JobRunner.h"
#include "reports/Pagina.h"
#include "reports/ShowReport.h"

#include <QMainWindow>
#include <vector>

class QLabel;
class QTabWidget;
class QToolButton;
class TFrPassWordEntrada;
class TFrLigas_CONECTAR;
namespace login {
class Session;
}
namespace ui {
class JobFeedback;
}

// The main window: header with the open league and the user, the tab pager, and the start and
// league-change sequences. It holds the program's selection and the connected league's context, which
// the pages and the reports take. Its pages come from one table (Principal.cpp), each driven through
// reports::Pagina.
class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipal(QWidget* parent = nullptr);

    // The forms it drives; set once they are created (they are created after the main window).
    void setForms(login::Session* session, TFrPassWordEntrada* login, TFrLigas_CONECTAR* leagues);

    QLabel* Panel_Superior;
    QLabel* LB_NombreUsuario;
    QToolButton* Btn_CambiaLiga;
    QTabWidget* TabPage_Principal;

    // The page of that class; null when the window has none.
    template <typename P> P* pagina() const {
        for (const PaginaAbierta& p : paginas_)
            if (auto* page = dynamic_cast<P*>(p.pagina))
                return page;
        return nullptr;
    }
    // The tab of the pager that holds the page of that key ("Estructura": "Tab_Estructura").
    QWidget* pestana(const QString& clave) const;

    league::SeleccionActual seleccion;
    const login::LeagueContext& league() const { return *league_; }

    // Login, league, header, pages, keep-alive, logo. Any unexpected error ends the program.
    void FormShow();
    void Btn_CambiaLigaClick();
    void FormClose();

    // Runs a report of the table of reports on the current selection, as the job of `page` on a thread of
    // its own, and previews its pages when they come (a report of no rows shows nothing). A selection that
    // lacks what the report needs gives its message then.
    void correrReporte(const QString& page, const QString& name);
    // Runs make as the job of page, for league, on a connection of the job's own, and previews the
    // pages when they come. make holds values only.
    void correrPaginas(const QString& page, const login::LeagueContext& league, reports::MakePages make);

    // The window's long work: reports and whatever else runs off its thread.
    jobs::JobRunner trabajos;
    ui::JobFeedback* avisos = nullptr; // busy cursor, disabled controls, step and "Cancelar"
    // The league's logo is still on its way.
    bool esperandoLogo() const { return logo_.esperando(); }

Q_SIGNALS:
    // The pages have loaded the connected league.
    void leagueOpened(const login::LeagueRef& league);
    // The start sequence begins (the splash screen closes).
    void starting();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void openLeague();
    void closeLeagueDialogs();
    // Asks for the league's logo; the button shows it when it comes. At start, neither logo nor
    // silhouette ends the program as an unreachable server does.
    void loadLogo(bool alInicio);
    void showPages();
    void createPages();
    void wirePages();

    // A page of the table as the window holds it.
    struct PaginaAbierta {
        QString clave;           // its job key: one job at a time per page
        reports::Pagina* pagina; // the page
        QWidget* widget;         // the same page, as a widget
        QWidget* pestana;        // the tab of the pager (or the sheet) that shows it
        bool hoja;               // a sheet of another page
    };
    std::vector<PaginaAbierta> paginas_;

    login::Session* session_ = nullptr;
    TFrPassWordEntrada* login_ = nullptr;
    TFrLigas_CONECTAR* leagues_ = nullptr;
    login::LeagueRef league_; // the one owner of the league in use
    bool started_ = false;
    LeagueLogo logo_;
};
