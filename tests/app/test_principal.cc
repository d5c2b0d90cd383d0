#include "../publishing/FtpFixture.h"
#include "app/Programa.h"
#include "app/Traducciones.h"
#include "competition/Resultados.h"
#include "league/DecideRepRoster.h"
#include "league/Estructura.h"
#include "league/Jugadores.h"
#include "login/DataModulo.h"
#include "login/JobLeague.h"
#include "login/Ligas_CONECTAR.h"
#include "login/PassWordEntrada.h"
#include "login/Session.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/TextDump.h"
#include "reports/ReportTable.h"
#include "schedule/Calendario.h"
#include "stats/Estadisticas.h"
#include "support/CentralFixture.h"
#include "support/CountingWebServer.h"
#include "support/Modal.h"
#include "support/ScopedUi.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
void pickLeague(TFrLigas_CONECTAR* dialog, const QString& name) {
    auto* model = dialog->Grid_LIGAS->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == name)
            dialog->Grid_LIGAS->setCurrentIndex(model->index(r, 0));
    dialog->Btn_Conectar->click();
}

void spinFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the event loop until the league's logo has come and what it brought has run; false after 10 s.
bool awaitLogo(TFrmPrincipal& w) {
    const bool came = QTest::qWaitFor([&] { return !w.esperandoLogo(); }, 10000);
    QApplication::processEvents();
    return came;
}

// Runs the event loop until the window's jobs, and their threads, are done, and the logo has come; false
// after 10 s.
bool finishJobs(TFrmPrincipal& w) {
    QElapsedTimer clock;
    clock.start();
    while ((w.trabajos.busy() || w.trabajos.threads() > 0) && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return !w.trabajos.busy() && w.trabajos.threads() == 0 && awaitLogo(w);
}

// The start sequence with user 7, who picks the league of this name.
void startOn(TFrmPrincipal& w, const QString& league) {
    const ModalWait login = whenModal<TFrPassWordEntrada>([](TFrPassWordEntrada* d) {
        d->EditUserID->setText("7");
        d->EditClave->setText("Secreta1");
        d->BTn_Entrar->click();
    });
    const ModalWait leagues =
        whenModal<TFrLigas_CONECTAR>([league](TFrLigas_CONECTAR* d) { pickLeague(d, league); });
    w.FormShow();
    EXPECT_TRUE(awaitLogo(w));
}

QRgb iconCentre(QToolButton* button) {
    const QImage image = button->icon().pixmap(16, 16).toImage();
    return image.pixel(8, 8);
}

// Two leagues of one category each: Beta Liga (T1) with Tigres and Leones, Alfa Liga (T2) with Halcones
// and Pumas; in both, team "01" has one player.
void fillTwoLeagues(CentralFixture& fixture) {
    const char* const league = R"(
INSERT INTO CATEGORIAS VALUES (1,'%1',15,18,'01');
INSERT INTO Divisiones VALUES (1,'Norte',1,'01');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('%2','Serie %2',1);
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','%3',1,1),('02','01','%4',1,1);
INSERT INTO Resultados (NumJuego,Fecha,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES
 (%5,'%2-03 18:00','%2','01','02',1,3,'02','01','N','S');
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status) VALUES ('%5%5','Jugador','%3','01','01','A');
)";
    fixture.league->exec(QString(league).arg("Juvenil", "2022-01", "Tigres", "Leones", "1"));
    fixture.league2->exec(QString(league).arg("Mayor", "2023-01", "Halcones", "Pumas", "5"));
}
} // namespace

