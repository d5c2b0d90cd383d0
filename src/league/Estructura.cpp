/*
 * Builds and drives the Estructura page. A category box feeds the teams query, and the current
 * team feeds the players query and the team logo. Buttons open the roster dialog, the structure
 * report and the logo uploads. abrirLiga() must run first: most handlers return early until
 * hayLiga_ is set, and afterwards they dereference league_. CB_CATEGORIASChange empties both
 * queries in datos before loading. mostrarEquipos() then makes the first team current and loads
 * its players and logo through QryEquiposLigaAfterScroll. A logo upload runs inline with barra_
 * when trabajos is null, and otherwise as a background job through subir().
 */
#include "league/Estructura.h"

#include "league/BarraProgreso.h"
#include "league/DecideRepRoster.h"
#include "league/ImagenWeb.h"
#include "league/Lookup.h"
#include "login/JobLeague.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Ui.h"
#include "publishing/PublishingDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Message shown when a team-level action runs while the grid has no team.
const QString SinEquipo = QStringLiteral("Seleccione primero un equipo.");

QPushButton* button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

TabEstructura::TabEstructura(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabEstructura"));
    PageControl_Estructura = new QTabWidget;
    PageControl_Estructura->setObjectName(QStringLiteral("PageControl_Estructura"));
    // createTeamsSheet() creates every widget that the connections below use, so it must run
    // before them.
    PageControl_Estructura->addTab(createTeamsSheet(), QStringLiteral("Equipos"));
    (new QVBoxLayout(this))->addWidget(PageControl_Estructura);
    FrDecideRepRoster = new TFrDecideRepRoster(this);
    // Made after createTeamsSheet() because it wraps Barra; it is handed to the uploads that run
    // without a job runner.
    barra_ = std::make_unique<BarraProgreso>(Barra);

    // The user's picks (the category shown included) and typing load the teams; the text set on showing
    // the page does not.
    ui::connectGuarded(CB_CATEGORIAS, &QComboBox::activated, this, &TabEstructura::CB_CATEGORIASChange);
    ui::connectGuarded(CB_CATEGORIAS->lineEdit(), &QLineEdit::textEdited, this,
                       &TabEstructura::CB_CATEGORIASChange);
    ui::connectGuarded(Grid_Equipos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       [this](const QModelIndex& current, const QModelIndex&) {
                           // When mostrarEquipos() selects row 0, the query is already on that
                           // record. The check then skips it, so the players load only once,
                           // through mostrarEquipos() itself.
                           if (current.isValid() && current.row() != datos.QryEquiposLiga.recNo()) {
                               datos.QryEquiposLiga.setRecNo(current.row());
                               QryEquiposLigaAfterScroll();
                           }
                       });
    ui::connectGuarded(DBAdvGrid3, &QTableView::doubleClicked, this,
                       [this](const QModelIndex& i) { DBAdvGrid3DblClick(i.row()); });
    ui::connectGuarded(Btn_Roster, &QPushButton::clicked, this, &TabEstructura::Btn_RosterClick);
    ui::connectGuarded(AdvGlowButton1, &QPushButton::clicked, this, &TabEstructura::AdvGlowButton1Click);
    ui::connectGuarded(AdvGlowButton2, &QPushButton::clicked, this, &TabEstructura::AdvGlowButton2Click);
    ui::connectGuarded(BTN_SubeLogoEquipo, &QPushButton::clicked, this,
                       &TabEstructura::BTN_SubeLogoEquipoClick);
    ui::connectGuarded(Btn_SubeLogoLiga, &QPushButton::clicked, this, &TabEstructura::Btn_SubeLogoLigaClick);
}

TabEstructura::~TabEstructura() = default;

