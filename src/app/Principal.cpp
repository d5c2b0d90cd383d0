#include "app/Principal.h"

#include "app/LeagueLogo.h"
#include "competition/Resultados.h"
#include "league/Estructura.h"
#include "league/Jugadores.h"
#include "login/JobLeague.h"
#include "login/Ligas_CONECTAR.h"
#include "login/PassWordEntrada.h"
#include "login/Session.h"
#include "platform/report/PreviewDialog.h"
#include "platform/ui/JobFeedback.h"
#include "platform/ui/Ui.h"
#include "reports/ReportTable.h"
#include "schedule/Calendario.h"
#include "schedule/NuevaSerie.h"
#include "stats/Estadisticas.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <type_traits>
#include <utility>

namespace {
const char* const MsgServidorNoDisponible = "Servidor No disponible para conexion.!!!";

using PaginaNueva = std::pair<QWidget*, reports::Pagina*>;

template <typename P> PaginaNueva crear(league::SeleccionActual& seleccion) {
    P* page = nullptr;
    if constexpr (std::is_constructible_v<P, league::SeleccionActual&>)
        page = new P(seleccion);
    else
        page = new P;
    return {page, page};
}

// One page of the window.
struct FilaPagina {
    const char* clave;     // its job's key; its tab on the pager is "Tab_<clave>"
    const char* titulo;    // the caption of its tab
    const char* hojaDe;    // the page that holds it as a sheet; none: a tab of the pager
    const char* subtitulo; // set: the page sits in a pager of its own ("PageControl_<clave>") in its tab
    PaginaNueva (*crear)(league::SeleccionActual&);
};

// The window's pages, in the order of their tabs; a sheet comes after the page that holds it.
constexpr FilaPagina Paginas[] = {
    {"Estructura", "Estructura", nullptr, nullptr, crear<TabEstructura>},
    {"Jugadores", "Jugadores", nullptr, nullptr, crear<TabJugadores>},
    {"Estadisticas", "Estadisticas", nullptr, "Estadisticas Generales", crear<TabEstadisticas>},
    {"Resultados", "RESULTADOS y BOXSCORES", "Estadisticas", nullptr, crear<TabResultados>},
    {"Calendario", "CALENDARIO (SERIE)", "Estadisticas", nullptr, crear<TabCalendario>},
};

// Puts a page on pager as its row says (pager: the window's, or the sheets of the page that holds it);
// returns the tab that shows it there.
QWidget* colocar(const FilaPagina& fila, QWidget* page, QTabWidget* pager) {
    const QString clave = QString::fromLatin1(fila.clave);
    QWidget* tab = page;
    if (!fila.hojaDe) {
        tab = new QWidget;
        tab->setObjectName(QStringLiteral("Tab_") + clave);
        auto* layout = new QVBoxLayout(tab);
        if (fila.subtitulo) {
            auto* sheets = new QTabWidget;
            sheets->setObjectName(QStringLiteral("PageControl_") + clave);
            sheets->addTab(page, QString::fromLatin1(fila.subtitulo));
            layout->addWidget(sheets);
        } else {
            layout->addWidget(page);
        }
    }
    pager->addTab(tab, QString::fromLatin1(fila.titulo));
    return tab;
}
} // namespace

