/*
 * The modal dialog for calendar maintenance: a tool bar (edit, cancel, new, save), a navigator
 * with a search field, and a form panel for one game, all driven by the CalendarioMant named
 * datos. FormShow opens datos for the chosen series and category and fills both team lists;
 * mostrarRegistro then copies datos.registro() into the editors and enables the navigator only
 * while browsing a series with games. Saving reads the editors through leerEditores, validates,
 * and runs grabarYLeer as a job on a connection of its own, whose delivery hands the result to
 * datos.grabado. However the dialog closes, done cancels its jobs and closes datos.
 */
#include "schedule/Calendario_Mant.h"

#include "login/JobLeague.h"
#include "platform/ui/JobFeedback.h"
#include "platform/ui/Ui.h"
#include "schedule/CalendarData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using schedule::CalendarioMant;
using schedule::JuegoCalendario;

namespace {

// The date picker's lowest date stands for "no date" and shows blank.
const QDate SinFecha(1900, 1, 1);

// Text-only buttons with a common minimum width; the navigator's buttons are given a narrower one
// afterwards.
QToolButton* toolButton(const QString& name, const QString& caption) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(70);
    return b;
}

} // namespace

TFrCalendario_Mant::TFrCalendario_Mant(const login::LeagueContext& league, QWidget* parent)
    : QDialog(parent), league_(league) {
    setObjectName(QStringLiteral("FrCalendario_Mant"));
    setWindowTitle(QStringLiteral("Mantenimiendo de Calendario"));
    setModal(true);

    Image_Editar = toolButton(QStringLiteral("Image_Editar"), QStringLiteral("Editar"));
    Image_Cancelar = toolButton(QStringLiteral("Image_Cancelar"), QStringLiteral("Cancelar"));
    Image_Agregar = toolButton(QStringLiteral("Image_Agregar"), QStringLiteral("Nuevo"));
    Image_Grabar = toolButton(QStringLiteral("Image_Grabar"), QStringLiteral("Guardar"));
    // Save and cancel start disabled, the set ControlBotones gives for browsing.
    Image_Cancelar->setEnabled(false);
    Image_Grabar->setEnabled(false);
    auto* tools = new QHBoxLayout;
    for (QToolButton* b : {Image_Editar, Image_Cancelar, Image_Agregar, Image_Grabar})
        tools->addWidget(b);
    tools->addStretch();

    Btn_Primero = toolButton(QStringLiteral("Btn_Primero"), QStringLiteral("|<"));
    Btn_Anterior = toolButton(QStringLiteral("Btn_Anterior"), QStringLiteral("<"));
    Btn_Siguiente = toolButton(QStringLiteral("Btn_Siguiente"), QStringLiteral(">"));
    Btn_Ultimo = toolButton(QStringLiteral("Btn_Ultimo"), QStringLiteral(">|"));
    for (QToolButton* b : {Btn_Primero, Btn_Anterior, Btn_Siguiente, Btn_Ultimo})
        b->setMinimumWidth(32);
    Edit_Buscar = new QLineEdit;
    Edit_Buscar->setObjectName(QStringLiteral("Edit_Buscar"));
    Edit_Buscar->setPlaceholderText(QStringLiteral("Buscar equipo, estadio, fecha..."));
    Btn_Buscar = toolButton(QStringLiteral("Btn_Buscar"), QStringLiteral("Buscar"));
    Label_Registro = new QLabel;
    Label_Registro->setObjectName(QStringLiteral("Label_Registro"));
    auto* navigator = new QHBoxLayout;
    for (QToolButton* b : {Btn_Primero, Btn_Anterior, Btn_Siguiente, Btn_Ultimo})
        navigator->addWidget(b);
    navigator->addWidget(Label_Registro, 1);
    navigator->addWidget(Edit_Buscar);
    navigator->addWidget(Btn_Buscar);

    Panel_Datos = new QGroupBox;
    Panel_Datos->setObjectName(QStringLiteral("Panel_Datos"));
    DTP_Fecha = new QDateEdit;
    DTP_Fecha->setObjectName(QStringLiteral("DTP_Fecha"));
    DTP_Fecha->setCalendarPopup(true);
    DTP_Fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // With SinFecha as the lowest date it becomes the picker's special value, so a game without a
    // date shows a blank field rather than a real day.
    DTP_Fecha->setMinimumDate(SinFecha);
    DTP_Fecha->setSpecialValueText(QStringLiteral(" "));
    DTP_Hora = new QLineEdit;
    DTP_Hora->setObjectName(QStringLiteral("DTP_Hora"));
    // The mask takes digits only, in HH:mm shape; leerEditores parses them, so 25:70 or an
    // unfilled field gives an invalid time that validarJuego refuses.
    DTP_Hora->setInputMask(QStringLiteral("99:99;_"));
    DTP_Hora->setMaximumWidth(80);
    CB_Visitante = new QComboBox;
    CB_Visitante->setObjectName(QStringLiteral("CB_Visitante"));
    CB_HomeClub = new QComboBox;
    CB_HomeClub->setObjectName(QStringLiteral("CB_HomeClub"));
    DBEdit_Estadio = new QLineEdit;
    DBEdit_Estadio->setObjectName(QStringLiteral("DBEdit_Estadio"));
    // The stadium editor stops at the column's width; the note's editor has no limit, so
    // validarJuego's length check is what catches a long note.
    DBEdit_Estadio->setMaxLength(schedule::MaxEstadio);
    DBMemo_Nota = new QPlainTextEdit;
    DBMemo_Nota->setObjectName(QStringLiteral("DBMemo_Nota"));
    DBMemo_Nota->setMaximumHeight(70);
    DBCheckBox_Suspendido = new QCheckBox(QStringLiteral("Suspendido"));
    DBCheckBox_Suspendido->setObjectName(QStringLiteral("DBCheckBox_Suspendido"));
    DBEdit_Serie = new QLineEdit;
    DBEdit_Serie->setObjectName(QStringLiteral("DBEdit_Serie"));
    DBEdit_Serie->setReadOnly(true);
    DBEdit_ID = new QLineEdit;
    DBEdit_ID->setObjectName(QStringLiteral("DBEdit_ID"));
    DBEdit_ID->setReadOnly(true);
    // The game's ID is kept in a hidden field only.
    DBEdit_ID->setVisible(false);
    auto* form = new QFormLayout(Panel_Datos);
    form->addRow(QStringLiteral("Fecha"), DTP_Fecha);
    form->addRow(QStringLiteral("Hora"), DTP_Hora);
    form->addRow(QStringLiteral("VISITANTE"), CB_Visitante);
    form->addRow(QStringLiteral("HOME CLUB"), CB_HomeClub);
    form->addRow(QStringLiteral("Estadio"), DBEdit_Estadio);
    form->addRow(QStringLiteral("Nota (100 Caracteres)"), DBMemo_Nota);
    form->addRow(QString(), DBCheckBox_Suspendido);
    form->addRow(QStringLiteral("SERIE o TORNEO:"), DBEdit_Serie);
    form->addRow(DBEdit_ID);
    // The panel stays disabled while browsing; only Nuevo and Editar enable it.
    Panel_Datos->setEnabled(false);

    // Everything in one panel, which waits while a game is being stored; each control keeps its own state.
    auto* contenido = new QWidget;
    auto* layout = new QVBoxLayout(contenido);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addLayout(navigator);
    layout->addWidget(Panel_Datos, 1);
    (new QVBoxLayout(this))->addWidget(contenido);
    resize(560, 460);
    // The feedback covers the content widget, under the same job name "Calendario" that the save
    // starts.
    avisos = new ui::JobFeedback(trabajos, this);
    avisos->setControls(QStringLiteral("Calendario"), {contenido});

    ui::connectGuarded(Image_Agregar, &QToolButton::clicked, this, &TFrCalendario_Mant::Image_AgregarClick);
    ui::connectGuarded(Image_Editar, &QToolButton::clicked, this, &TFrCalendario_Mant::Image_EditarClick);
    ui::connectGuarded(Image_Grabar, &QToolButton::clicked, this, &TFrCalendario_Mant::Image_GrabarClick);
    ui::connectGuarded(Image_Cancelar, &QToolButton::clicked, this, &TFrCalendario_Mant::Image_CancelarClick);
    ui::connectGuarded(Btn_Buscar, &QToolButton::clicked, this, &TFrCalendario_Mant::Btn_BuscarClick);
    ui::connectGuarded(Edit_Buscar, &QLineEdit::returnPressed, this, &TFrCalendario_Mant::Btn_BuscarClick);
    // Each step goes through irA, which ignores rows outside the query, so < on the first game and
    // > on the last do nothing.
    connect(Btn_Primero, &QToolButton::clicked, this, [this] { irA(0); });
    connect(Btn_Anterior, &QToolButton::clicked, this, [this] { irA(datos.Tcalendario.recNo() - 1); });
    connect(Btn_Siguiente, &QToolButton::clicked, this, [this] { irA(datos.Tcalendario.recNo() + 1); });
    connect(Btn_Ultimo, &QToolButton::clicked, this, [this] { irA(datos.Tcalendario.recordCount() - 1); });
}