TEST(Principal, StartSequenceAndLeagueChange) {
    CentralFixture fixture(true);
    fillTwoLeagues(fixture);
    ScopedUi scripted;
    Programa program(fixture.settings());
    TFrmPrincipal& w = program.principal;
    auto* estructura = w.pagina<TabEstructura>();
    auto* jugadores = w.pagina<TabJugadores>();
    auto* estadisticas = w.pagina<TabEstadisticas>();
    auto* resultados = w.pagina<TabResultados>();
    ASSERT_TRUE(estructura && jugadores && estadisticas && resultados);
    EXPECT_EQ(w.windowTitle(), "KELMARO");
    EXPECT_EQ(w.Panel_Superior->text(), "NOMBRE DE LA LIGA");
    EXPECT_EQ(w.TabPage_Principal->tabPosition(), QTabWidget::West);

    int opened = 0;
    QObject::connect(&w, &TFrmPrincipal::leagueOpened, [&] { ++opened; });
    // Behind the login dialog nothing of a league shows: no header, no pages, no status bar.
    const auto leagueShown = [&w] {
        return w.Panel_Superior->isVisibleTo(&w) || w.TabPage_Principal->isVisibleTo(&w) ||
               w.statusBar()->isVisibleTo(&w);
    };
    bool shownAtLogin = true, shownAtLeagues = true;
    const ModalWait login = whenModal<TFrPassWordEntrada>([&](TFrPassWordEntrada* d) {
        shownAtLogin = leagueShown();
        d->EditUserID->setText("7");
        d->EditClave->setText("Secreta1");
        d->BTn_Entrar->click();
    });
    const ModalWait beta = whenModal<TFrLigas_CONECTAR>([&](TFrLigas_CONECTAR* d) {
        shownAtLeagues = leagueShown();
        pickLeague(d, "Beta Liga");
    });
    jugadores->datos.hoy = QDate(2024, 5, 19);
    w.FormShow();
    EXPECT_FALSE(shownAtLogin);
    EXPECT_FALSE(shownAtLeagues);
    EXPECT_TRUE(w.Panel_Superior->isVisibleTo(&w) && w.TabPage_Principal->isVisibleTo(&w) &&
                w.statusBar()->isVisibleTo(&w));

    EXPECT_EQ(w.Panel_Superior->text(), "Beta Liga");
    EXPECT_EQ(w.LB_NombreUsuario->text(), "Usuario: Ana Perez");
    EXPECT_EQ(w.league().imagenesWEB, "/imagenes/beta/");
    ASSERT_TRUE(awaitLogo(w));
    EXPECT_EQ(QColor(iconCentre(w.Btn_CambiaLiga)), QColor(Qt::red)); // the league's own logo
    EXPECT_TRUE(program.dataModule.Timer_Conexion.isActive());
    EXPECT_EQ(w.TabPage_Principal->currentWidget(), w.pestana("Estructura"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(scripted.log.isEmpty());
    // The status bar as the program has it, and the statistics page loaded for the league.
    QStringList status;
    for (QLabel* l : w.statusBar()->findChildren<QLabel*>())
        status << l->text();
    EXPECT_EQ(status, (QStringList{"Online", "Usuario:CONECTADO"}));
    EXPECT_EQ(items(estadisticas->CB_CATEGORIAS02), QStringList{"01 Juvenil"});
    EXPECT_EQ(column(estadisticas->Grid_SERIES->model(), 0), QStringList{"2022-01"});
    ASSERT_TRUE(finishJobs(w)); // the results sheet's grids come from a job
    EXPECT_EQ(column(resultados->Grid_RESULTADOS->model(), 0), QStringList{"1"});
    // "Estructura" and "Jugadores" loaded for the league; a player double-clicked opens on "Jugadores".
    EXPECT_EQ(items(estructura->CB_CATEGORIAS), QStringList{"01 Juvenil"});
    EXPECT_EQ(jugadores->datos.buscar("").size(), 1);
    EXPECT_EQ(jugadores->DateTimePicker1->date(), QDate(2024, 4, 19));
    EXPECT_EQ(jugadores->DateTimePicker2->date(), QDate(2024, 5, 19));
    Q_EMIT estructura->CB_CATEGORIAS->activated(0);
    estructura->Grid_Equipos->setCurrentIndex(estructura->Grid_Equipos->model()->index(1, 0)); // Tigres
    ASSERT_EQ(column(estructura->DBAdvGrid3->model(), 1), QStringList{"Tigres, Jugador"});
    estructura->DBAdvGrid3DblClick(0);
    EXPECT_EQ(w.TabPage_Principal->currentWidget(), w.pestana("Jugadores"));
    EXPECT_EQ(jugadores->Label_NombreJugador->text(), "Jugador, Tigres");

    // Change to a league without a logo: the silhouette, the new name, the same user.
    w.TabPage_Principal->setCurrentWidget(w.pestana("Jugadores"));
    QString highlighted;
    const ModalWait alfa = whenModal<TFrLigas_CONECTAR>([&](TFrLigas_CONECTAR* d) {
        highlighted = d->Grid_LIGAS->currentIndex().data().toString();
        pickLeague(d, "Alfa Liga");
    });
    w.Btn_CambiaLiga->click();
    EXPECT_EQ(highlighted, "Beta Liga"); // the league in use, not the first of the list
    EXPECT_EQ(w.Panel_Superior->text(), "Alfa Liga");
    EXPECT_EQ(w.LB_NombreUsuario->text(), "Usuario: Ana Perez");
    EXPECT_EQ(program.dataModule.QryDatosLiga.text("Codigo"), "T2");
    const QImage silhouette(testsupport::services().webRoot + "/imagenes/FotoSilueta.png");
    ASSERT_FALSE(silhouette.isNull());
    ASSERT_TRUE(awaitLogo(w));
    const QIcon icon = w.Btn_CambiaLiga->icon();
    ASSERT_FALSE(icon.availableSizes().isEmpty());
    EXPECT_EQ(icon.availableSizes().first(), silhouette.size());
    EXPECT_EQ(icon.pixmap(silhouette.size()).toImage().convertToFormat(QImage::Format_RGB32),
              silhouette.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(w.TabPage_Principal->currentWidget(), w.pestana("Estructura"));
    EXPECT_EQ(opened, 2);
    // Every page follows the new league: its categories, series and results, and a report run now
    // prints the new league's rows under its name.
    EXPECT_EQ(items(estadisticas->CB_CATEGORIAS02), QStringList{"01 Mayor"});
    EXPECT_EQ(column(estadisticas->GRID_YEARS->model(), 0), QStringList{"2023"});
    EXPECT_EQ(column(estadisticas->Grid_SERIES->model(), 0), QStringList{"2023-01"});
    ASSERT_TRUE(finishJobs(w));
    EXPECT_EQ(column(resultados->Grid_RESULTADOS->model(), 0), QStringList{"5"});
    EXPECT_EQ(items(estructura->CB_CATEGORIAS), QStringList{"01 Mayor"});
    EXPECT_EQ(column(estructura->Grid_Equipos->model(), 0), (QStringList{"Halcones", "Pumas"}));
    EXPECT_EQ(jugadores->Label_NombreJugador->text(), "");
    ASSERT_EQ(jugadores->datos.buscar("").size(), 1);
    EXPECT_EQ(jugadores->datos.QryJugadoresTODOS.text("Nombre"), "Jugador Halcones");
    EXPECT_EQ(w.seleccion.valor().serie, "2023-01");
    const QString standing =
        report::documentText(reports::runReport("standing-points", w.league(), w.seleccion.valor()));
    EXPECT_TRUE(standing.startsWith("Alfa Liga\n")) << standing.toStdString();
    EXPECT_TRUE(standing.contains("Pumas")) << standing.toStdString();
    EXPECT_FALSE(standing.contains("Leones"));
    resultados->Btn_Standing->click();
    EXPECT_FALSE(resultados->isEnabled()); // while its report runs
    ASSERT_TRUE(finishJobs(w));
    EXPECT_TRUE(resultados->isEnabled());
    EXPECT_EQ(scripted.texts(ui::ScriptedUi::Entry::Modal), QStringList{"Reporte de Standing (PUNTOS)"});

    // A report held up by another user's lock when the user changes league: it is cancelled first and
    // never shows. Closing the dialog with its close box keeps the previous league, connected again.
    db::Connection other("Otro");
    other.setSettings(login::conexionDeTrabajo(w.league()));
    db::Query lock;
    lock.setConnection(&other);
    lock.setSql("LOCK TABLES Resultados WRITE");
    lock.exec();
    resultados->Btn_Standing->click();
    spinFor(300);
    ASSERT_TRUE(w.trabajos.busy());
    const ModalWait closeBox = whenModal<TFrLigas_CONECTAR>([](TFrLigas_CONECTAR* d) { d->close(); });
    w.Btn_CambiaLiga->click();
    EXPECT_FALSE(w.trabajos.busy());
    lock.setSql("UNLOCK TABLES");
    lock.exec();
    ASSERT_TRUE(finishJobs(w));
    spinFor(200);
    EXPECT_EQ(scripted.texts(ui::ScriptedUi::Entry::Modal), QStringList{"Reporte de Standing (PUNTOS)"});
    EXPECT_EQ(w.Panel_Superior->text(), "Alfa Liga");
    EXPECT_TRUE(program.dataModule.LIGA_CONNETION.ping());
    EXPECT_FALSE(scripted.ending);

    EXPECT_EQ(program.dataModule.QryDatosLiga.text("Codigo"), "T2");
    EXPECT_EQ(w.league().innings, 9);

    // The pages as the window lays them out: three tabs, the statistics page holding two sheets after
    // its own. A page read again when its tab comes to the front: a category added meanwhile shows.
    QStringList tabs;
    for (int i = 0; i < w.TabPage_Principal->count(); ++i)
        tabs << w.TabPage_Principal->widget(i)->objectName() + ":" + w.TabPage_Principal->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Tab_Estructura:Estructura", "Tab_Jugadores:Jugadores",
                                 "Tab_Estadisticas:Estadisticas"}));
    const QTabWidget* sheets = estadisticas->hojas();
    ASSERT_EQ(sheets->count(), 4);
    EXPECT_EQ(sheets->widget(2), resultados);
    EXPECT_EQ(sheets->tabText(2), "RESULTADOS y BOXSCORES");
    EXPECT_EQ(sheets->widget(3), w.pagina<TabCalendario>());
    EXPECT_EQ(sheets->tabText(3), "CALENDARIO (SERIE)");
    fixture.league2->exec("INSERT INTO CATEGORIAS VALUES (2,'Infantil',10,12,'01');");
    EXPECT_EQ(items(estadisticas->CB_CATEGORIAS02), QStringList{"01 Mayor"});
    w.TabPage_Principal->setCurrentWidget(w.pestana("Estadisticas"));
    EXPECT_EQ(items(estadisticas->CB_CATEGORIAS02), (QStringList{"01 Mayor", "02 Infantil"}));

    w.close();
    EXPECT_FALSE(program.dataModule.LIGA_CONNETION.isConnected());
}

