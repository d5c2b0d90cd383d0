/*
 * Builds and runs the Jugadores page. The constructor lays out a search box, a record panel with a
 * photo and a logo, and a batting tab holding the Desde/Hasta range and the day-by-day grid, then
 * connects the search box and buttons. The data lives in datos. After each load the page reads
 * datos' queries: QryJugadorAfterOpen fills the record, and mostrarDiaXdia reloads the grid model.
 * hayLiga_ stops the loads from using league_ before abrirLiga has set it. Exporting copies the
 * grid to values and writes the PDF, either on this thread or through the job runner.
 */
#include "league/Jugadores.h"

#include "league/BuscaJugador.h"
#include "league/ImagenWeb.h"
#include "login/JobLeague.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Ui.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The day-by-day grid: rates with two decimals.
class DiaXdiaModel : public db::QueryModel {
public:
    // Keeps its own reference to the query so it can read raw values by field name. The query must
    // outlive the model; here both belong to the same page.
    DiaXdiaModel(db::Query& query, QVector<db::GridColumn> columns, QObject* parent)
        : db::QueryModel(query, std::move(columns), parent), query_(query) {}
    // Only display text is reformatted, and only for rows the open query has. Other roles, invalid
    // indexes and rows past the end go to the base model unchanged.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() || !query_.isOpen())
            return db::QueryModel::data(index, role);
        // Values are looked up by the column's field name, not its position, so textoDiaXdia can
        // pick out the rates by name.
        const QString& field = columns()[index.column()].field;
        return league::textoDiaXdia(field, query_.value(index.row(), field));
    }

private:
    const db::Query& query_;
};

// Read-only, because the record is shown on this page but never edited.
QLineEdit* recordBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

QDateEdit* datePicker(const QString& name) {
    auto* picker = new QDateEdit;
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

} // namespace