void TFrCalendario_Mant::mostrar(const login::LeagueContext& league, int categoria, const QString& serie) {
    // The dialog lives on the stack inside the callback and is destroyed when run returns.
    ui::current().showModal(QStringLiteral("Mantenimiendo de Calendario"), [&](QWidget* parent) {
        TFrCalendario_Mant dialog(league, parent);
        dialog.XcodigoCategoria = categoria;
        dialog.XcodigoSerie = serie;
        dialog.run();
    });
}

int TFrCalendario_Mant::run() {
    // When FormShow fails, the dialog is not executed and the call answers Rejected.
    if (!ui::guarded([this] { FormShow(); }))
        return Rejected;
    return exec();
}

void TFrCalendario_Mant::FormShow() {
    Panel_Datos->setEnabled(false);
    // The buttons start in their browsing set.
    ControlBotones(QStringLiteral("Cancelar"));
    datos.abrir(league_, XcodigoCategoria, XcodigoSerie);
    // Both lists hold the same teams of the category.
    llenarEquipos(CB_Visitante, datos.equipos);
    llenarEquipos(CB_HomeClub, datos.equipos);
    mostrarRegistro();
}

void TFrCalendario_Mant::llenarEquipos(QComboBox* combo, const QVector<league::Equipo>& equipos) {
    combo->clear();
    for (const league::Equipo& e : equipos)
        combo->addItem(e.nombre, e.codigo);
    // No team is chosen at first; mostrarRegistro then selects each game's teams by their codes.
    combo->setCurrentIndex(-1);
}