// "Subir Logo de La LIGA al Servidor" sends the logo by FTP as a job of the page; the main window shows
// the new logo as soon as it is on the web server. The league gets a code of its own here, so that no
// other test sees its logo change.
TEST(Principal, TheLeagueLogoShowsAtOnceAfterItsUpload) {
    CentralFixture fixture(true);
    fillTwoLeagues(fixture);
    fixture.central->exec("UPDATE LIGAS_Kelmaro SET Codigo = 'U2' WHERE Codigo = 'T2';"
                          "UPDATE UserLeagueAccess SET CodigoLiga = 'U2' WHERE CodigoLiga = 'T2';");
    const QString served = testsupport::services().ftpHome + "/httpdocs/imagenes/LOGOS_LIGAS/U2.png";
    QFile::remove(served);
    const auto removeServed = qScopeGuard([&] { QFile::remove(served); });
    config::Settings settings = fixture.settings();
    const config::Settings ftp = publishingSettings();
    settings.ftpServer = ftp.ftpServer;
    settings.ftpUser = ftp.ftpUser;
    settings.ftpPassword = ftp.ftpPassword;

    ScopedUi scripted;
    Programa program(settings);
    TFrmPrincipal& w = program.principal;
    startOn(w, "Alfa Liga");
    EXPECT_EQ(QColor(iconCentre(w.Btn_CambiaLiga)), QColor(Qt::green)); // no logo yet: the silhouette

    QImage blue(32, 32, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const LocalFiles local;
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && blue.save(&buffer, "PNG"));
    scripted.fileNames << local.write("liga.png", png);
    w.pagina<TabEstructura>()->Btn_SubeLogoLiga->click();
    ASSERT_TRUE(finishJobs(w));
    EXPECT_EQ(scripted.messages(), (QStringList{"Antencion: Este archivo debe ser tipo: .PNG",
                                                "Logo de LA LIGA (U2.png) subido con Exito.!!!"}));
    EXPECT_TRUE(scripted.errors().isEmpty()) << scripted.errors().join('|').toStdString();
    EXPECT_EQ(readFile(served), png);
    EXPECT_EQ(QColor(iconCentre(w.Btn_CambiaLiga)), QColor(Qt::blue));
    w.close();
}

