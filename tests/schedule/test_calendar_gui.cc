/*
 * Drives the calendar sheet, the calendar maintenance dialog and the new-series dialog through
 * their widgets, against a league loaded with the shared calendar fixture. CalendarGui builds that
 * league, logs in and connects, then keeps a copy of the league context whose connection both the
 * windows and the row counts use. The helpers read the four button states, pick combo entries the
 * way a user would, fill in a complete game and wait for stores, which run off the window's
 * thread. Each test clicks through a window and then checks its widgets, the messages ScopedUi
 * captured, and the rows counted straight from the database.
 */
#include "ScheduleFixture.h"
#include "login/DataModulo.h"
#include "login/Session.h"
#include "schedule/Calendario.h"
#include "schedule/Calendario_Mant.h"
#include "schedule/NuevaSerie.h"
#include "stats/Estadisticas.h"
#include "support/CentralFixture.h"
#include "support/DocumentReading.h"
#include "support/Modal.h"
#include "support/ScopedUi.h"
#include "support/SharedLeague.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using schedule::Botones;

namespace {

// A league with the calendar fixture and an older series, logged in and connected.
struct CalendarGui {
    // Members are built in declaration order, so fixture exists before dm reads its settings, and
    // dm before session uses it.
    CalendarGui() : dm(fixture.settings()), session(dm) {
        fixture.league->exec(CalendarSql);
        // A second series in another year gives the page's year grid a second row, which the sheet
        // test picks to see an empty calendar.
        fixture.league->exec("INSERT INTO Series (Codigo,Descripcion,Categoria,Tipo_Serie) VALUES "
                             "('2022-01','Vieja',1,'01');");
        EXPECT_EQ(session.entrar("7", "Secreta1").entrada, login::Entrada::Aceptado);
        EXPECT_TRUE(session.listarYConectar("T1"));
        // A copy of the session's context; games() and every dialog use its connection.
        league = *session.context();
    }

    // The where text is pasted into the SQL, so callers pass only literal conditions; the default
    // "1" counts every game, 8 in the fixture.
    int games(const QString& where = QStringLiteral("1")) const {
        db::Query q;
        q.setConnection(league.connection);
        q.setSql("SELECT COUNT(*) AS n FROM Calendario WHERE " + where);
        q.open();
        return q.asInt("n");
    }

    CentralFixture fixture;
    TDMtablas dm;
    login::Session session;
    login::LeagueContext league;
};

// Same order as ControlBotones: Guardar, Cancelar, Editar, Nuevo map to Grabar, Cancelar, Editar
// and Agregar.
Botones botones(const TFrCalendario_Mant& d) {
    return {d.Image_Grabar->isEnabled(), d.Image_Cancelar->isEnabled(), d.Image_Editar->isEnabled(),
            d.Image_Agregar->isEnabled()};
}

// findText gives -1 for a missing text, which leaves the combo with no selection.
void choose(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text));
    // Setting the index by code does not emit activated in Qt, so it is emitted here for the
    // dialog to react as if a user picked the entry.
    Q_EMIT combo->activated(combo->currentIndex());
}

// Fills the data panel with a complete game.
void fill(TFrCalendario_Mant& d, const QString& vis, const QString& hom, const QString& hora) {
    // 9 March 2023 falls after the fixture's last game (7 March), so a stored game sorts last in
    // the dialog and on the sheet.
    d.DTP_Fecha->setDate(QDate(2023, 3, 9));
    d.DTP_Hora->setText(hora);
    choose(d.CB_Visitante, vis);
    choose(d.CB_HomeClub, hom);
    d.DBEdit_Estadio->setText("Estadio Este");
}

// "Guardar" or "Crear", and the wait for the store, which runs off the window's thread.
template <class Dialog> void store(Dialog& d, QAbstractButton* button) {
    button->click();
    // Polls for up to 10 seconds until the dialog's background work is done; the check fails if it
    // never finishes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.trabajos.busy(); }, 10000));
}