QWidget* TabEstructura::createTeamsSheet() {
    Tab_Equipos = new QWidget;
    Tab_Equipos->setObjectName(QStringLiteral("Tab_Equipos"));

    auto* top = new QGroupBox(QStringLiteral("Categorias, Equipos y Jugadores de la Liga"));
    top->setObjectName(QStringLiteral("Panel_Estructura"));
    Btn_Roster = button(QStringLiteral("Btn_Roster"), QStringLiteral("Imprimir TODOS los ROSTERS"));
    AdvGlowButton1 =
        button(QStringLiteral("AdvGlowButton1"), QStringLiteral("Imprimir ROSTER Equipo Seleccionado"));
    AdvGlowButton2 =
        button(QStringLiteral("AdvGlowButton2"), QStringLiteral("Imprimir Estructura de la Liga"));
    auto* topLayout = new QHBoxLayout(top);
    for (QPushButton* b : {Btn_Roster, AdvGlowButton1, AdvGlowButton2})
        topLayout->addWidget(b);
    topLayout->addStretch();

    auto* group = new QGroupBox(QStringLiteral("Categorias, Equipos y Jugadores (ACTIVOS) por Equipos"));
    CB_CATEGORIAS = new QComboBox;
    CB_CATEGORIAS->setObjectName(QStringLiteral("CB_CATEGORIAS"));
    CB_CATEGORIAS->setEditable(true);
    CB_CATEGORIAS->setInsertPolicy(QComboBox::NoInsert);
    Grid_Equipos = ui::readOnlyGrid(QStringLiteral("Grid_Equipos"));
    equiposModel_ = new db::QueryModel(datos.QryEquiposLiga, league::columnasEquipos(), this);
    Grid_Equipos->setModel(equiposModel_);
    Grid_Equipos->horizontalHeader()->setStretchLastSection(true); // names keep their width; the rest fills
    Grid_Equipos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* left = new QVBoxLayout;
    left->addWidget(heading(QStringLiteral("C A T E G O R I A S")));
    left->addWidget(CB_CATEGORIAS);
    left->addWidget(heading(QStringLiteral("E Q U I P O S")));
    left->addWidget(Grid_Equipos, 1);

    LogoEquipo02 = new ImagenWeb(QStringLiteral("LogoEquipo02"), QSize(80, 80));
    BTN_SubeLogoEquipo =
        button(QStringLiteral("BTN_SubeLogoEquipo"), QStringLiteral("Subir Logo del Equipo al Servidor"));
    Btn_SubeLogoLiga =
        button(QStringLiteral("Btn_SubeLogoLiga"), QStringLiteral("Subir Logo de La LIGA al Servidor"));
    Barra = new QProgressBar;
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setVisible(false); // shown while a logo uploads
    auto* tools = new QHBoxLayout;
    tools->addWidget(LogoEquipo02);
    tools->addWidget(BTN_SubeLogoEquipo);
    tools->addWidget(Btn_SubeLogoLiga);
    tools->addWidget(Barra, 1);
    tools->addStretch();

    DBAdvGrid3 = ui::readOnlyGrid(QStringLiteral("DBAdvGrid3"));
    jugadoresModel_ = new db::QueryModel(datos.QryJugadoresEquipo, league::columnasJugadoresEquipo(), this);
    DBAdvGrid3->setModel(jugadoresModel_);
    auto* right = new QVBoxLayout;
    right->addLayout(tools);
    right->addWidget(DBAdvGrid3, 1);

    auto* body = new QHBoxLayout(group);
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    auto* layout = new QVBoxLayout(Tab_Equipos);
    layout->addWidget(top);
    layout->addWidget(group, 1);
    return Tab_Equipos;
}

// Order matters. imagenes_ must be on the new league before mostrarEquipos() clears the logo
// through it. categoriasLeidas_ must be false so that Tab_EstructuraShow() fills the box from the
// new league.
void TabEstructura::abrirLiga(login::LeagueRef league) {
    league_ = std::move(league);
    hayLiga_ = true;
    categoriasLeidas_ = false;
    imagenes_.abrirLiga(*league_);
    datos.cerrar();
    mostrarEquipos();
    Tab_EstructuraShow();
}