// The league's logo comes without holding the window. With the web server holding the logo's answer
// back, "Cambiar de Liga" returns at once and the window's loop keeps turning; the logo shows when the
// answer comes. A league changed again meanwhile keeps its own picture when the earlier answer comes.
TEST(Principal, TheLeagueLogoComesWithoutHoldingTheWindow) {
    CentralFixture fixture(true);
    fillTwoLeagues(fixture);
    testsupport::CountingWebServer web(testsupport::services().webRoot);
    config::Settings settings = fixture.settings();
    settings.webBaseUrl = web.url();
    const QString betaLogo = "/imagenes/LOGOS_LIGAS/T1.png";
    const int heldMs = 1500; // within the image time-out: the answer does come
    web.holdBack(betaLogo, std::chrono::milliseconds(heldMs));

    ScopedUi scripted;
    Programa program(settings);
    TFrmPrincipal& w = program.principal;
    startOn(w, "Alfa Liga");
    EXPECT_EQ(QColor(iconCentre(w.Btn_CambiaLiga)), QColor(Qt::green)); // no logo: the silhouette

    // The longest the window's loop went without a turn.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    const auto changeTo = [&](const QString& league) {
        const ModalWait pick =
            whenModal<TFrLigas_CONECTAR>([league](TFrLigas_CONECTAR* d) { pickLeague(d, league); });
        w.Btn_CambiaLiga->click();
    };

    QElapsedTimer clock;
    clock.start();
    changeTo("Beta Liga");
    EXPECT_LT(clock.elapsed(), heldMs);
    EXPECT_EQ(w.Panel_Superior->text(), "Beta Liga");
    EXPECT_TRUE(w.esperandoLogo());
    sinceTick.start();
    ticks.start(20);
    ASSERT_TRUE(awaitLogo(w));
    ticks.stop();
    EXPECT_GE(clock.elapsed(), heldMs);
    EXPECT_LT(longestGap, 500);
    EXPECT_EQ(QColor(iconCentre(w.Btn_CambiaLiga)), QColor(Qt::red));

    // Back to Alfa while Beta's logo is held again: the silhouette stays once Beta's answer is due.
    changeTo("Alfa Liga");
    ASSERT_TRUE(awaitLogo(w));
    changeTo("Beta Liga");
    ASSERT_TRUE(w.esperandoLogo());
    changeTo("Alfa Liga");
    ASSERT_TRUE(awaitLogo(w));
    spinFor(heldMs + 300);
    EXPECT_EQ(w.Panel_Superior->text(), "Alfa Liga");
    EXPECT_EQ(QColor(iconCentre(w.Btn_CambiaLiga)), QColor(Qt::green));
    EXPECT_TRUE(scripted.log.isEmpty());
    w.close();
}

