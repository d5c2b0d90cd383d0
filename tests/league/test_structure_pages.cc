// The "Estructura" and "Jugadores" pages, offscreen, on a small league whose pictures the private web
// server serves and whose logo uploads go to the private FTP server.
#include "../publishing/FtpFixture.h"
#include "league/BuscaJugador.h"
#include "league/DecideRepRoster.h"
#include "league/Estructura.h"
#include "league/ImagenWeb.h"
#include "league/Jugadores.h"
#include "platform/ui/JobFeedback.h"
#include "support/CountingWebServer.h"
#include "support/JobCancel.h"
#include "support/LeagueFixture.h"
#include "support/ScopedUi.h"
#include "support/SharedLeague.h"
#include "support/WebFolder.h"
#include "support/Widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::CountingWebServer;

namespace {

// Category 1 Juvenil: 01 Tigres (logo on the server) and 02 Leones; category 3 Mayor: 03 Osos.
struct PagesLeague : LeagueFixture {
    explicit PagesLeague(const config::Settings& s) : LeagueFixture("paginas", s) {
        exec(R"(
INSERT INTO Ligas_Liga VALUES ('01','ABC');
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',13,15,'01'),(3,'Mayor',19,40,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,NombreCorto,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres','TIG',1,1),('02','01','Leones','LEO',1,1),('03','01','Osos','OSO',3,2);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Fecha_Nac,Cod_Equipo,CodigoLiga,Status,Posicion,Batea,Tira,Num_Unif) VALUES
 ('101','Ana','Uno','2010-05-20','01','01','A','SS','D','I','7'),
 ('102','Beto','Dos',NULL,'01','01','A','C','A','D',NULL),
 ('201','Fede','Cinco','2011-07-07','02','01','A','1B','D','D','1'),
 ('301','Gil','Siete','1990-01-01','03','01','A','P','I','I','30');
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2024-05-10 18:00','2024-01',1,'1',1,4,3,1,1,4,0,0,1,2,0,0,1,0,0,0),
 ('101','2024-05-19 22:00','2024-01',1,'1',1,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0);
)");
    }
};

struct Pages : testing::Test {
    Pages() : folder("paginas") {
        folder.write("01.jpg", encodedImage(QSize(37, 23), "JPEG"));
        folder.write("101.jpg", encodedImage(QSize(20, 30), "JPEG"));
        config::Settings s = publishingSettings();
        s.imageTimeoutMs = 3000;
        fixture = std::make_unique<PagesLeague>(s);
        league = fixture->context();
        league.imagenesWEB = folder.imagenesWEB();
    }
    ScopedUi ui;
    RemoteFolder folder;
    std::unique_ptr<PagesLeague> fixture;
    login::LeagueContext league;
};

// Pictures come in the background: waits, within a bound, for the box to show one of size.
bool shows(const ImagenWeb* box, QSize size) {
    return QTest::qWaitFor([&] { return box->image().size() == size; }, 10000);
}

// Once the server has written a late answer back, the page has it within moments over loopback: the box
// must show a picture of size all that while.
bool keepsShowing(const ImagenWeb* box, QSize size) {
    return !QTest::qWaitFor([&] { return box->image().size() != size; }, 500);
}

void doubleClickRow(QTableView* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The user picks an entry of the list.
void pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

void type(QComboBox* box, const QString& text) {
    box->clearEditText();
    QTest::keyClicks(box->lineEdit(), text);
}

} // namespace