// The same button states ControlBotones gives for Agregar/Editar and for Grabar/Cancelar.
const Botones Editando{true, true, true, false};
const Botones Navegando{false, false, true, true};

} // namespace

TEST(CalendarSheet, FollowsTheSelection) {
    CalendarGui g;
    ScopedUi scripted;
    league::SeleccionActual seleccion;
    TabEstadisticas page(seleccion);
    TabCalendario sheet(seleccion);
    page.addSheet(&sheet, "CALENDARIO (SERIE)");
    page.resize(1200, 800);
    page.show();
    sheet.abrirLiga(shared(g.league));
    page.abrirLiga(shared(g.league));

    // The model pointer is taken once; the later checks rely on that same model being refilled
    // whenever the selection changes.
    QAbstractItemModel* grid = sheet.DBAdvGrid4->model();
    EXPECT_EQ(seleccion.valor().serie, "2023-01");
    EXPECT_EQ(sheet.DBText4->text(), "Serie Regular 2023");
    EXPECT_EQ(sheet.DBText5->text(), "Juvenil");
    EXPECT_EQ(column(grid, 0),
              (QStringList{"05/03/2023", "05/03/2023", "05/03/2023", "06/03/2023", "06/03/2023"}));
    EXPECT_EQ(column(grid, 1), (QStringList{"10:00", "14:00", "18:00", "11:00", "19:30"}));
    QStringList headings;
    for (int c = 0; c < grid->columnCount(); ++c)
        headings << grid->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings,
              (QStringList{"FECHA", "HORA", "VISITANTE", "HOMECLUB", "ESTADIO", "SUSPENDIDO", "NOTA"}));
    // The check state comes back as an int: 0 is Qt::Unchecked and 2 is Qt::Checked, so only the
    // 19:30 game on 6 March is marked.
    EXPECT_EQ(column(grid, 5, Qt::CheckStateRole),
              (QStringList{"0", "0", "0", "0", "2"})); // the suspended game is checked
    EXPECT_EQ(column(grid, 5), (QStringList{"", "", "", "", ""}));

    // Another category, another year (and its series), and a new league.
    page.CB_CATEGORIAS02->setCurrentIndex(1);
    Q_EMIT page.CB_CATEGORIAS02->activated(1);
    EXPECT_EQ(sheet.DBText5->text(), "Mayor");
    EXPECT_EQ(column(grid, 2), (QStringList{"Osos", "Lobos"}));
    // Row 1 is the older series 2022-01, which has no games in Calendario, so the grid empties.
    clickRow(page.GRID_YEARS, 1);
    EXPECT_EQ(seleccion.valor().serie, "2022-01");
    EXPECT_EQ(sheet.DBText4->text(), "Vieja");
    EXPECT_EQ(grid->rowCount(), 0);
    // Back to row 0 with category Mayor still chosen, the grid shows category 2's two games of
    // 2023-01.
    clickRow(page.GRID_YEARS, 0);
    clickRow(page.Grid_SERIES, 0);
    EXPECT_EQ(grid->rowCount(), 2);
    // With no selection the grid and the series description are cleared.
    seleccion.reset();
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(sheet.DBText4->text(), "");

    // The buttons: the maintenance needs a series; the report goes through the table of reports.
    sheet.Btn_AgregaCalendario->click();
    // value(1) is the second captured message, and it is empty if fewer were shown; no modal was
    // opened because there is no series.
    EXPECT_EQ(scripted.messages().value(1), "Seleccione una Serie, por Favor.!!");
    EXPECT_TRUE(scripted.texts(ui::ScriptedUi::Entry::Modal).isEmpty());
    QStringList reports;
    // Replacing verReporte records the report's name instead of showing it.
    sheet.verReporte = [&](const QString& name) { reports << name; };
    sheet.Btn_ReporteCalendario->click();
    EXPECT_EQ(reports, QStringList{"calendar"});
    EXPECT_TRUE(scripted.errors().isEmpty()) << scripted.errors().join('\n').toStdString();
}