TEST(Principal, NoLogoNorSilhouetteEndsTheStart) {
    CentralFixture fixture;
    ScopedUi scripted;
    config::Settings s = fixture.settings();
    s.webBaseUrl = "http://" + closedServer();
    Programa program(s);
    startOn(program.principal, "Beta Liga");
    EXPECT_EQ(scripted.messages(), QStringList{"Servidor No disponible para conexion.!!!"});
    EXPECT_TRUE(scripted.ending);
}

namespace {
// The login dialog on the central test database, shown.
struct LoginDialogShown {
    CentralFixture fixture;
    ScopedUi scripted;
    TDMtablas dm{fixture.settings()};
    login::Session session{dm};
    TFrPassWordEntrada dialog{session};
    LoginDialogShown() { dialog.show(); }
};
} // namespace

TEST(Principal, LoginDialogFocusRulesAndEnter) {
    LoginDialogShown shown;
    TFrPassWordEntrada& dialog = shown.dialog;
    ScopedUi& scripted = shown.scripted;
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.EditClave->maxLength(), 30);
    EXPECT_EQ(dialog.EditClave->echoMode(), QLineEdit::Password);

    QTest::keyClicks(dialog.EditUserID, "7");
    dialog.EditClave->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dialog.EditClave, "Secret");
    // The window getting the focus back (after a message, say) empties nothing.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(dialog.EditClave, &back);
    EXPECT_EQ(dialog.EditClave->text(), "Secret");
    dialog.EditUserID->setFocus(Qt::MouseFocusReason); // leaving and coming back empties the user box
    EXPECT_EQ(dialog.EditUserID->text(), "");
    QTest::keyClicks(dialog.EditUserID, "7");
    dialog.EditClave->setFocus(Qt::TabFocusReason); // a password cannot be corrected in place
    EXPECT_EQ(dialog.EditClave->text(), "");

    QTest::keyClicks(dialog.EditClave, "mala");
    QTest::keyClick(dialog.EditClave, Qt::Key_Return);
    EXPECT_EQ(scripted.messages(), QStringList{"Uusario o Clave incorrectos.!!"});
    EXPECT_EQ(dialog.EditUserID->text(), "");
    EXPECT_EQ(dialog.XpermiteAcceso, "No");

    QTest::keyClicks(dialog.EditUserID, "7");
    dialog.EditClave->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dialog.EditClave, "Secreta1");
    QTest::keyClick(dialog.EditClave, Qt::Key_Enter);
    EXPECT_EQ(dialog.XpermiteAcceso, "Si");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A blocked user: the greeting, then the dialog ends the program.