TEST_F(Pages, EstructuraCategoryTeamsPlayersAgesAndDoubleClick) {
    TabEstructura page;
    page.datos.hoy = QDate(2024, 5, 19);
    QStringList opened;
    page.verJugador = [&](const QString& codigo) { opened << codigo; };
    page.resize(1100, 700);
    page.show();
    page.abrirLiga(shared(league));

    // The box shows the first category and the grid its teams, the first one's players with them.
    EXPECT_EQ(items(page.CB_CATEGORIAS), (QStringList{"01 Juvenil", "03 Mayor"}));
    EXPECT_EQ(page.CB_CATEGORIAS->currentText(), "01 Juvenil");
    EXPECT_EQ(column(page.Grid_Equipos->model(), 0), (QStringList{"Leones", "Tigres"}));
    EXPECT_EQ(column(page.DBAdvGrid3->model(), 1), QStringList{"Cinco, Fede"});
    EXPECT_TRUE(ui.log.isEmpty());

    type(page.CB_CATEGORIAS, "3");
    EXPECT_EQ(column(page.Grid_Equipos->model(), 0), QStringList{"Osos"});
    EXPECT_EQ(column(page.DBAdvGrid3->model(), 1), QStringList{"Siete, Gil"});
    EXPECT_TRUE(ui.log.isEmpty());
    page.Tab_EstructuraShow(); // back on the page: the box still names the teams shown
    EXPECT_EQ(page.CB_CATEGORIAS->currentText(), "3");
    EXPECT_EQ(column(page.Grid_Equipos->model(), 0), QStringList{"Osos"});

    pick(page.CB_CATEGORIAS, 0);
    EXPECT_EQ(column(page.Grid_Equipos->model(), 0), (QStringList{"Leones", "Tigres"}));
    EXPECT_EQ(column(page.Grid_Equipos->model(), 1), (QStringList{"LEO", "TIG"}));
    EXPECT_EQ(column(page.DBAdvGrid3->model(), 1), QStringList{"Cinco, Fede"});

    clickRow(page.Grid_Equipos, 1);
    EXPECT_EQ(page.datos.equipoActual(), "01");
    EXPECT_EQ(column(page.DBAdvGrid3->model(), 1), (QStringList{"Dos, Beto", "Uno, Ana"}));
    EXPECT_EQ(column(page.DBAdvGrid3->model(), 3), (QStringList{"", "13"}));
    EXPECT_EQ(column(page.DBAdvGrid3->model(), 2), (QStringList{"", "20/05/2010"}));
    EXPECT_EQ(page.DBAdvGrid3->model()->headerData(3, Qt::Horizontal).toString(), "Edad");
    EXPECT_TRUE(shows(page.LogoEquipo02, QSize(37, 23)));

    clickRow(page.DBAdvGrid3, 1);
    doubleClickRow(page.DBAdvGrid3, 1);
    EXPECT_EQ(opened, QStringList{"101"});

    // Text that is not a category: a message and no teams; an empty box: no teams, no message.
    type(page.CB_CATEGORIAS, "x");
    EXPECT_EQ(ui.messages(),
              QStringList{"\"x\" no es una categoria: escriba o elija su numero (por ejemplo 01)."});
    EXPECT_EQ(page.Grid_Equipos->model()->rowCount(), 0);
    EXPECT_EQ(page.DBAdvGrid3->model()->rowCount(), 0);
    EXPECT_TRUE(page.LogoEquipo02->image().isNull());
    ui.clear();
    QTest::keyClick(page.CB_CATEGORIAS->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(page.CB_CATEGORIAS->currentText(), "");
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_EQ(page.Grid_Equipos->model()->rowCount(), 0);
}

TEST_F(Pages, EstructuraTeamLogoUploadTakesTheSelectedTeam) {
    TabEstructura page;
    page.resize(1100, 700);
    page.show();
    page.abrirLiga(shared(league));
    LocalFiles local;
    // No team shown (a category without teams): said before any dialog.
    type(page.CB_CATEGORIAS, "99");
    page.BTN_SubeLogoEquipo->click();
    EXPECT_EQ(ui.messages(), QStringList{"Seleccione primero un equipo."});
    EXPECT_TRUE(ui.texts(ui::ScriptedUi::Entry::OpenFile).isEmpty());

    ui.clear();
    pick(page.CB_CATEGORIAS, 0);
    clickRow(page.Grid_Equipos, 1); // Tigres, 01
    ASSERT_TRUE(shows(page.LogoEquipo02, QSize(37, 23)));
    const QByteArray logo = pictureOfSize("JPEG", 4000);
    ui.fileNames << local.write("tigres.jpg", logo);
    page.BTN_SubeLogoEquipo->click();
    EXPECT_EQ(ui.messages(), QStringList{"Logo subido con Exito.!!!"});
    EXPECT_EQ(folder.read("01.jpg"), logo);
    EXPECT_FALSE(page.Barra->isVisible());
    // The page shows the new logo at once, as a new user would see it.
    EXPECT_TRUE(shows(page.LogoEquipo02, QSize(16, 16)));
}

// The logo goes as a job of the page: while the server holds the transfer (silent, or taking no data)
// the window's loop goes on, the page waits, and "Cancelar" ends it within a second with nothing said.
// Sent to the real server the same way, it lands and shows.
TEST_F(Pages, EstructuraLogoUploadRunsAsAJobThatCancels) {
    jobs::JobRunner runner;
    TabEstructura page;
    page.trabajos = &runner;
    ui::JobFeedback feedback(runner, &page);
    feedback.setControls("Estructura", {page.BTN_SubeLogoEquipo, page.Btn_SubeLogoLiga});
    page.resize(1100, 700);
    page.show();
    LocalFiles local;
    const QByteArray logo = pictureOfSize("JPEG", 40000);
    for (const char* mode : {"silent", "stall"}) {
        SCOPED_TRACE(mode);
        const FtpPeer peer({mode});
        login::LeagueContext held = league;
        held.settings.ftpServer = QStringLiteral("127.0.0.1:%1").arg(peer.port());
        held.settings.ftpPassive = true;
        held.settings.ftpConnectTimeoutMs = 30000;
        held.settings.ftpStallTimeoutMs = 30000;
        page.abrirLiga(shared(held));
        pick(page.CB_CATEGORIAS, 0);
        clickRow(page.Grid_Equipos, 1); // Tigres, 01
        ui.clear();
        ui.fileNames << local.write("tigres.jpg", logo);
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(50);
        page.BTN_SubeLogoEquipo->click();
        QTest::qWait(1300);
        ASSERT_TRUE(runner.running("Estructura"));
        EXPECT_GE(ticks, 20);
        EXPECT_TRUE(page.Barra->isVisible());
        EXPECT_FALSE(page.BTN_SubeLogoEquipo->isEnabled());
        ASSERT_TRUE(feedback.progressWindow()->isVisible());
        const qint64 ms = cancelAndWait(feedback, runner);
        ASSERT_GE(ms, 0);
        EXPECT_LT(ms, 1000);
        EXPECT_FALSE(page.Barra->isVisible());
        EXPECT_TRUE(page.BTN_SubeLogoEquipo->isEnabled());
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join('|').toStdString();
    }

    page.abrirLiga(shared(league));
    pick(page.CB_CATEGORIAS, 0);
    clickRow(page.Grid_Equipos, 1);
    ASSERT_TRUE(shows(page.LogoEquipo02, QSize(37, 23)));
    ui.clear();
    ui.fileNames << local.write("tigres.jpg", logo);
    page.BTN_SubeLogoEquipo->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runner.busy(); }, 30000));
    EXPECT_EQ(ui.messages(), QStringList{"Logo subido con Exito.!!!"});
    EXPECT_EQ(folder.read("01.jpg"), logo);
    EXPECT_EQ(folder.files(), (QStringList{"01.jpg", "101.jpg"})); // no partial file beside them
    EXPECT_TRUE(shows(page.LogoEquipo02, QSize(16, 16)));
}

