// The games-per-league report over a central database and two league databases: the walk, the work table
// shared by the users, the period's bounds, the pages.
#include "login/JuegosXLigas.h"
#include "login/RepJuegosXLigas.h"
#include "login/Session.h"
#include "platform/db/Transaction.h"
#include "platform/jobs/JobRunner.h"
#include "platform/report/TextDump.h"
#include "support/GamesFixture.h"
#include "support/ScopedUi.h"
#include "support/TcpProxy.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace {

const login::Periodo Mayo{QDate(2024, 5, 1), QDate(2024, 5, 31)};
const QDateTime PrintedAt(QDate(2024, 6, 2), QTime(8, 30, 15));

class GamesReport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture = new GamesFixture; }
    static void TearDownTestSuite() {
        delete fixture;
        fixture = nullptr;
    }

    // A user logged in with the league list open, as the league dialog leaves it.
    struct User {
        User(const config::Settings& settings, const QString& code, const QString& password)
            : dm(settings), session(dm) {
            if (session.entrar(code, password).entrada != login::Entrada::Aceptado)
                throw std::runtime_error("login refused");
            session.listar();
        }
        TDMtablas dm;
        login::Session session;
    };

    static std::vector<QStringList> pages(User& user, const login::Periodo& periodo = Mayo) {
        const std::optional<report::Document> d =
            RepJuegosXLigas::run(user.session, periodo, report::LayoutOptions{nullptr, PrintedAt, {}});
        if (!d)
            throw std::runtime_error("period refused");
        std::vector<QStringList> out;
        for (const report::Page& p : d->pages)
            out.push_back(report::pageLines(p));
        return out;
    }

    static int rowsOf(int userId) {
        db::Connection c("central-check");
        c.setSettings(fixture->central->settings());
        db::Query q;
        q.setConnection(&c);
        q.setSql("Select count(*) as n from LIGAS_REPORTE where UserID = :Xu");
        q.setParam("Xu", userId);
        q.open();
        return q.asInt("n");
    }

    // A user of its own (code, password "Clave" and the code) with leagues "Liga 1", "Liga 2"... in that
    // order, each on the server given (live ones on T1's and T2's databases by turns); every league bills
    // 1 dollar a game.
    static void userWithLeagues(int userId, const QStringList& servers) {
        const testsupport::ServicesEnv& env = testsupport::services();
        QStringList leagues, access;
        for (int i = 0; i < servers.size(); ++i) {
            const QString database = i % 2 == 0 ? fixture->league->name() : fixture->league2->name();
            const QString code = QString("%1%2").arg(QChar('A' + userId % 26)).arg(i + 1); // two letters
            leagues << QString("('%1','Liga %2','%3','%4','%5','%6','/imagenes/x/',9,'US',1,0)")
                           .arg(code)
                           .arg(i + 1)
                           .arg(servers[i], env.dbUser, env.dbPassword, database);
            access.prepend(QString("('%1',%2)").arg(code).arg(userId)); // assigned last to first
        }
        fixture->central->exec(
            QString(
                "INSERT INTO Usuarios (UserID, nombre, Clave, Bloqueado, Tipo_Usuario) VALUES"
                " (%1,'Usuario %1',AES_ENCRYPT('Clave%1','%2'),0,'01');"
                "INSERT INTO LIGAS_Kelmaro (Codigo, Nombre, IP_SERVER, UserName, PasswordServer, BaseDeDatos,"
                " imagenesWEB, Innings_EFE, Moneda, PagoXJuego, Porc_Socio) VALUES %3;"
                "INSERT INTO UserLeagueAccess (CodigoLiga, UserId) VALUES %4;")
                .arg(userId)
                .arg(fixture->aesKey, leagues.join(','), access.join(',')));
    }

    static QString liveServer() {
        return QString("%1:%2").arg(testsupport::services().dbHost).arg(testsupport::services().dbPort);
    }

    // The user's rows of the work table in the order written: the league's name and its games.
    static QStringList writtenRows(int userId) {
        db::Connection c("central-rows");
        c.setSettings(fixture->central->settings());
        db::Query q;
        q.setConnection(&c);
        q.setSql("Select Nombre, Cant_Juegos from LIGAS_REPORTE where UserID = :Xu order by Secuencia");
        q.setParam("Xu", userId);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next())
            rows << q.text("Nombre") + " " + q.text("Cant_Juegos");
        return rows;
    }

    static GamesFixture* fixture;
    ScopedUi ui;
};
GamesFixture* GamesReport::fixture = nullptr;

const QStringList Headings{"KELMARO", "Reporte de Juegos Subidos por Ligas o Equipos",
                           "Del 01/05/2024 al 31/05/2024"};
const QStringList Columns{"Nombre Liga/Equipo\tCant.\tPago x\tMonto\tPorc.\tMonto\tNeto",
                          "Juegos\tJuegos\tTotal\tSocio\tSocio\tKELMARO"};