TEST(Principal, LoginDialogEndsTheProgramForABlockedUser) {
    LoginDialogShown shown;
    TFrPassWordEntrada& dialog = shown.dialog;
    ScopedUi& scripted = shown.scripted;
    dialog.EditUserID->setText("8");
    dialog.EditClave->setText("bloq");
    dialog.BTn_Entrar->click();
    ASSERT_EQ(scripted.messages().size(), 1);
    EXPECT_TRUE(scripted.messages().first().startsWith("HOLA.!!! Bruno Diaz , Disculpanos..."));
    EXPECT_TRUE(scripted.ending);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(shown.dm.ACCESS_CONNETION.isConnected());
}

TEST(Principal, QtDialogsSpeakSpanish) {
    ASSERT_TRUE(instalarTraduccionesQt());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), "&Guardar");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
}

// A league whose server is down: the connection message, then the server's error once; the dialog stays
// open and another league connects.
TEST(Principal, DownLeagueServerGivesOneMessageAndOneError) {
    CentralFixture fixture;
    ScopedUi scripted;
    Programa program(fixture.settings());
    // The program wires the games report to the league dialog: its button opens the date dialog.
    ASSERT_TRUE(program.ligas.Btn_ReporteJuegos->isEnabled());
    bool fechas = false;
    {
        const ModalWait wait = whenModal<TFrPideFechas>([&](TFrPideFechas* d) {
            fechas = true;
            d->Button1->click();
        });
        program.ligas.Btn_ReporteJuegos->click();
    }
    EXPECT_TRUE(fechas);
    const ModalWait login3 = whenModal<TFrPassWordEntrada>([](TFrPassWordEntrada* d) {
        d->EditUserID->setText("7");
        d->EditClave->setText("Secreta1");
        d->BTn_Entrar->click();
    });
    const ModalWait gammaThenBeta = whenModal<TFrLigas_CONECTAR>([](TFrLigas_CONECTAR* d) {
        pickLeague(d, "Gamma Liga");
        pickLeague(d, "Beta Liga");
    });
    program.principal.FormShow();
    EXPECT_EQ(scripted.messages(),
              QStringList{"Error al Conectar con la Base de Datos, revise Internet.!!!"});
    EXPECT_EQ(scripted.errors().size(), 1);
    EXPECT_EQ(program.principal.Panel_Superior->text(), "Beta Liga");
}