void TFrCalendario_Mant::FormClose() {
    // Jobs are cancelled before datos is closed.
    trabajos.cancelAll();
    datos.cerrar();
}

void TFrCalendario_Mant::done(int result) {
    // However the dialog closes, a game being added or edited is not stored.
    FormClose();
    QDialog::done(result);
}

void TFrCalendario_Mant::ControlBotones(const QString& accion) {
    // schedule::ControlBotones decides the set; this only applies it to the four tool buttons.
    const schedule::Botones b = schedule::ControlBotones(accion);
    Image_Grabar->setEnabled(b.guardar);
    Image_Cancelar->setEnabled(b.cancelar);
    Image_Editar->setEnabled(b.editar);
    Image_Agregar->setEnabled(b.nuevo);
}

void TFrCalendario_Mant::Image_AgregarClick() {
    ControlBotones(QStringLiteral("Agregar"));
    Panel_Datos->setEnabled(true);
    datos.agregar(momento());
    mostrarRegistro();
    DTP_Fecha->setFocus();
}

void TFrCalendario_Mant::Image_EditarClick() {
    ControlBotones(QStringLiteral("Editar"));
    Panel_Datos->setEnabled(true);
    if (datos.editando())
        return; // what was typed stays
    datos.editar(momento());
    mostrarRegistro();
}

void TFrCalendario_Mant::Image_GrabarClick() {
    if (!datos.editando())
        return;
    // aGrabar takes id, series and category from the game being edited; validating here throws
    // before any job starts, so a refused game leaves the dialog as it was.
    const JuegoCalendario juego = datos.aGrabar(leerEditores());
    if (const QString problema = schedule::validarJuego(juego); !problema.isEmpty())
        throw schedule::ScheduleError(problema);
    // Stored on a connection of the job's own, with the series read again in the same transaction. A
    // refused or failed store keeps the game being edited, buttons and panel included, with the message
    // shown; once the server has stored it, the dialog goes back to browsing whatever follows.
    trabajos.start(
        QStringLiteral("Calendario"), login::conexionDeTrabajo(league_),
        [this, juego, juegos = datos.consultaJuegos()](jobs::Job& job) -> jobs::JobRunner::Deliver {
            // The job body uses only the game and the series' read captured by value with it; it
            // reads nothing of datos or the editors.
            job.step(QStringLiteral("Guardando el juego..."));
            // The result is held in a shared_ptr so the returned delivery, which captures it, can
            // move the rows out when it runs.
            auto hecho =
                std::make_shared<schedule::Grabado>(schedule::grabarYLeer(job.connection(), juego, juegos));
            return [this, hecho] {
                try {
                    // grabado throws when the stored game is no longer in the series; the store
                    // itself succeeded and datos is already browsing, so buttons and panel go back
                    // to browsing either way before the exception is rethrown.
                    datos.grabado(std::move(*hecho));
                } catch (...) {
                    terminarEdicion(QStringLiteral("Grabar"));
                    throw;
                }
                terminarEdicion(QStringLiteral("Grabar"));
            };
        });
}

void TFrCalendario_Mant::Image_CancelarClick() {
    // Discards the game being edited; terminarEdicion refills the editors from the current row.
    datos.cancelar();
    terminarEdicion(QStringLiteral("Cancelar"));
}