const QString Footer = "pag. 1 de 1\t02/06/2024\t08:30:15";

// Pages of user 11 in May: pesos first (by currency code), then dollars.
const std::vector<QStringList> EvaMayo{
    Headings + QStringList{"Peso dominicano"} + Columns +
        QStringList{"Socio: ", "Alfa Liga\t4\t1,250.50\t5,002.00\t0.00\t0.00\t5,002.00",
                    "Totales: 1  \t4\t5,002.00\t0.00\t5,002.00",
                    "Totales Peso dominicano :\t4\t5,002.00\t0.00\t5,002.00", Footer},
    Headings + QStringList{"Dolar"} + Columns +
        QStringList{"Socio: Gina Mora", "Beta Liga\t10\t3.00\t30.00\t0.25\t7.50\t22.50",
                    "Totales: 1  \t10\t30.00\t7.50\t22.50", "Totales Dolar :\t10\t30.00\t7.50\t22.50",
                    Footer},
};

} // namespace

// Two currencies, each from a page 1 of its own with its totals; the share 0.25 of 10 games at 3; a league
// without a partner under an empty "Socio: ". The window's league connection is not opened.
TEST_F(GamesReport, EachCurrencyAndPartnerOnPagesOfItsOwnWithTotals) {
    User eva(fixture->settings(), "11", "Once11");
    EXPECT_EQ(pages(eva), EvaMayo);
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_FALSE(eva.dm.LIGA_CONNETION.isConnected());
    EXPECT_EQ(rowsOf(11), 2);
}

// The walk counts each league on a connection of its own: the league open in the window stays connected,
// on the same session, to the same league, whose central record stays the one read.
TEST_F(GamesReport, TheWindowsLeagueConnectionIsNotTouched) {
    User eva(fixture->settings(), "11", "Once11");
    ASSERT_TRUE(eva.session.listarYConectar("T1"));
    const QString database = eva.dm.LIGA_CONNETION.settings().database;
    const int session = eva.dm.LIGA_CONNETION.session();
    EXPECT_EQ(pages(eva), EvaMayo);
    EXPECT_TRUE(eva.dm.LIGA_CONNETION.isConnected());
    EXPECT_EQ(eva.dm.LIGA_CONNETION.session(), session);
    EXPECT_EQ(eva.dm.LIGA_CONNETION.settings().database, database);
    EXPECT_EQ(eva.dm.QryDatosLiga.text("Codigo"), "T1");
}

// The period runs from midnight of "Desde" to just before the midnight after "Hasta".
TEST_F(GamesReport, PeriodEndsJustBeforeTheMidnightAfterHasta) {
    User fabio(fixture->settings(), "12", "Doce12");
    struct Case {
        QDate desde, hasta;
        int juegos;
    };
    const Case cases[] = {
        {QDate(2024, 5, 1), QDate(2024, 5, 31), 10}, // both bounds of May in, 30/04 23:59:59 and 01/06 out
        {QDate(2024, 5, 31), QDate(2024, 5, 31), 1}, // 23:59:59 of "Hasta"
        {QDate(2024, 6, 1), QDate(2024, 6, 1), 1},   // the midnight after it: the next period's
        {QDate(2024, 4, 30), QDate(2024, 4, 30), 1}, {QDate(2024, 5, 18), QDate(2024, 5, 30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.desde.toString(Qt::ISODate) + " " + c.hasta.toString(Qt::ISODate)).toStdString());
        login::JuegosXLigas juegos(fabio.session);
        juegos.contar({c.desde, c.hasta});
        // T1 is assigned twice to this user and counted once.
        if (c.juegos == 0) {
            EXPECT_TRUE(juegos.QryJuegosXLigas.isEmpty());
            continue;
        }
        ASSERT_EQ(juegos.QryJuegosXLigas.recordCount(), 1);
        EXPECT_EQ(juegos.QryJuegosXLigas.asInt("Cant_Juegos"), c.juegos);
        EXPECT_EQ(juegos.QryJuegosXLigas.value("FechaHASTA").toDate(), c.hasta);
    }
}