TFrmPrincipal::TFrmPrincipal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("KELMARO"));
    resize(1200, 800); // the size when the window manager does not maximise

    auto* central = new QWidget(this);
    auto* header = new QGroupBox(QStringLiteral("Numeritos y Estadisticas"), central);
    header->setObjectName(QStringLiteral("Panel_Encabezado"));
    header->setStyleSheet(
        QStringLiteral("QGroupBox#Panel_Encabezado { background: qlineargradient(x1:0, y1:0, "
                       "x2:1, y2:0, stop:0 #0b2e59, stop:1 #1f6fb2); color: white; }"));
    Panel_Superior = new QLabel(QStringLiteral("NOMBRE DE LA LIGA"), header);
    Panel_Superior->setObjectName(QStringLiteral("Panel_Superior"));
    QFont big = Panel_Superior->font();
    big.setPointSize(24);
    big.setBold(true);
    Panel_Superior->setFont(big);
    Panel_Superior->setStyleSheet(QStringLiteral("color: white;"));
    Panel_Superior->setAlignment(Qt::AlignCenter);
    LB_NombreUsuario = new QLabel(QStringLiteral("Usuario: "), header);
    LB_NombreUsuario->setObjectName(QStringLiteral("LB_NombreUsuario"));
    LB_NombreUsuario->setStyleSheet(QStringLiteral("color: white;"));
    Btn_CambiaLiga = new QToolButton(header);
    Btn_CambiaLiga->setObjectName(QStringLiteral("Btn_CambiaLiga"));
    Btn_CambiaLiga->setText(QStringLiteral("Cambiar de Liga"));
    Btn_CambiaLiga->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Btn_CambiaLiga->setIconSize(QSize(64, 64));

    auto* headerLayout = new QHBoxLayout(header);
    auto* names = new QVBoxLayout;
    names->addWidget(Panel_Superior, 1);
    names->addWidget(LB_NombreUsuario);
    headerLayout->addLayout(names, 1);
    headerLayout->addWidget(Btn_CambiaLiga);

    TabPage_Principal = new QTabWidget(central);
    TabPage_Principal->setObjectName(QStringLiteral("TabPage_Principal"));
    TabPage_Principal->setTabPosition(QTabWidget::West);
    TabPage_Principal->setMovable(true);
    TabPage_Principal->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 40px; min-height: 100px; }"));

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(header);
    layout->addWidget(TabPage_Principal, 1);
    setCentralWidget(central);

    auto* online = new QLabel(QStringLiteral("Online"));
    online->setObjectName(QStringLiteral("Status_Online"));
    auto* connected = new QLabel(QStringLiteral("Usuario:CONECTADO"));
    connected->setObjectName(QStringLiteral("Status_Usuario"));
    statusBar()->addWidget(online);
    statusBar()->addWidget(connected);

    avisos = new ui::JobFeedback(trabajos, this);
    ui::connectGuarded(Btn_CambiaLiga, &QToolButton::clicked, this, &TFrmPrincipal::Btn_CambiaLigaClick);

    // Behind the login and league dialogs the window shows nothing of a league: its header, pages and
    // status bar appear once one is connected.
    central->hide();
    statusBar()->hide();
}

void TFrmPrincipal::setForms(login::Session* session, TFrPassWordEntrada* login, TFrLigas_CONECTAR* leagues) {
    session_ = session;
    login_ = login;
    leagues_ = leagues;
    createPages();
}

void TFrmPrincipal::createPages() {
    for (const FilaPagina& fila : Paginas) {
        const auto [widget, page] = fila.crear(seleccion);
        const QString clave = QString::fromLatin1(fila.clave);
        QTabWidget* pager = TabPage_Principal;
        for (const PaginaAbierta& p : paginas_)
            if (fila.hojaDe && p.clave == QLatin1String(fila.hojaDe))
                pager = p.pagina->hojas();
        QWidget* tab = colocar(fila, widget, pager);
        ui::connectGuarded(pager, &QTabWidget::currentChanged, this, [pager, tab, page](int index) {
            if (pager->widget(index) == tab)
                page->mostrada();
        });
        // One report at a time per page; the page waits, the rest of the window goes on.
        avisos->setControls(clave, {widget});
        page->verReporte = [this, clave](const QString& name) { correrReporte(clave, name); };
        page->mostrarReporte = [this](const QString& key, const login::LeagueContext& league,
                                      reports::MakePages make) {
            correrPaginas(key, league, std::move(make));
        };
        paginas_.push_back({clave, page, widget, tab, fila.hojaDe != nullptr});
    }
    wirePages();
}

// What pages ask of the window and of one another.
void TFrmPrincipal::wirePages() {
    auto* estadisticas = pagina<TabEstadisticas>();
    estadisticas->trabajos = &trabajos;
    // The results sheet's grids are read as a job of their own; the sheet waits meanwhile.
    auto* resultados = pagina<TabResultados>();
    resultados->trabajos = &trabajos;
    avisos->setControls(TabResultados::TrabajoGrids, {resultados});
    // Btn_NuevaSerieClick: the statistics page lists the new series at once.
    ui::connectGuarded(estadisticas->Btn_NuevaSerie, &QPushButton::clicked, this, [this, estadisticas] {
        if (TFrNuevaSerie::mostrar(*league_))
            estadisticas->seriesCambiadas();
    });
    pagina<TabJugadores>()->trabajos = &trabajos;
    auto* estructura = pagina<TabEstructura>();
    estructura->logoLigaSubido = [this] { loadLogo(false); };
    estructura->trabajos = &trabajos;
    // A double click on a player of "Estructura" opens him on "Jugadores".
    estructura->verJugador = [this](const QString& codigo) {
        pagina<TabJugadores>()->abrirJugador(codigo);
        TabPage_Principal->setCurrentWidget(pestana(QStringLiteral("Jugadores")));
    };
}

QWidget* TFrmPrincipal::pestana(const QString& clave) const {
    for (const PaginaAbierta& p : paginas_)
        if (p.clave == clave)
            return p.pestana;
    return nullptr;
}