// The create* helpers must run before ponerIntervalo and the connections, because they build the
// pickers, buttons and boxes those use.
TabJugadores::TabJugadores(QWidget* parent, const QDate& hoy) : QWidget(parent) {
    datos.hoy = hoy;
    setObjectName(QStringLiteral("TabJugadores"));
    BuscaJugador = new BuscadorJugadores(datos);
    auto* top = new QHBoxLayout;
    top->addWidget(BuscaJugador, 1);
    top->addStretch(1);

    PageControl_Jugador = new QTabWidget;
    PageControl_Jugador->setObjectName(QStringLiteral("PageControl_Jugador"));
    auto* bateo = new QTabWidget;
    bateo->setObjectName(QStringLiteral("PageControl_Bateo"));
    bateo->addTab(createDayByDaySheet(), QStringLiteral("Actuacion Dia x Dia"));
    PageControl_Jugador->addTab(bateo, QStringLiteral("BATEO"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(createRecordPanel());
    layout->addWidget(PageControl_Jugador, 1);
    ponerIntervalo();

    // Choosing a player in the search box opens his record through BuscaJugadorDropUp.
    ui::connectGuarded(BuscaJugador, &BuscadorJugadores::elegido, this, &TabJugadores::BuscaJugadorDropUp);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, &TabJugadores::Button1Click);
    ui::connectGuarded(Button2, &QPushButton::clicked, this, &TabJugadores::Button2Click);
}

QWidget* TabJugadores::createRecordPanel() {
    auto* panel = new QGroupBox(QStringLiteral("Datos del Jugador"));
    panel->setObjectName(QStringLiteral("Panel_DatosJugador"));
    Label_NombreJugador = new QLabel;
    Label_NombreJugador->setObjectName(QStringLiteral("Label_NombreJugador"));
    // Starts from the label's own font and only enlarges and bolds it, so the name keeps the
    // application's font family.
    QFont big = Label_NombreJugador->font();
    big.setPointSize(18);
    big.setBold(true);
    Label_NombreJugador->setFont(big);

    Edit_Equipo = recordBox(QStringLiteral("Edit_Equipo"));
    Edit_Batea = recordBox(QStringLiteral("Edit_Batea"));
    Edit_Categoria = recordBox(QStringLiteral("Edit_Categoria"));
    Edit_Tira = recordBox(QStringLiteral("Edit_Tira"));
    Edit_Estatus = recordBox(QStringLiteral("Edit_Estatus"));
    Edit_Edad = recordBox(QStringLiteral("Edit_Edad"));
    Edit_FechaNacimiento = recordBox(QStringLiteral("Edit_FechaNacimiento"));
    Edit_Posicion = recordBox(QStringLiteral("Edit_Posicion"));
    // Two columns of boxes, in the order Equipo, Batea, Categoria, Tira, Estatus, Edad, Fecha, Posicion.
    auto* first = new QFormLayout;
    auto* second = new QFormLayout;
    first->addRow(QStringLiteral("Equipo"), Edit_Equipo);
    second->addRow(QStringLiteral("Batea"), Edit_Batea);
    first->addRow(QStringLiteral("Categoria"), Edit_Categoria);
    second->addRow(QStringLiteral("Tira"), Edit_Tira);
    first->addRow(QStringLiteral("Estatus"), Edit_Estatus);
    second->addRow(QStringLiteral("Edad"), Edit_Edad);
    first->addRow(QStringLiteral("Fecha Nacimiento"), Edit_FechaNacimiento);
    second->addRow(QStringLiteral("Posicion"), Edit_Posicion);
    auto* boxes = new QHBoxLayout;
    boxes->addLayout(first);
    boxes->addLayout(second);
    auto* record = new QVBoxLayout;
    record->addWidget(Label_NombreJugador);
    record->addLayout(boxes);

    auto* foto = new QGroupBox(QStringLiteral("Foto"));
    // Both pictures get a minimum size of 110x120, and ImagenWeb scales each one to whatever room
    // the layout gives it.
    ImageFotoJugador = new ImagenWeb(QStringLiteral("ImageFotoJugador"), QSize(110, 120));
    (new QVBoxLayout(foto))->addWidget(ImageFotoJugador);
    auto* equipo = new QGroupBox(QStringLiteral("Equipo"));
    LogoEquipo = new ImagenWeb(QStringLiteral("LogoEquipo"), QSize(110, 120));
    (new QVBoxLayout(equipo))->addWidget(LogoEquipo);

    auto* layout = new QHBoxLayout(panel);
    // Stretch 1 gives the spare width to the record; the photo and logo boxes keep their own size.
    layout->addLayout(record, 1);
    layout->addWidget(foto);
    layout->addWidget(equipo);
    return panel;
}

QWidget* TabJugadores::createDayByDaySheet() {
    Tab_DiaXdia = new QWidget;
    Tab_DiaXdia->setObjectName(QStringLiteral("Tab_DiaXdia"));
    auto* range = new QGroupBox(QStringLiteral("Intervalo de Fechas"));
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = datePicker(QStringLiteral("DateTimePicker2"));
    Button1 = new QPushButton(QStringLiteral("Ver"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Exportar PDF"));
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Desde")));
    rangeLayout->addWidget(DateTimePicker1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Hasta")));
    rangeLayout->addWidget(DateTimePicker2);
    rangeLayout->addWidget(Button1);
    rangeLayout->addWidget(Button2);
    rangeLayout->addStretch();

    Grid_DiaxDia = ui::readOnlyGrid(QStringLiteral("Grid_DiaxDia"));
    // The model reads datos.QryDiaXdia directly. That query stays closed until "Ver" is pressed,
    // so the grid starts empty.
    diaXdiaModel_ = new DiaXdiaModel(datos.QryDiaXdia, league::columnasDiaXdia(), this);
    Grid_DiaxDia->setModel(diaXdiaModel_);
    auto* layout = new QVBoxLayout(Tab_DiaXdia);
    layout->addWidget(range);
    layout->addWidget(Grid_DiaxDia, 1);
    return Tab_DiaXdia;
}

void TabJugadores::ponerIntervalo() {
    // datos.dia() is the fixed hoy when one was given, otherwise today. For example, a day of
    // 31/01 puts Desde on 01/01.
    const QDate hoy = datos.dia();
    DateTimePicker1->setDate(hoy.addDays(-30));
    DateTimePicker2->setDate(hoy);
}

// The order matters. Images are pointed at the new league and all queries are closed before the
// widgets refresh, so QryJugadorAfterOpen finds no player and empties the record and pictures, and
// the grid reloads empty. Only then is the new league's full list read.
void TabJugadores::abrirLiga(login::LeagueRef league) {
    league_ = std::move(league);
    hayLiga_ = true;
    imagenes_.abrirLiga(*league_);
    datos.cerrar();
    BuscaJugador->clear();
    QryJugadorAfterOpen();
    mostrarDiaXdia();
    Tab_JugadoresShow();
}

// Reads the full list at most once per league. The open check skips the read on later showings,
// and cerrar in abrirLiga is what allows the next league to be read. Without a league it does
// nothing.
void TabJugadores::Tab_JugadoresShow() {
    if (!hayLiga_ || datos.QryJugadoresTODOS.isOpen())
        return;
    datos.cargarTodos(*league_);
    // Called only after cargarTodos, so the search box is refreshed from the newly loaded list.
    BuscaJugador->recargar();
}

// An unknown code leaves QryJugador empty, which empties the record and both pictures.
void TabJugadores::abrirJugador(const QString& codigo) {
    if (!hayLiga_)
        return;
    datos.abrirJugador(*league_, codigo);
    QryJugadorAfterOpen();
}

// An empty code is ignored and the current record stays. Passing Edit_Batea as the timer's context
// drops the focus call if that box is destroyed first.
void TabJugadores::BuscaJugadorDropUp(const QString& codigo) {
    if (codigo.isEmpty())
        return;
    abrirJugador(codigo);
    // Once the search box's drop-down has given the focus back.
    QTimer::singleShot(0, Edit_Batea, [this] { Edit_Batea->setFocus(Qt::OtherFocusReason); });
}

// The record's boxes, the photo and the team logo of the open player; all empty when none is open.
void TabJugadores::QryJugadorAfterOpen() {
    // Fields come from the query's current row. When the query is closed or empty, hay is false
    // and every field text is empty.
    const db::Query& q = datos.QryJugador;
    const bool hay = q.isOpen() && !q.isEmpty();
    const auto field = [&](const char* name) { return hay ? q.text(QString::fromLatin1(name)) : QString(); };
    Label_NombreJugador->setText(field("Nombre"));
    Edit_Equipo->setText(field("NombreEquipo"));
    Edit_Batea->setText(field("Batea"));
    Edit_Categoria->setText(field("Categoria"));
    Edit_Tira->setText(field("Tira"));
    Edit_Estatus->setText(field("Estatus"));
    Edit_Edad->setText(field("Edad"));
    Edit_FechaNacimiento->setText(field("Fecha_Nac"));
    Edit_Posicion->setText(field("Posicion"));
    // vaciar also cancels any picture still on its way, so a late answer for the previous player
    // cannot fill these boxes.
    if (!hay) {
        ImageFotoJugador->vaciar(imagenes_);
        LogoEquipo->vaciar(imagenes_);
        return;
    }
    // This line is reached only with an open player, and abrirJugador opens one only after
    // abrirLiga has given imagenes_ its league.
    const reports::WebImages& images = *imagenes_.images();
    // The photo is looked up by the player's code and the logo by his team's code.
    ImageFotoJugador->mostrar(imagenes_, images.playerPhoto(field("Codigo")));
    LogoEquipo->mostrar(imagenes_, images.teamLogo(field("Cod_Equipo")));
}

// The old lines are closed first, so every exit leaves the grid either empty or showing the new
// range, never the lines of an earlier player or range.
void TabJugadores::Button1Click() {
    const QString codigo = datos.jugadorActual();
    const QDate desde = DateTimePicker1->date(), hasta = DateTimePicker2->date();
    datos.QryDiaXdia.close();
    // Without a league there is no message, only the emptied grid. Desde on the 10th with Hasta on
    // the 9th gives the date message.
    if (!hayLiga_ || codigo.isEmpty() || desde > hasta) {
        mostrarDiaXdia();
        if (hayLiga_)
            ui::current().message(
                codigo.isEmpty() ? QStringLiteral("Busque primero un jugador.")
                                 : QStringLiteral("La fecha Desde no puede ser posterior a la fecha Hasta."));
        return;
    }
    // hasta is passed unchanged; cargarDiaXdia adds the extra day that makes Hasta inclusive.
    datos.cargarDiaXdia(*league_, codigo, desde, hasta);
    mostrarDiaXdia();
    // An empty grid alone reads like a failure: say why it is empty.
    if (datos.QryDiaXdia.isEmpty())
        ui::current().message(QStringLiteral("No hay juegos del jugador entre las fechas elegidas."));
}

// Called after every open or close of QryDiaXdia. The columns are resized after the reload so
// their widths fit the new values.
void TabJugadores::mostrarDiaXdia() {
    diaXdiaModel_->reload();
    Grid_DiaxDia->resizeColumnsToContents();
}

// The day-by-day grid as it shows, headed by the player of its current line, where the user saves it
// (cancelling writes nothing).
void TabJugadores::Button2Click() {
    // With no current cell the first row is used. If the query is closed or has too few rows, the
    // name is empty and the title starts with it empty.
    const QModelIndex current = Grid_DiaxDia->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // Nombre1 comes from the lines shown, not from the record panel, so the title names their
    // player even if another record was opened after "Ver".
    const QString nombre1 = datos.QryDiaXdia.isOpen() && row < datos.QryDiaXdia.recordCount()
                                ? datos.QryDiaXdia.value(row, QStringLiteral("Nombre1")).toString()
                                : QString();
    // The proposed file name is the PDF title; an empty path means the user cancelled the dialog.
    const QString path =
        ui::current().saveFileName(QStringLiteral("Exportar PDF"), league::tituloDiaXdia(nombre1), {});
    if (path.isEmpty())
        return;
    // The grid goes to the job as values: the file is written off the window's thread, and a cancel
    // leaves none half written.
    const league::DiaXdiaPdf copia = league::copiaDiaXdia(
        *Grid_DiaxDia->model(), ui::visibleColumns(*Grid_DiaxDia), nombre1, league_->settings);
    // Without a job runner the file is written here, and the window waits until it is done.
    if (!trabajos) {
        league::exportarDiaXdia(copia, path);
        return;
    }
    // The lambda captures only the copy and the path, never the page. It returns an empty Deliver,
    // so nothing is applied once the job ends.
    trabajos->start(QStringLiteral("Jugadores"), login::conexionDeTrabajo(*league_),
                    [copia, path](jobs::Job&) -> jobs::JobRunner::Deliver {
                        league::exportarDiaXdia(copia, path);
                        return [] {};
                    });
}