namespace {
// Presses a button that previews a report: the previewed pages as text ("" when nothing was previewed).
QString previewedBy(QPushButton* button) {
    QString text;
    const ModalWait shown = whenModal<report::PreviewDialog>([&text](report::PreviewDialog* preview) {
        text = report::documentText(preview->document());
        preview->reject();
    });
    button->click();
    // The report runs as a job of its page: its preview comes when the job is done.
    QElapsedTimer clock;
    clock.start();
    while (!shown.acted() && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return text;
}
} // namespace

// The roster's dialog is not modal: the league can change while it is open. The dialog of the old league
// closes with it, and no roster ever prints one league's header over another league's players.
TEST(Principal, RosterDialogDoesNotOutliveItsLeague) {
    CentralFixture fixture(true);
    fillTwoLeagues(fixture);
    ScopedUi scripted;
    scripted.runModals = true;
    Programa program(fixture.settings());
    TFrmPrincipal& w = program.principal;
    startOn(w, "Beta Liga");
    ASSERT_EQ(w.Panel_Superior->text(), "Beta Liga");

    // The roster of one team, picked by its name on the grid of teams.
    TabEstructura* estructura = w.pagina<TabEstructura>();
    const auto openRoster = [estructura](const QString& team) {
        Q_EMIT estructura->CB_CATEGORIAS->activated(0);
        QAbstractItemModel* teams = estructura->Grid_Equipos->model();
        for (int r = 0; r < teams->rowCount(); ++r)
            for (int c = 0; c < teams->columnCount(); ++c)
                if (teams->index(r, c).data().toString() == team)
                    estructura->Grid_Equipos->setCurrentIndex(teams->index(r, 0));
        estructura->AdvGlowButton1->click();
        return estructura->FrDecideRepRoster;
    };
    TFrDecideRepRoster* roster = openRoster("Tigres");
    ASSERT_TRUE(roster->isVisible());

    const ModalWait alfa =
        whenModal<TFrLigas_CONECTAR>([](TFrLigas_CONECTAR* d) { pickLeague(d, "Alfa Liga"); });
    w.Btn_CambiaLiga->click();
    ASSERT_EQ(w.Panel_Superior->text(), "Alfa Liga");
    if (roster->isVisible()) {
        const QString printed = previewedBy(roster->Button1);
        EXPECT_FALSE(printed.contains("Beta Liga") && printed.contains("Halcones"))
            << "the old league's header over the new league's players:\n"
            << printed.toStdString();
    }
    EXPECT_FALSE(roster->isVisible()) << "the old league's dialog stays open after the change";

    // Opened again on the new league, it prints the new league under its own name.
    roster = openRoster("Halcones");
    ASSERT_TRUE(roster->isVisible());
    const QString printed = previewedBy(roster->Button1);
    EXPECT_TRUE(printed.contains("Alfa Liga")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Halcones")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Beta Liga"));
    EXPECT_FALSE(printed.contains("Tigres"));
}