TEST_F(Pages, EstructuraRosterDialogAndStructureReport) {
    TabEstructura page;
    QStringList reports;
    page.verReporte = [&](const QString& name) { reports << name; };
    page.resize(1100, 700);
    page.show();
    page.abrirLiga(shared(league));
    TFrDecideRepRoster& dialog = *page.FrDecideRepRoster;
    EXPECT_EQ(dialog.windowTitle(), "Decisión de Impresión");

    // Every team; the two boxes exclude each other, and unchecking the checked one leaves neither.
    page.Btn_Roster->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(std::pair(dialog.Xequipo_01, dialog.Xequipo_02), std::pair(QString("01"), QString("99")));
    EXPECT_FALSE(dialog.CheckBox_Numeros->isChecked() || dialog.CheckBox_Apellidos->isChecked());
    QTest::mouseClick(dialog.CheckBox_Numeros, Qt::LeftButton);
    QTest::mouseClick(dialog.CheckBox_Apellidos, Qt::LeftButton);
    EXPECT_FALSE(dialog.CheckBox_Numeros->isChecked());
    EXPECT_TRUE(dialog.CheckBox_Apellidos->isChecked());
    QTest::mouseClick(dialog.CheckBox_Apellidos, Qt::LeftButton);
    EXPECT_FALSE(dialog.CheckBox_Numeros->isChecked() || dialog.CheckBox_Apellidos->isChecked());
    QTest::mouseClick(dialog.CheckBox_Numeros, Qt::LeftButton);
    dialog.Button1->click(); // previews, then closes
    EXPECT_EQ(ui.texts(ui::ScriptedUi::Entry::Modal), QStringList{"Roster"});
    EXPECT_FALSE(dialog.isVisible());

    // The selected team only; the boxes kept their state; "Cancelar" closes without a preview.
    ui.clear();
    type(page.CB_CATEGORIAS, "99"); // a category without teams
    page.AdvGlowButton1->click();
    EXPECT_EQ(ui.messages(), QStringList{"Seleccione primero un equipo."});
    EXPECT_FALSE(dialog.isVisible());
    pick(page.CB_CATEGORIAS, 0);
    clickRow(page.Grid_Equipos, 1); // Tigres, 01
    page.AdvGlowButton1->click();
    EXPECT_EQ(std::pair(dialog.Xequipo_01, dialog.Xequipo_02), std::pair(QString("01"), QString("01")));
    EXPECT_TRUE(dialog.entrada().porNumeros);
    dialog.Button2->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(ui.texts(ui::ScriptedUi::Entry::Modal).isEmpty());

    page.AdvGlowButton2->click();
    EXPECT_EQ(reports, QStringList{"structure"});
}