TEST(CalendarDialog, ButtonStatesEditorsAndStoring) {
    CalendarGui g;
    ScopedUi scripted;
    TFrCalendario_Mant d(g.league);
    EXPECT_EQ(d.windowTitle(), "Mantenimiendo de Calendario");
    d.XcodigoCategoria = 1;
    d.XcodigoSerie = "2023-01";
    // Category and series are set before FormShow, which loads the games from them.
    d.FormShow();
    EXPECT_EQ(botones(d), Navegando);
    EXPECT_FALSE(d.Panel_Datos->isEnabled());
    // All 7 games of 2023-01, both categories counted, and the dialog starts on the last by date.
    EXPECT_EQ(d.Label_Registro->text(), "Juego 7 de 7");
    // The last game is of category 2: its teams are not in the lists and show blank.
    EXPECT_EQ(d.DTP_Fecha->date(), QDate(2023, 3, 7));
    // The last game is of category 2 and the lists hold only category 1's three teams, so no entry
    // matches.
    EXPECT_EQ(d.CB_Visitante->currentIndex(), -1);
    EXPECT_EQ(d.CB_Visitante->count(), 3);
    d.Btn_Primero->click();
    EXPECT_EQ(d.DBEdit_Estadio->text(), "Parque Central");
    // "lluvia" matches the note of the suspended 6 March 19:30 game, whose visitor is Leones.
    d.Edit_Buscar->setText("lluvia");
    d.Btn_Buscar->click();
    EXPECT_EQ(d.DBMemo_Nota->toPlainText(), "Lluvia");
    EXPECT_TRUE(d.DBCheckBox_Suspendido->isChecked());
    EXPECT_EQ(d.CB_Visitante->currentText(), "Leones");

    // Nuevo: the defaults (the day and the minute of the dialog's clock); the navigator waits while the game
    // is edited.
    d.ahora = QDateTime(QDate(2024, 6, 3), QTime(19, 45, 59));
    d.Image_Agregar->click();
    EXPECT_EQ(botones(d), Editando);
    EXPECT_TRUE(d.Panel_Datos->isEnabled());
    EXPECT_FALSE(d.Btn_Siguiente->isEnabled());
    EXPECT_EQ(d.DTP_Fecha->date(), QDate(2024, 6, 3));
    EXPECT_EQ(d.DTP_Hora->text(), "19:45");
    EXPECT_EQ(d.CB_Visitante->currentIndex(), -1);
    EXPECT_FALSE(d.DBCheckBox_Suspendido->isChecked());
    EXPECT_EQ(d.DBEdit_Serie->text(), "2023-01");
    EXPECT_EQ(d.Label_Registro->text(), "Juego nuevo");

    // Refused games keep the dialog editing, with the message shown.
    const struct {
        // The cases run in order on the same dialog: the first stores an empty game, and each
        // later one fills the panel again over the previous values.
        std::function<void()> cambio;
        QString mensaje;
    } refused[] = {
        {[] {}, "Indique el equipo visitante."},
        {[&] { fill(d, "Toros", "Toros", "20:45"); },
         "El equipo visitante y el home club no pueden ser el mismo equipo."},
        {[&] { fill(d, "Toros", "Leones", "25:10"); }, "Indique la hora del juego."},
        {[&] {
             fill(d, "Toros", "Leones", "20:45");
             d.DBMemo_Nota->setPlainText(QString(101, 'x'));
         },
         "La nota admite hasta 100 caracteres; tiene 101."},
    };
    // After the last case the panel still holds Toros, Leones and 20:45, which the successful
    // store below keeps once the note is shortened.
    for (const auto& r : refused) {
        // Cleared so errors() holds only this case's message.
        scripted.clear();
        r.cambio();
        store(d, d.Image_Grabar);
        EXPECT_EQ(scripted.errors(), QStringList{r.mensaje});
        EXPECT_EQ(botones(d), Editando);
        EXPECT_TRUE(d.Panel_Datos->isEnabled());
    }
    EXPECT_EQ(g.games(), 8);
    d.DBMemo_Nota->setPlainText("Doble");
    store(d, d.Image_Grabar);
    EXPECT_EQ(botones(d), Navegando);
    EXPECT_FALSE(d.Panel_Datos->isEnabled());
    EXPECT_EQ(g.games("Fecha = '2023-03-09' AND Hora = '20:45' AND Cod_Vis = '05' AND Cod_Hom = '02' AND "
                      "Categoria = 1 AND Nota = 'Doble' AND Estadio = 'Estadio Este'"),
              1);
    // 8 games now, and the new one is last because of its date.
    EXPECT_EQ(d.Label_Registro->text(), "Juego 8 de 8");

    // Editar twice keeps what was typed; Cancelar shows the stored game again.
    d.Image_Editar->click();
    EXPECT_EQ(botones(d), Editando);
    d.DBEdit_Estadio->setText("Otro");
    // A second Editar while editing must not reload the game, so the typed stadium stays.
    d.Image_Editar->click();
    EXPECT_EQ(botones(d), Editando);
    EXPECT_EQ(d.DBEdit_Estadio->text(), "Otro");
    d.Image_Cancelar->click();
    EXPECT_EQ(botones(d), Navegando);
    EXPECT_EQ(d.DBEdit_Estadio->text(), "Estadio Este");

    // A store the server refuses: the error is shown and the game can be stored again.
    g.fixture.league->exec("CREATE TRIGGER cerrado BEFORE UPDATE ON Calendario FOR EACH ROW "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Calendario cerrado';");
    d.Image_Editar->click();
    d.DBCheckBox_Suspendido->setChecked(true);
    scripted.clear();
    store(d, d.Image_Grabar);
    EXPECT_EQ(scripted.errors(), QStringList{"Calendario cerrado"});
    EXPECT_EQ(botones(d), Editando);
    EXPECT_TRUE(d.Panel_Datos->isEnabled());
    g.fixture.league->exec("DROP TRIGGER cerrado;");
    store(d, d.Image_Grabar);
    EXPECT_EQ(botones(d), Navegando);
    // 2: the fixture's suspended game plus the one just stored.
    EXPECT_EQ(g.games("Suspendido = 1"), 2);

    // Closing while a game is edited stores nothing.
    d.Image_Editar->click();
    d.DBEdit_Estadio->setText("Sin guardar");
    // Closing the dialog discards the edit and closes its table.
    d.reject();
    EXPECT_EQ(g.games("Estadio = 'Sin guardar'"), 0);
    EXPECT_FALSE(d.datos.Tcalendario.isOpen());
}

TEST(CalendarDialog, AGameAddedInTheDialogShowsOnTheSheet) {
    CalendarGui g;
    ScopedUi scripted;
    // Modal dialogs really run here, so the whenModal callback can drive them while they are open.
    scripted.runModals = true;
    league::SeleccionActual seleccion;
    TabCalendario sheet(seleccion);
    sheet.abrirLiga(shared(g.league));
    seleccion.cambiarCategoria(1, "Juvenil", "2023", "2023-01", "Serie Regular 2023");
    ASSERT_EQ(sheet.DBAdvGrid4->model()->rowCount(), 5);

    const ModalWait maintenance = whenModal<TFrCalendario_Mant>([](TFrCalendario_Mant* d) {
        d->Image_Agregar->click();
        fill(*d, "Toros", "Leones", "21:05");
        store(*d, d->Image_Grabar);
        // accept ends the modal, so the click on the sheet's button returns.
        d->accept();
    });
    sheet.Btn_AgregaCalendario->click();
    EXPECT_TRUE(scripted.errors().isEmpty()) << scripted.errors().join('\n').toStdString();
    EXPECT_EQ(scripted.texts(ui::ScriptedUi::Entry::Modal), QStringList{"Mantenimiendo de Calendario"});
    QAbstractItemModel* grid = sheet.DBAdvGrid4->model();
    // 6 rows: the five category 1 games plus the new one, shown once the dialog has closed.
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->index(5, 0).data().toString(), "09/03/2023");
    EXPECT_EQ(grid->index(5, 1).data().toString(), "21:05");
    EXPECT_EQ(grid->index(5, 2).data().toString(), "Toros");
    EXPECT_EQ(grid->index(5, 3).data().toString(), "Leones");
}