// The box shows the first category with its teams, so the page never names a category over an empty
// grid. The categories are read once per league, so showing the page again keeps the box as the user
// left it, in step with the teams shown.
void TabEstructura::Tab_EstructuraShow() {
    // A box that is still empty after a read is read again, so a league without categories is
    // queried each time the page is shown.
    if (!hayLiga_ || (categoriasLeidas_ && CB_CATEGORIAS->count() > 0))
        return;
    const QVector<league::Categoria> categorias = league::Lookup(*league_).categorias();
    categoriasLeidas_ = true;
    CB_CATEGORIAS->clear();
    for (const league::Categoria& c : categorias)
        CB_CATEGORIAS->addItem(league::textoCategoria(c), c.codigo);
    // With no categories, index -1 leaves the box blank and nothing loads.
    CB_CATEGORIAS->setCurrentIndex(categorias.isEmpty() ? -1 : 0);
    if (!categorias.isEmpty())
        CB_CATEGORIASChange();
}

void TabEstructura::CB_CATEGORIASChange() {
    const QString texto = CB_CATEGORIAS->currentText();
    // Both queries close first, so a blank or unreadable entry leaves empty grids rather than the
    // previous category's teams.
    datos.vaciarEquipos();
    if (!hayLiga_ || texto.trimmed().isEmpty()) {
        mostrarEquipos();
        return;
    }
    // A category picked from the list is its item's code; what the user typed is read as a number.
    const int item = CB_CATEGORIAS->findText(texto);
    int categoria = 0;
    try {
        categoria = item >= 0 ? CB_CATEGORIAS->itemData(item).toInt() : league::categoriaNumero(texto);
    } catch (const std::runtime_error&) {
        mostrarEquipos();
        ui::current().message(
            QStringLiteral("\"%1\" no es una categoria: escriba o elija su numero (por ejemplo 01).")
                .arg(texto));
        return;
    }
    datos.cargarEquipos(*league_, categoria);
    mostrarEquipos();
}

// The teams grid as the query stands, its first team current, and that team's players and logo.
void TabEstructura::mostrarEquipos() {
    equiposModel_->reload();
    if (equiposModel_->rowCount() > 0)
        Grid_Equipos->setCurrentIndex(equiposModel_->index(0, 0));
    QryEquiposLigaAfterScroll();
}

void TabEstructura::QryEquiposLigaAfterScroll() {
    const QString equipo = datos.equipoActual();
    // With no team, the players query is closed and its model reloaded so the grid empties, and
    // the logo is cleared.
    if (equipo.isEmpty()) {
        datos.QryJugadoresEquipo.close();
        jugadoresModel_->reload();
        LogoEquipo02->vaciar(imagenes_);
        return;
    }
    datos.cargarJugadores(*league_, equipo);
    jugadoresModel_->reload();
    DBAdvGrid3->resizeColumnsToContents();
    LogoEquipo02->mostrar(imagenes_, imagenes_.images()->teamLogo(equipo));
}

void TabEstructura::DBAdvGrid3DblClick(int row) {
    const QString codigo = datos.codigoJugador(row);
    if (!codigo.isEmpty() && verJugador)
        verJugador(codigo);
}

void TabEstructura::Btn_RosterClick() {
    // Passes the codes 01 and 99 as the range, so every team whose code falls between them is
    // printed.
    if (hayLiga_)
        mostrarRoster(QStringLiteral("01"), QStringLiteral("99"));
}

void TabEstructura::AdvGlowButton1Click() {
    if (!hayLiga_)
        return;
    const QString equipo = datos.equipoActual();
    if (equipo.isEmpty()) {
        ui::current().message(SinEquipo);
        return;
    }
    // The same code at both ends of the range prints only the current team.
    mostrarRoster(equipo, equipo);
}

void TabEstructura::mostrarRoster(const QString& equipo01, const QString& equipo02) {
    // Copied on each opening, so the dialog uses whatever the page holds at that moment.
    FrDecideRepRoster->mostrarReporte = mostrarReporte;
    FrDecideRepRoster->mostrar(league_, equipo01, equipo02);
}

void TabEstructura::AdvGlowButton2Click() {
    if (verReporte)
        verReporte(QStringLiteral("structure"));
}

