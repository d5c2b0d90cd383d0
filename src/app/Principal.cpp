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

TFrmPrincipal* FrmPrincipal = nullptr;

namespace {
const char* const MsgServidorNoDisponible = "Servidor No disponible para conexion.!!!";

QWidget* page(const QString& objectName) {
    auto* w = new QWidget;
    w->setObjectName(objectName);
    return w;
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
    Tab_Estructura = page(QStringLiteral("Tab_Estructura"));
    Tab_Jugadores = page(QStringLiteral("Tab_Jugadores"));
    Tab_Estadisticas = page(QStringLiteral("Tab_Estadisticas"));
    TabPage_Principal->addTab(Tab_Estructura, QStringLiteral("Estructura"));
    TabPage_Principal->addTab(Tab_Jugadores, QStringLiteral("Jugadores"));
    TabPage_Principal->addTab(Tab_Estadisticas, QStringLiteral("Estadisticas"));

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
    connect(Btn_CambiaLiga, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { Btn_CambiaLigaClick(); }); });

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
    // "Estadisticas" holds one sub page, "Estadisticas Generales".
    auto* sheets = new QTabWidget(Tab_Estadisticas);
    sheets->setObjectName(QStringLiteral("PageControl_Estadisticas"));
    Estadisticas = new TabEstadisticas(seleccion);
    sheets->addTab(Estadisticas, QStringLiteral("Estadisticas Generales"));
    (new QVBoxLayout(Tab_Estadisticas))->addWidget(sheets);
    Resultados = new TabResultados(seleccion);
    Estadisticas->addSheet(Resultados, QStringLiteral("RESULTADOS y BOXSCORES"));
    // A new league: the pages forget the old one before they load the new one.
    connect(this, &TFrmPrincipal::leagueOpened, Resultados, &TabResultados::abrirLiga);
    Calendario = new TabCalendario(seleccion);
    Estadisticas->addSheet(Calendario, QStringLiteral("CALENDARIO (SERIE)"));
    connect(this, &TFrmPrincipal::leagueOpened, Calendario, &TabCalendario::abrirLiga);
    connect(this, &TFrmPrincipal::leagueOpened, Estadisticas, [this](const login::LeagueRef& league) {
        ui::guarded([&] { Estadisticas->abrirLiga(league); });
    });
    connect(TabPage_Principal, &QTabWidget::currentChanged, this, [this](int index) {
        if (TabPage_Principal->widget(index) == Tab_Estadisticas)
            ui::guarded([this] { Estadisticas->Tab_EstadisticasShow(); });
    });
    // One report at a time per page; the page waits, the rest of the window goes on.
    const auto reportsOf = [this](QWidget* page, const QString& key) {
        avisos->setControls(key, {page});
        return [this, key](const QString& name) { verReporte(key, name); };
    };
    Resultados->verReporte = reportsOf(Resultados, QStringLiteral("Resultados"));
    Estadisticas->verReporte = reportsOf(Estadisticas, QStringLiteral("Estadisticas"));
    Estadisticas->trabajos = &trabajos;
    Estadisticas->mostrarReporte = [this](const QString& page, const login::LeagueContext& league,
                                          reports::MakePages make) {
        mostrarReporte(page, league, std::move(make));
    };
    Calendario->verReporte = reportsOf(Calendario, QStringLiteral("Calendario"));
    // Btn_NuevaSerieClick: the statistics page lists the new series at once.
    connect(Estadisticas->Btn_NuevaSerie, &QPushButton::clicked, this, [this] {
        ui::guarded([this] {
            if (TFrNuevaSerie::mostrar(*league_))
                Estadisticas->seriesCambiadas();
        });
    });
    createStructurePages();
}

// "Estructura" and "Jugadores": both load for a new league; a double click on a player opens him on
// "Jugadores".
void TFrmPrincipal::createStructurePages() {
    Estructura = new TabEstructura;
    (new QVBoxLayout(Tab_Estructura))->addWidget(Estructura);
    Jugadores = new TabJugadores;
    (new QVBoxLayout(Tab_Jugadores))->addWidget(Jugadores);
    connect(this, &TFrmPrincipal::leagueOpened, Estructura,
            [this](const login::LeagueRef& league) { ui::guarded([&] { Estructura->abrirLiga(league); }); });
    connect(this, &TFrmPrincipal::leagueOpened, Jugadores,
            [this](const login::LeagueRef& league) { ui::guarded([&] { Jugadores->abrirLiga(league); }); });
    connect(TabPage_Principal, &QTabWidget::currentChanged, this, [this](int index) {
        if (TabPage_Principal->widget(index) == Tab_Estructura)
            ui::guarded([this] { Estructura->Tab_EstructuraShow(); });
        else if (TabPage_Principal->widget(index) == Tab_Jugadores)
            ui::guarded([this] { Jugadores->Tab_JugadoresShow(); });
    });
    avisos->setControls(QStringLiteral("Estructura"), {Estructura});
    Estructura->verReporte = [this](const QString& name) { verReporte(QStringLiteral("Estructura"), name); };
    Estructura->logoLigaSubido = [this] { loadLogo(); };
    Estructura->mostrarReporte = Estadisticas->mostrarReporte;
    Estructura->verJugador = [this](const QString& codigo) {
        Jugadores->abrirJugador(codigo);
        TabPage_Principal->setCurrentWidget(Tab_Jugadores);
    };
}

void TFrmPrincipal::verReporte(const QString& page, const QString& name) {
    // Values only cross to the job: the report's name and the selection of this moment.
    mostrarReporte(page, *league_, [name, s = seleccion.valor()](const login::LeagueContext& league) {
        return reports::runReport(name, league, s);
    });
}

void TFrmPrincipal::mostrarReporte(const QString& page, const login::LeagueContext& league,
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
    Jugadores->ponerIntervalo();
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
        loadLogo();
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
    loadLogo();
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

void TFrmPrincipal::loadLogo() {
    const QImage logo =
        fetchLeagueLogo(league_->settings.webBaseUrl, league_->codigoLiga, league_->settings.imageTimeoutMs);
    Btn_CambiaLiga->setIcon(QIcon(QPixmap::fromImage(logo)));
}

void TFrmPrincipal::showPages() {
    TabPage_Principal->setCurrentWidget(Tab_Estructura);
    Q_EMIT leagueOpened(league_);
}

void TFrmPrincipal::FormClose() {
    trabajos.cancelAll();
    if (session_)
        session_->dm().LIGA_CONNETION.disconnect();
}

void TFrmPrincipal::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}