// Another user's run, finished or still in its transaction, neither changes nor waits on this user's
// report; and this user's runs leave the other's rows alone.
TEST_F(GamesReport, AnotherUsersRunChangesNothingInThisUsersReport) {
    User eva(fixture->settings(), "11", "Once11");
    User fabio(fixture->settings(), "12", "Doce12");
    ASSERT_EQ(pages(eva), EvaMayo);
    const std::vector<QStringList> fabioPages = pages(fabio);
    ASSERT_EQ(fabioPages.size(), 1u);
    EXPECT_EQ(fabioPages[0].filter("Beta Liga\t").size(), 1);

    // Fabio's next run on another computer, caught between writing its rows and committing them: the
    // statements the program runs.
    db::Connection other("other-client");
    other.setSettings(fixture->central->settings());
    {
        db::Transaction running(other);
        db::Query keys;
        keys.setConnection(&other);
        keys.setSql("Select Secuencia from LIGAS_REPORTE where UserID = 12");
        keys.open();
        ASSERT_EQ(keys.recordCount(), 1);
        db::Query q;
        q.setConnection(&other);
        q.setSql("Delete from LIGAS_REPORTE where Secuencia = :Xs");
        q.setParam("Xs", keys.value("Secuencia"));
        q.exec();
        q.setSql("Insert into LIGAS_REPORTE (UserID, Codigo, Nombre, Moneda, PagoXJuego, Porc_Socio, "
                 "FechaDESDE, FechaHASTA, Cant_Juegos) values (12,'T1','Beta Liga','US',3,0,'2024-05-01',"
                 "'2024-05-31',999)");
        q.exec();
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(pages(eva), EvaMayo);
        EXPECT_LT(timer.elapsed(), 20000); // not a lock wait of the server's (50 s)
        running.commit();
    }
    EXPECT_EQ(pages(eva), EvaMayo);
    EXPECT_EQ(rowsOf(12), 1);
    EXPECT_EQ(rowsOf(11), 2);
}

// A league whose server accepts the connection and then says nothing stops the walk after the connect
// time-out, with the message and then the error; nothing of the run is written and the list keeps its row.
TEST_F(GamesReport, ADeadLeagueServerStopsWithTheMessageAfterTheConnectTimeout) {
    testsupport::TcpProxy silent(testsupport::services().dbHost, quint16(testsupport::services().dbPort));
    silent.goSilent();
    fixture->central->exec(
        QString("UPDATE LIGAS_Kelmaro SET IP_SERVER='%1' WHERE Codigo='T3';").arg(silent.server()));
    fixture->central->exec("INSERT INTO LIGAS_REPORTE (UserID, Codigo, Cant_Juegos) VALUES (7,'T1',5);");
    config::Settings settings = fixture->settings();
    settings.connectTimeoutSeconds = 2;
    settings.readTimeoutSeconds = 30; // a wait for an answer would show as 30 s

    User ana(settings, "7", "Secreta1"); // Alfa, Beta twice, then Gamma on the silent server
    ASSERT_TRUE(ana.session.leagues().selectLeague("T1"));
    const int row = ana.session.leagues().QryLigas.recNo();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ui::guarded([&] { RepJuegosXLigas::run(ana.session, Mayo); }));
    const qint64 ms = timer.elapsed();
    std::cout << "silent league server: the walk stopped after " << ms << " ms (connect time-out 2 s)\n";
    EXPECT_LT(ms, 10000);
    EXPECT_EQ(ui.messages(), QStringList{"Error al Conectar con la Base de Datos, revise Internet.!!!"});
    // The league that failed, in Spanish, then the server's own text.
    ASSERT_EQ(ui.errors().size(), 1);
    const QString lead = "Gamma Liga: no se pudo conectar con la base de datos de la liga: ";
    EXPECT_TRUE(ui.errors().first().startsWith(lead)) << ui.errors().first().toStdString();
    EXPECT_GT(ui.errors().first().size(), lead.size());
    EXPECT_TRUE(ui.texts(ScopedUi::Entry::Modal).isEmpty());
    EXPECT_FALSE(ana.dm.LIGA_CONNETION.isConnected());
    EXPECT_EQ(ana.session.leagues().QryLigas.recNo(), row);
    EXPECT_EQ(rowsOf(7), 1);
    fixture->central->exec(
        QString("UPDATE LIGAS_Kelmaro SET IP_SERVER='%1' WHERE Codigo='T3';").arg(fixture->closedPort()));
}