TEST_F(Pages, JugadoresSearchRecordAndDayByDay) {
    TabJugadores page(nullptr, QDate(2024, 5, 19));
    EXPECT_EQ(page.DateTimePicker1->date(), QDate(2024, 4, 19));
    EXPECT_EQ(page.DateTimePicker2->date(), QDate(2024, 5, 19));
    EXPECT_TRUE(page.Button2->isEnabled());
    page.resize(1100, 700);
    page.show();
    QApplication::setActiveWindow(&page);
    page.abrirLiga(shared(league));
    EXPECT_EQ(page.BuscaJugador->placeholderText(), "Buscar por Nombre,Codigo o Equipo");

    // "Ver" before a player is open.
    page.Button1->click();
    EXPECT_EQ(ui.messages(), QStringList{"Busque primero un jugador."});
    ui.clear();

    // Part of a surname, a team name, a code: the drop-down narrows, its first row selected.
    page.BuscaJugador->setFocus();
    QTest::keyClicks(page.BuscaJugador, "leon");
    EXPECT_EQ(page.BuscaJugador->coincidencias(), 1);
    page.BuscaJugador->clear();
    QTest::keyClicks(page.BuscaJugador, "30");
    EXPECT_EQ(page.BuscaJugador->coincidencias(), 1);
    page.BuscaJugador->clear();
    QTest::keyClicks(page.BuscaJugador, "uno");
    EXPECT_EQ(page.BuscaJugador->coincidencias(), 1);
    QAbstractItemView* list = page.BuscaJugador->lista();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->model()->columnCount(), 3);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(list->currentIndex().siblingAtColumn(0).data().toString(), "Ana Uno");
    ASSERT_TRUE(QTest::qWaitForWindowActive(list)); // the drop-down open, as the user sees it
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(page.BuscaJugador->text(), "101");
    EXPECT_EQ(page.Label_NombreJugador->text(), "Ana, Uno");
    EXPECT_EQ(page.Edit_Equipo->text(), "Tigres");
    EXPECT_EQ(page.Edit_Categoria->text(), "Juvenil");
    EXPECT_EQ(page.Edit_Estatus->text(), "Activo");
    EXPECT_EQ(page.Edit_Batea->text(), "Derecha");
    EXPECT_EQ(page.Edit_Tira->text(), "Izquierda");
    EXPECT_EQ(page.Edit_Edad->text(), "13 Años");
    EXPECT_EQ(page.Edit_FechaNacimiento->text(), "20/05/2010");
    EXPECT_EQ(page.Edit_Posicion->text(), "SS");
    EXPECT_TRUE(shows(page.ImageFotoJugador, QSize(20, 30)));
    EXPECT_TRUE(shows(page.LogoEquipo, QSize(37, 23)));
    EXPECT_EQ(page.focusWidget(), page.Edit_Batea);

    page.DateTimePicker1->setDate(QDate(2024, 5, 10));
    page.DateTimePicker2->setDate(QDate(2024, 5, 19));
    page.Button1->click();
    QAbstractItemModel* grid = page.Grid_DiaxDia->model();
    EXPECT_EQ(column(grid, 0), (QStringList{"10/05/2024 18:00:00", "19/05/2024 22:00:00"}));
    EXPECT_EQ(grid->headerData(16, Qt::Horizontal).toString(), "AVG");
    EXPECT_EQ(column(grid, 16), (QStringList{"333.00", ""}));
    EXPECT_EQ(column(grid, 17), (QStringList{"500.00", "1000.00"}));
    EXPECT_TRUE(ui.log.isEmpty());

    // A range without games: said, over the empty grid.
    page.DateTimePicker1->setDate(QDate(2024, 5, 11));
    page.DateTimePicker2->setDate(QDate(2024, 5, 18));
    page.Button1->click();
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(ui.messages(), QStringList{"No hay juegos del jugador entre las fechas elegidas."});
    ui.clear();
    page.DateTimePicker1->setDate(QDate(2024, 5, 10));
    page.DateTimePicker2->setDate(QDate(2024, 5, 19));
    page.Button1->click();
    ASSERT_EQ(grid->rowCount(), 2);

    // "Exportar PDF": the grid under the player's name, offered as the file's name; cancelling writes
    // nothing.
    QTemporaryDir out;
    const QString pdf = out.filePath("dia.pdf");
    ui.fileNames.enqueue(pdf);
    page.Button2->click();
    EXPECT_EQ(ui.suggestedNames, QStringList{"Uno, Ana  ( Numeritos BATEO Dia por Dia).PDF"});
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // (pdftotext folds the two spaces of the header)
    EXPECT_TRUE(printed.contains("Uno, Ana ( Numeritos BATEO Dia por Dia).PDF")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1000.00")) << printed.toStdString();
    QFile::remove(pdf);
    page.Button2->click(); // no file name queued: cancelled
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(ui.errors().isEmpty());
    ui.clear();

    // Entering the box again to search empties it; the record stays.
    QApplication::setActiveWindow(&page); // the drop-down had it
    QTest::mouseClick(page.BuscaJugador, Qt::LeftButton);
    EXPECT_EQ(page.BuscaJugador->text(), "");
    EXPECT_EQ(page.Label_NombreJugador->text(), "Ana, Uno");

    // Another player from elsewhere (the "Estructura" page): no date of birth, no age; the logo of his
    // team, fetched already, at once; not Ana's photo.
    page.abrirJugador("102");
    EXPECT_EQ(page.Edit_Edad->text(), "");
    EXPECT_EQ(page.LogoEquipo->image().size(), QSize(37, 23));
    EXPECT_NE(page.ImageFotoJugador->image().size(), QSize(20, 30));

    // No such player: every box empty.
    page.abrirJugador("999");
    EXPECT_EQ(page.Label_NombreJugador->text(), "");
    EXPECT_TRUE(page.ImageFotoJugador->image().isNull());
    EXPECT_TRUE(page.LogoEquipo->image().isNull());
}