void TabEstructura::BTN_SubeLogoEquipoClick() {
    if (!hayLiga_)
        return;
    const QString equipo = datos.equipoActual();
    // The new logo shows at once: the one known before is forgotten and the team shown again.
    const auto mostrarNuevo = [this, equipo] {
        imagenes_.forget(imagenes_.images()->teamLogo(equipo));
        if (datos.equipoActual() == equipo)
            LogoEquipo02->mostrar(imagenes_, imagenes_.images()->teamLogo(equipo));
    };
    // Without a runner, the upload runs inside this call and reports through barra_. Only an
    // Uploaded outcome refreshes the logo.
    if (!trabajos) {
        if (reports::subeLogoEquipo(league_->settings, league_->imagenesWEB, equipo, *barra_) ==
            reports::UploadOutcome::Uploaded)
            mostrarNuevo();
        return;
    }
    // When pideLogoEquipo gives nothing back, no job starts.
    if (const auto logo = reports::pideLogoEquipo(league_->settings, league_->imagenesWEB, equipo))
        subir(*logo, mostrarNuevo);
}

void TabEstructura::Btn_SubeLogoLigaClick() {
    if (!hayLiga_)
        return;
    const auto avisar = [this] {
        if (logoLigaSubido)
            logoLigaSubido();
    };
    if (!trabajos) {
        // A successful upload only calls logoLigaSubido; this page shows no league logo of its own
        // to refresh.
        if (reports::subeLogoLiga(league_->settings, league_->codigoLiga, *barra_) ==
            reports::UploadOutcome::Uploaded)
            avisar();
        return;
    }
    if (const auto logo = reports::pideLogoLiga(league_->settings, league_->codigoLiga))
        subir(*logo, avisar);
}

void TabEstructura::subir(const reports::LogoUpload& logo, std::function<void()> hecho) {
    const QString clave = QStringLiteral("Estructura");
    // Barra goes when the page's job does, however it ends (a cancel delivers nothing).
    if (!barraSigueTrabajos_) {
        barraSigueTrabajos_ = true;
        connect(trabajos, &jobs::JobRunner::finished, Barra, [this, clave](const QString& key) {
            if (key == clave)
                Barra->setVisible(false);
        });
    }
    // qMax keeps the maximum at 1 or more. A logo under 1 KiB has kib 0, and a 0 to 0 range would
    // make QProgressBar show a busy indicator instead of progress.
    Barra->setMaximum(qMax(1, logo.kib));
    Barra->setValue(0);
    Barra->setVisible(true);
    // The runner outlives its jobs' threads: the bar's values go through it to the window's thread.
    jobs::JobRunner* runner = trabajos;
    // The QPointer becomes null if the bar is destroyed, so an update queued after the page is
    // gone does nothing.
    const QPointer<QProgressBar> barra = Barra;
    trabajos->start(
        clave, login::conexionDeTrabajo(*league_),
        [logo, runner, barra, hecho = std::move(hecho)](jobs::Job& job) -> jobs::JobRunner::Deliver {
            qint64 shownKib = -1;
            const net::FtpResult result =
                net::ftpUpload(logo.account, logo.job, [&](qint64 sent, qint64 total) {
                    // curl calls this many times a second: only whole KiB that moved are passed on.
                    if (sent / 1024 != shownKib) {
                        shownKib = sent / 1024;
                        job.step(QStringLiteral("Subiendo %1: %2 de %3 KB")
                                     .arg(logo.job.remoteName)
                                     .arg(shownKib)
                                     .arg(total / 1024));
                        // Posted to the runner's thread, so setValue runs there and not on the
                        // transfer thread.
                        QMetaObject::invokeMethod(
                            runner,
                            [barra, kib = int(shownKib)] {
                                if (barra)
                                    barra->setValue(kib);
                            },
                            Qt::QueuedConnection);
                    }
                    return !job.cancelled();
                });
            // A cancelled transfer left its partial file under a name of its own, never the logo's.
            job.checkCancelled();
            // The returned callable shows the outcome through reports::mostrar and calls hecho
            // only for Uploaded, so a failed transfer leaves the old logo in place.
            return [logo, result, hecho] {
                if (reports::mostrar(reports::reportUpload(logo, result)) == reports::UploadOutcome::Uploaded)
                    hecho();
            };
        });
}