void TFrCalendario_Mant::terminarEdicion(const QString& accion) {
    ControlBotones(accion);
    Panel_Datos->setEnabled(false);
    // mostrarRegistro comes last, so the navigator's enabling follows the browsing state just set.
    mostrarRegistro();
}

void TFrCalendario_Mant::Btn_BuscarClick() {
    // Search is ignored while editing, as the navigator is disabled then, and for a blank text.
    if (datos.editando() || Edit_Buscar->text().trimmed().isEmpty())
        return;
    // The search starts after the current row and wraps round, so repeated clicks walk through
    // every match: from row 3 of 10 it tries rows 4 to 9, then 0 to 3.
    const int row = datos.buscar(Edit_Buscar->text(), datos.Tcalendario.recNo() + 1);
    if (row < 0) {
        ui::current().message(
            QStringLiteral("No hay juegos con \"%1\" en esta serie.").arg(Edit_Buscar->text()));
        return;
    }
    irA(row);
}

void TFrCalendario_Mant::irA(int row) {
    // Moves while editing and rows outside 0..recordCount-1 are ignored: recNo()-1 on row 0 gives
    // -1 and does nothing.
    if (datos.editando() || row < 0 || row >= datos.Tcalendario.recordCount())
        return;
    datos.irA(row);
    mostrarRegistro();
}

void TFrCalendario_Mant::mostrarRegistro() {
    const JuegoCalendario j = datos.registro();
    // An invalid date is shown as SinFecha, the picker's blank special value.
    DTP_Fecha->setDate(j.fecha.isValid() ? j.fecha : SinFecha);
    DTP_Hora->setText(j.hora.isValid() ? j.hora.toString(QStringLiteral("HH:mm")) : QString());
    // findData gives -1 for a code not in the category's list, leaving the box blank; leerEditores
    // then keeps that code.
    CB_Visitante->setCurrentIndex(CB_Visitante->findData(j.codVis));
    CB_HomeClub->setCurrentIndex(CB_HomeClub->findData(j.codHom));
    DBEdit_Estadio->setText(j.estadio);
    DBMemo_Nota->setPlainText(j.nota);
    DBCheckBox_Suspendido->setChecked(j.suspendido);
    DBEdit_Serie->setText(j.serie);
    DBEdit_ID->setText(j.id.toString());

    // A closed query counts as having no games.
    const int n = datos.Tcalendario.isOpen() ? datos.Tcalendario.recordCount() : 0;
    // While adding the label reads "Juego nuevo" whatever the row; otherwise recNo counts from 0
    // and is shown plus one, so the first of 12 games reads "Juego 1 de 12".
    if (datos.estado() == CalendarioMant::Estado::Agregando)
        Label_Registro->setText(QStringLiteral("Juego nuevo"));
    else if (n == 0)
        Label_Registro->setText(QStringLiteral("La serie no tiene juegos"));
    else
        Label_Registro->setText(QStringLiteral("Juego %1 de %2").arg(datos.Tcalendario.recNo() + 1).arg(n));
    // Moving to another game while one is being edited would lose it: the navigator waits.
    for (QWidget* w : {static_cast<QWidget*>(Btn_Primero), static_cast<QWidget*>(Btn_Anterior),
                       static_cast<QWidget*>(Btn_Siguiente), static_cast<QWidget*>(Btn_Ultimo),
                       static_cast<QWidget*>(Edit_Buscar), static_cast<QWidget*>(Btn_Buscar)})
        w->setEnabled(!datos.editando() && n > 0);
}

JuegoCalendario TFrCalendario_Mant::leerEditores() const {
    // Starts from registro(), so id, series and category carry over and only the fields the
    // editors show are replaced.
    JuegoCalendario j = datos.registro();
    // SinFecha in the picker means no date and becomes an invalid QDate, which validarJuego
    // refuses.
    j.fecha = DTP_Fecha->date() == SinFecha ? QDate() : DTP_Fecha->date();
    // The masked text must parse as HH:mm; an unfilled or out-of-range time gives an invalid
    // QTime.
    j.hora = QTime::fromString(DTP_Hora->text(), QStringLiteral("HH:mm"));
    // A team outside the category's list shows blank and keeps its code unless another team is chosen.
    if (CB_Visitante->currentIndex() >= 0)
        j.codVis = CB_Visitante->currentData().toString();
    if (CB_HomeClub->currentIndex() >= 0)
        j.codHom = CB_HomeClub->currentData().toString();
    // The stadium and note are taken as typed, untrimmed; their lengths are checked by
    // validarJuego.
    j.estadio = DBEdit_Estadio->text();
    j.nota = DBMemo_Nota->toPlainText();
    j.suspendido = DBCheckBox_Suspendido->isChecked();
    return j;
}