// The pages' pictures from a web server that holds its answers back: the page goes on at once, the
// picture of what was selected last shows, a late answer for an earlier selection is dropped, and each
// location costs one request while the page shows the league. Served: the logos of Leones (41x17) and
// Tigres (37x23), Ana's photo (20x30) and the silhouette (7x9).
struct DelayedPictures : testing::Test {
    DelayedPictures() : web("paginas-lentas"), server(testsupport::services().webRoot) {
        web.write("imagenes/liga/01.jpg", encodedImage(QSize(37, 23), "JPEG"));
        web.write("imagenes/liga/02.jpg", encodedImage(QSize(41, 17), "JPEG"));
        web.write("imagenes/liga/101.jpg", encodedImage(QSize(20, 30), "JPEG"));
        web.write("imagenes/FotoSilueta.jpg", encodedImage(QSize(7, 9), "JPEG"));
        config::Settings s;
        s.webBaseUrl = server.url() + QUrl(web.url()).path();
        s.imageTimeoutMs = 10000;
        fixture = std::make_unique<PagesLeague>(s);
        league = fixture->context();
    }
    QString path(const QString& file) const { return QUrl(web.url()).path() + "/imagenes/" + file; }

    ScopedUi ui;
    WebFolder web;
    CountingWebServer server;
    std::unique_ptr<PagesLeague> fixture;
    login::LeagueContext league;
};