TEST(NewSeriesDialog, CreatesTheProposedSeriesAndThePageListsIt) {
    CalendarGui g;
    ScopedUi scripted;
    scripted.runModals = true;
    db::Query year;
    year.setConnection(g.league.connection);
    // The year is read from the database server's clock, and the proposed codes are expected to
    // start with it.
    year.setSql("SELECT YEAR(CURDATE()) AS y");
    year.open();
    const QString y = year.text("y");

    league::SeleccionActual seleccion;
    TabEstadisticas page(seleccion);
    page.abrirLiga(shared(g.league));
    const ModalWait creates = whenModal<TFrNuevaSerie>([&](TFrNuevaSerie* d) {
        d->DBLookupComboBox1->hidePopup();
        EXPECT_EQ(d->windowTitle(), "Nueva Serie");
        // Storing with neither category nor series type chosen is refused with a message.
        store(*d, d->Btn_CreaSerie);
        EXPECT_EQ(scripted.messages(), QStringList{"Debe indicar el Tipo de Serie y la Categoria"});
        choose(d->DBLookupComboBox1, "Mayor");
        // Choosing the category proposes the first code of the year, numbered -01, and a
        // description built from it.
        EXPECT_EQ(d->DBEdit1->text(), y + "-01");
        EXPECT_EQ(d->DBEdit3->text(), "Serie: " + y + "-01");
        choose(d->DBLookupComboBox2, "Play Off");
        d->DBEdit4->setText("Don Pedro");
        // Another user takes the code meanwhile: the next one is proposed and created.
        g.fixture.league->exec(
            QStringLiteral("INSERT INTO Series (Codigo,Categoria) VALUES ('%1-01',1);").arg(y));
        scripted.clear();
        store(*d, d->Btn_CreaSerie);
        EXPECT_EQ(scripted.messages(),
                  QStringList{QStringLiteral("La serie %1-01 ya existe: otro usuario la acaba "
                                             "de crear. Se propone ahora la serie %1-02.")
                                  .arg(y)});
        EXPECT_EQ(d->DBEdit3->text(), "Serie: " + y + "-02");
        scripted.clear();
        store(*d, d->Btn_CreaSerie);
    });
    // mostrar reports whether a series was created; the cancelled run below gives false.
    ASSERT_TRUE(TFrNuevaSerie::mostrar(g.league));
    EXPECT_EQ(scripted.messages(), QStringList{"Serie Creada .!!"});
    // Still 8: creating a series adds no games.
    EXPECT_EQ(g.games(), 8);
    db::Query stored;
    stored.setConnection(g.league.connection);
    stored.setSql("SELECT Descripcion, Categoria, Tipo_Serie, Dedicada FROM Series WHERE Codigo = :c");
    stored.reopen({{"c", y + "-02"}});
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(stored.text("Descripcion") + "|" + stored.text("Categoria") + "|" + stored.text("Tipo_Serie") +
                  "|" + stored.text("Dedicada"),
              "Serie: " + y + "-02|2|02|Don Pedro");

    // After the reload the new series is listed first and becomes the current selection.
    page.seriesCambiadas();
    EXPECT_EQ(page.Grid_SERIES->model()->index(0, 0).data().toString(), y + "-02");
    EXPECT_EQ(seleccion.valor().serie, y + "-02");

    // Cancelar stores nothing.
    const ModalWait cancels = whenModal<TFrNuevaSerie>([&](TFrNuevaSerie* d) {
        d->DBLookupComboBox1->hidePopup();
        choose(d->DBLookupComboBox1, "Juvenil");
        choose(d->DBLookupComboBox2, "Play Off");
        // The cancel button, which closes the dialog without storing.
        d->AdvSmoothButton3->click();
    });
    EXPECT_FALSE(TFrNuevaSerie::mostrar(g.league));
    stored.reopen({{"c", y + "-03"}});
    // No y-03 was created by the cancelled dialog.
    EXPECT_TRUE(stored.isEmpty());
}