void TFrmPrincipal::correrReporte(const QString& page, const QString& name) {
    // Values only cross to the job: the report's name and the selection of this moment.
    correrPaginas(page, *league_, [name, s = seleccion.valor()](const login::LeagueContext& league) {
        return reports::runReport(name, league, s);
    });
}

void TFrmPrincipal::correrPaginas(const QString& page, const login::LeagueContext& league,
                                  reports::MakePages make) {
    trabajos.start(page, login::conexionDeTrabajo(league),
                   [league, make = std::move(make)](jobs::Job& job) -> jobs::JobRunner::Deliver {
                       auto pages = std::make_shared<const report::Document>(
                           make(login::enConexion(league, job.connection())));
                       return [pages] {
                           if (!pages->pages.empty())
                               report::preview(*pages);
                       };
                   });
}

void TFrmPrincipal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!started_) {
        started_ = true;
        // Run after the window has been painted, from the event loop.
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

void TFrmPrincipal::FormShow() {
    Q_EMIT starting();
    pagina<TabJugadores>()->ponerIntervalo();
    login_->exec();
    if (ui::current().programEnding())
        return;
    const TFrLigas_CONECTAR::Outcome outcome = leagues_->run();
    if (ui::current().programEnding())
        return;
    if (outcome != TFrLigas_CONECTAR::Connected) {
        // The league dialog closed with its close box at start: the same as "Salir".
        leagues_->Btn_SalirClick();
        return;
    }
    try {
        openLeague();
        session_->dm().Timer_Conexion.start();
        loadLogo(true);
    } catch (const std::exception&) {
        ui::current().message(QString::fromUtf8(MsgServidorNoDisponible));
        ui::current().endProgram(1);
    }
}

void TFrmPrincipal::Btn_CambiaLigaClick() {
    // What runs for the old league stops first, and its dialogs close: none of it shows over the new one.
    trabajos.cancelAll();
    closeLeagueDialogs();
    const login::LeagueRef previous = league_;
    session_->dm().LIGA_CONNETION.disconnect();
    const TFrLigas_CONECTAR::Outcome outcome = leagues_->run();
    if (ui::current().programEnding())
        return;
    if (outcome != TFrLigas_CONECTAR::Connected) {
        // Closed with the close box: keep working on the previous league, central record included.
        session_->restaurar(previous);
        return;
    }
    openLeague();
    loadLogo(false);
}

// A dialog left open (not modal) belongs to the league it was opened on: it goes before the league does.
void TFrmPrincipal::closeLeagueDialogs() {
    for (QDialog* dialog : findChildren<QDialog*>())
        if (dialog->isVisible() && dialog != leagues_ && dialog != login_)
            dialog->close();
}

// Header, the league's context, a fresh selection, and the pages loaded for the league.
void TFrmPrincipal::openLeague() {
    league_ = session_->context();
    Panel_Superior->setText(league_->nombreLiga);
    LB_NombreUsuario->setText(session_->usuario());
    centralWidget()->show();
    statusBar()->show();
    seleccion.reset();
    showPages();
}

void TFrmPrincipal::loadLogo(bool alInicio) {
    // The button keeps the previous league's logo no longer: it stays empty until the answer comes.
    Btn_CambiaLiga->setIcon(QIcon());
    logo_.pedir(league_->settings.webBaseUrl, league_->codigoLiga, league_->settings.imageTimeoutMs,
                [this, alInicio](const QImage& image, const QString& error) {
                    if (!image.isNull()) {
                        Btn_CambiaLiga->setIcon(QIcon(QPixmap::fromImage(image)));
                        return;
                    }
                    // Out of the fetch's own callback: a message box runs an event loop of its own.
                    QTimer::singleShot(0, this, [alInicio, error] {
                        if (alInicio) {
                            ui::current().message(QString::fromUtf8(MsgServidorNoDisponible));
                            ui::current().endProgram(1);
                        } else {
                            ui::current().error(error);
                        }
                    });
                });
}

void TFrmPrincipal::showPages() {
    TabPage_Principal->setCurrentIndex(0);
    // The sheets first: they follow the selection that the page holding them sets as it opens.
    for (const bool hojas : {true, false})
        for (const PaginaAbierta& p : paginas_)
            if (p.hoja == hojas)
                ui::guarded([&] { p.pagina->abrirLiga(league_); });
    Q_EMIT leagueOpened(league_);
}

void TFrmPrincipal::FormClose() {
    trabajos.cancelAll();
    logo_.soltar();
    if (session_)
        session_->dm().LIGA_CONNETION.disconnect();
}

void TFrmPrincipal::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}