TEST_F(DelayedPictures, EstructuraShowsTheLogoOfTheTeamSelectedLast) {
    server.holdBack(path("liga/02.jpg"), 300ms);  // Leones, selected first
    server.holdBack(path("liga/01.jpg"), 1500ms); // Tigres, selected next
    TabEstructura page;
    page.resize(1100, 700);
    page.show();
    page.abrirLiga(shared(league));

    pick(page.CB_CATEGORIAS, 0); // Leones current, then at once Tigres
    clickRow(page.Grid_Equipos, 1);
    // Back before either answer: the grid moved on, the box waits empty.
    EXPECT_EQ(page.datos.equipoActual(), "01");
    EXPECT_EQ(column(page.DBAdvGrid3->model(), 1), (QStringList{"Dos, Beto", "Uno, Ana"}));
    EXPECT_TRUE(page.LogoEquipo02->image().isNull());
    // Leones' answer comes first and is dropped; the box shows nothing else until Tigres' logo.
    QList<QSize> seen;
    const bool tigres = QTest::qWaitFor(
        [&] {
            if (!seen.contains(page.LogoEquipo02->image().size()))
                seen << page.LogoEquipo02->image().size();
            return page.LogoEquipo02->image().size() == QSize(37, 23);
        },
        10000);
    EXPECT_TRUE(tigres);
    EXPECT_EQ(seen, (QList<QSize>{QSize(0, 0), QSize(37, 23)})); // a null image is 0 by 0

    // Leones again, and Tigres: known, shown at once, not asked again.
    clickRow(page.Grid_Equipos, 0);
    EXPECT_EQ(page.LogoEquipo02->image().size(), QSize(41, 17));
    clickRow(page.Grid_Equipos, 1);
    EXPECT_EQ(page.LogoEquipo02->image().size(), QSize(37, 23));
    EXPECT_EQ(server.requests(path("liga/02.jpg")), 1);
    EXPECT_EQ(server.requests(path("liga/01.jpg")), 1);

    // Osos have no logo: the silhouette. A bad category text while it is on its way empties the box for
    // good; Osos again: known, at once.
    server.holdBack(path("liga/03.jpg"), 300ms);
    type(page.CB_CATEGORIAS, "3");
    EXPECT_TRUE(page.LogoEquipo02->image().isNull());
    type(page.CB_CATEGORIAS, "x");
    // The late answers (no logo, then the silhouette in its place) come back; the box stays empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.answered(path("FotoSilueta.jpg")) == 1; }, 10000));
    EXPECT_EQ(server.answered(path("liga/03.jpg")), 1);
    EXPECT_TRUE(keepsShowing(page.LogoEquipo02, QSize(0, 0))); // a null image is 0 by 0
    type(page.CB_CATEGORIAS, "3");
    EXPECT_EQ(page.LogoEquipo02->image().size(), QSize(7, 9));
    EXPECT_EQ(server.requests(path("liga/03.jpg")), 1);
    EXPECT_EQ(server.requests(path("FotoSilueta.jpg")), 1);
}

TEST_F(DelayedPictures, APictureThatGotNoAnswerIsAskedAgainWhenSelectedAgain) {
    // A short outage: Tigres' logo does not come within the time-out.
    league.settings.imageTimeoutMs = 300;
    server.holdBack(path("liga/01.jpg"), 2000ms);
    TabEstructura page;
    page.resize(1100, 700);
    page.show();
    page.abrirLiga(shared(league));
    pick(page.CB_CATEGORIAS, 0);
    clickRow(page.Grid_Equipos, 1); // Tigres
    EXPECT_TRUE(shows(page.LogoEquipo02, QSize(7, 9)));
    // The server is back: selecting Tigres again asks again, and the logo shows.
    server.holdBack(path("liga/01.jpg"), 0ms);
    QTest::qWait(2000); // the held answer goes by
    clickRow(page.Grid_Equipos, 0);
    clickRow(page.Grid_Equipos, 1);
    EXPECT_TRUE(shows(page.LogoEquipo02, QSize(37, 23)));
    EXPECT_EQ(server.requests(path("liga/01.jpg")), 2);
}

TEST_F(DelayedPictures, JugadoresDropsTheLatePhotoOfThePlayerBefore) {
    server.holdBack(path("liga/101.jpg"), 600ms);
    TabJugadores page;
    page.resize(1100, 700);
    page.show();
    page.abrirLiga(shared(league));

    page.abrirJugador("101");
    EXPECT_EQ(page.Label_NombreJugador->text(), "Ana, Uno");
    EXPECT_TRUE(page.ImageFotoJugador->image().isNull());
    page.abrirJugador("201"); // Fede: no photo, Leones
    EXPECT_TRUE(shows(page.ImageFotoJugador, QSize(7, 9)));
    EXPECT_TRUE(shows(page.LogoEquipo, QSize(41, 17)));
    // Ana's photo comes back late: dropped, Fede keeps the silhouette.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.answered(path("liga/101.jpg")) == 1; }, 10000));
    EXPECT_TRUE(keepsShowing(page.ImageFotoJugador, QSize(7, 9)));
    page.abrirJugador("101"); // her photo came meanwhile: at once
    EXPECT_EQ(page.ImageFotoJugador->image().size(), QSize(20, 30));
    EXPECT_EQ(server.requests(path("liga/101.jpg")), 1);
}