// The leagues are counted a few at once, each on a connection of its own: while another user holds the
// games of every league, as many counts wait on the server as are allowed at once, and no more; a cancel
// stops them; once let go, each league's games are written in the list's order, the league under way
// shown as the step.
TEST_F(GamesReport, AFewLeaguesAreCountedAtOnceAndWrittenInTheListsOrder) {
    userWithLeagues(14, QStringList(6, liveServer()));
    User user(fixture->settings(), "14", "Clave14");
    const login::Recorrido recorrido = login::recorridoDe(user.session);

    db::Connection holder("holder");
    holder.setSettings(fixture->league->settings());
    db::Query hold;
    hold.setConnection(&holder);
    hold.setSql(QString("LOCK TABLES `%1`.Resultados WRITE, `%2`.Resultados WRITE")
                    .arg(fixture->league->name(), fixture->league2->name()));
    hold.exec();
    db::Query waiting;
    waiting.setConnection(&holder);
    waiting.setSql(QString("Select count(*) as n from information_schema.PROCESSLIST"
                           " where DB in ('%1','%2') and INFO like 'Select count(*) as Cantidad%'")
                       .arg(fixture->league->name(), fixture->league2->name()));
    const auto countsWaiting = [&] {
        waiting.open();
        return waiting.asInt("n");
    };

    jobs::JobRunner runner;
    QStringList steps;
    QObject::connect(&runner, &jobs::JobRunner::stepChanged,
                     [&steps](const QString&, const QString& text) { steps << text; });
    std::optional<report::Document> doc;
    const auto count = [&] {
        runner.start("JuegosXLigas", recorrido.central,
                     [&recorrido, &doc](jobs::Job& job) -> jobs::JobRunner::Deliver {
                         auto pages = std::make_shared<std::optional<report::Document>>(
                             RepJuegosXLigas::run(recorrido, job.connection(), Mayo,
                                                  report::LayoutOptions{nullptr, PrintedAt, {}}));
                         return [pages, &doc] { doc = **pages; };
                     });
    };
    count();
    EXPECT_TRUE(QTest::qWaitFor([&] { return countsWaiting() == login::JuegosXLigas::LigasALaVez; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(countsWaiting(), login::JuegosXLigas::LigasALaVez);

    // "Cancelar" stops the counts under way on their servers too, and writes nothing.
    QElapsedTimer clock;
    clock.start();
    runner.cancel("JuegosXLigas");
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner.threads() == 0; }, 5000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(countsWaiting(), 0);
    EXPECT_TRUE(writtenRows(14).isEmpty());
    EXPECT_FALSE(doc.has_value());

    count();
    QTest::qWait(200);
    hold.setSql("UNLOCK TABLES");
    hold.exec();

    ASSERT_TRUE(QTest::qWaitFor([&] { return doc.has_value(); }, 10000))
        << ui.errors().join('|').toStdString();
    EXPECT_EQ(writtenRows(14),
              (QStringList{"Liga 1 10", "Liga 2 4", "Liga 3 10", "Liga 4 4", "Liga 5 10", "Liga 6 4"}));
    EXPECT_TRUE(steps.contains("Contando juegos: Liga 6 (6 de 6)")) << steps.join('|').toStdString();
    EXPECT_TRUE(ui.log.isEmpty());
}

// Several leagues on a server that accepts connections and never answers, among live ones: the count stops
// after about one connect time-out (not one per dead league), naming the first dead league of the list;
// nothing of the run is written.
TEST_F(GamesReport, LeaguesOnADeadServerCostOneConnectTimeOutTogether) {
    testsupport::TcpProxy silent(testsupport::services().dbHost, quint16(testsupport::services().dbPort));
    silent.goSilent();
    const QString live = liveServer(), dead = silent.server();
    userWithLeagues(15, {live, dead, dead, live, dead, live});
    fixture->central->exec("INSERT INTO LIGAS_REPORTE (UserID, Codigo, Cant_Juegos) VALUES (15,'T1',5);");
    config::Settings settings = fixture->settings();
    settings.connectTimeoutSeconds = 2;
    settings.readTimeoutSeconds = 30;
    User user(settings, "15", "Clave15");

    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ui::guarded([&] { RepJuegosXLigas::run(user.session, Mayo); }));
    const qint64 ms = timer.elapsed();
    std::cout << "three leagues on a silent server: the count stopped after " << ms
              << " ms (connect time-out 2 s)\n";
    EXPECT_LT(ms, 3500);
    EXPECT_EQ(ui.messages(), QStringList{"Error al Conectar con la Base de Datos, revise Internet.!!!"});
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(
        ui.errors().first().startsWith("Liga 2: no se pudo conectar con la base de datos de la liga: "))
        << ui.errors().first().toStdString();
    EXPECT_EQ(writtenRows(15), QStringList{" 5"});
}

TEST_F(GamesReport, APeriodBackwardsIsRefusedWithAMessage) {
    User eva(fixture->settings(), "11", "Once11");
    EXPECT_FALSE(RepJuegosXLigas::run(eva.session, {QDate(2024, 5, 2), QDate(2024, 5, 1)}));
    EXPECT_EQ(ui.messages(), QStringList{"La fecha Desde no puede ser posterior a la fecha Hasta."});
}

TEST(GamesReportFormat, MoneyWithTwoDecimalsAndThousandsSeparators) {
    EXPECT_EQ(dosDecimales(QVariant(30.0)), "30.00");
    EXPECT_EQ(dosDecimales(QVariant(7.5)), "7.50");
    EXPECT_EQ(dosDecimales(QVariant(1234567.891)), "1,234,567.89");
    EXPECT_EQ(dosDecimales(QVariant(-1250.5)), "-1,250.50");
    EXPECT_EQ(dosDecimales(QVariant()), "");
}
