/*
 * Builds the whole demo in run. First, fillCentral recreates the central database from central.sql
 * and fills its lookup tables, its users and one league row per league. Then every league not
 * marked serverDown is generated with LeagueModel::build, loaded through LeagueDatabase and given
 * a logo plus team and player pictures. leagues() is the fixed list both steps share, and
 * leagueOptions derives each league's seed, so the leagues differ from one another yet repeat for
 * the same seed. Every SQL statement goes through exec, which binds each map key as a named
 * parameter on a new db::Query.
 */
#include "demo/DemoSetup.h"

#include "demo/Artwork.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QElapsedTimer>

namespace demo {

namespace {

void exec(db::Connection& c, const QString& sql, const QVariantMap& params = {}) {
    db::Query q;
    q.setConnection(&c);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.exec();
}

} // namespace

QVector<DemoLeague> DemoSetup::leagues() {
    // Fields follow DemoLeague's order. League 01 plays 7 innings, with partner 8, a fee of 150
    // per game and a 0.25 share. League 02 has a null partner. League 03 is listed only.
    return {
        {QStringLiteral("01"), QStringLiteral("Liga Demo del Norte"), QStringLiteral("liga_demo_norte"),
         QStringLiteral("/imagenes/norte/"), 7, QStringLiteral("DO"), 8, 150, 0.25, false},
        {QStringLiteral("02"), QStringLiteral("Liga Demo del Sur"), QStringLiteral("liga_demo_sur"),
         QStringLiteral("/imagenes/sur/"), 9, QStringLiteral("US"), QVariant(), 5, 0, false},
        {QStringLiteral("03"), QStringLiteral("Liga Sin Servidor"), QStringLiteral("liga_apagada"),
         QStringLiteral("/imagenes/apagada/"), 9, QStringLiteral("DO"), QVariant(), 0, 0, true},
    };
}

LeagueOptions DemoSetup::leagueOptions(const DemoLeague& league, quint64 seed, const QDate& today) {
    LeagueOptions o;
    // With seed 2026, league "02" gets the seed 202602 and league "01" gets 202601.
    o.seed = seed * 100 + quint64(league.code.toInt());
    o.today = today;
    o.inningsPerGame = league.innings;
    o.leagueName = league.name;
    return o;
}

void DemoSetup::fillCentral(const QVector<DemoLeague>& list) const {
    {
        // The inner block closes the admin connection before the central one opens; it has no
        // database set, so it can drop the database it would otherwise need.
        db::Connection admin(QStringLiteral("demo-servidor"));
        db::ConnectionSettings settings = options_.server;
        settings.database.clear();
        admin.setSettings(settings);
        league::LeagueLoader::dropDatabase(admin, options_.centralDatabase);
        league::LeagueLoader::createDatabase(admin, options_.centralDatabase);
    }
    db::Connection c(QStringLiteral("demo-central"));
    db::ConnectionSettings settings = options_.server;
    settings.database = options_.centralDatabase;
    c.setSettings(settings);
    league::LeagueLoader::createSchema(c, options_.schemaDir + QStringLiteral("/central.sql"));

    // Only levels 01 and 02 exist, so user 10, with level 09, has no matching row.
    exec(c, QStringLiteral("INSERT INTO Nivel_Usuarios VALUES ('01','Administrador'),('02','Consulta')"));
    // The administrator, a blocked user, a user without leagues and one whose level has no row.
    struct User {
        int id;
        const char* cedula;
        const char* name;
        QString password;
        int blocked;
        const char* level;
    };
    const User users[] = {
        {7, "00100000007", "Administrador Demo", options_.adminPassword, 0, "01"},
        {8, "00100000008", "Usuario Bloqueado", QStringLiteral("bloqueado"), 1, "02"},
        {9, "00100000009", "Usuario Sin Liga", QStringLiteral("sinliga"), 0, "02"},
        {10, "00100000010", "Usuario Sin Nivel", QStringLiteral("sinnivel"), 0, "09"},
    };
    // Every user joined two years before today, at 09:00.
    const QDateTime joined(options_.today.addYears(-2), QTime(9, 0));
    for (const User& u : users)
        exec(c,
             QStringLiteral(
                 "INSERT INTO Usuarios (UserID, Cedula, nombre, Clave, FechaIngreso, Bloqueado, "
                 "Tipo_Usuario, Agregado_Por) VALUES (:id, :cedula, :nombre, AES_ENCRYPT(:clave, :llave), "
                 ":ingreso, :bloqueado, :nivel, 7)"),
             {{QStringLiteral("id"), u.id},
              {QStringLiteral("cedula"), QString::fromLatin1(u.cedula)},
              {QStringLiteral("nombre"), QString::fromUtf8(u.name)},
              {QStringLiteral("clave"), u.password},
              {QStringLiteral("llave"), options_.aesKey},
              {QStringLiteral("ingreso"), joined},
              {QStringLiteral("bloqueado"), u.blocked},
              {QStringLiteral("nivel"), QString::fromLatin1(u.level)}});

    exec(c, QStringLiteral("INSERT INTO Monedas VALUES ('DO','Peso dominicano'),('US','Dolar')"));
    // Every live league points to the same server the demo was built on.
    const QString liveServer = options_.server.server;
    for (const DemoLeague& l : list) {
        exec(c,
             QStringLiteral(
                 "INSERT INTO LIGAS_Kelmaro (Codigo, Nombre, IP_SERVER, UserName, PasswordServer, "
                 "BaseDeDatos, imagenesWEB, Innings_EFE, Moneda, CodigoSocio, PagoXJuego, Porc_Socio) "
                 "VALUES (:codigo, :nombre, :servidor, :usuario, :clave, :base, :imagenes, :innings, "
                 ":moneda, :socio, :pago, :porc)"),
             {{QStringLiteral("codigo"), l.code},
              {QStringLiteral("nombre"), l.name},
              // A closed port: the league dialog shows the server as down.
              {QStringLiteral("servidor"), l.serverDown ? QStringLiteral("127.0.0.1:9") : liveServer},
              {QStringLiteral("usuario"), options_.server.user},
              {QStringLiteral("clave"), l.serverDown ? QStringLiteral("nada") : options_.server.password},
              {QStringLiteral("base"), l.database},
              {QStringLiteral("imagenes"), l.imageFolder},
              {QStringLiteral("innings"), l.innings},
              {QStringLiteral("moneda"), l.currency},
              {QStringLiteral("socio"), l.partner},
              {QStringLiteral("pago"), l.feePerGame},
              {QStringLiteral("porc"), l.partnerShare}});
        // Only user 7 gets access to any league, which is what leaves user 9 without leagues.
        exec(c, QStringLiteral("INSERT INTO UserLeagueAccess (CodigoLiga, UserId) VALUES (:codigo, 7)"),
             {{QStringLiteral("codigo"), l.code}});
    }
    exec(c, QStringLiteral(
                "INSERT INTO Controles (ID, NombreInstitucion, VersionAPP) VALUES (1,'KELMARO Demo','1.0')"));
}

DemoReport DemoSetup::run() const {
    QElapsedTimer timer;
    timer.start();
    DemoReport report;
    QVector<DemoLeague> list = leagues();
    // A prefix replaces the demo's names: prefix "bench_" and code "01" give the database
    // bench_01.
    if (!options_.leagueDatabasePrefix.isEmpty())
        for (DemoLeague& l : list)
            l.database = options_.leagueDatabasePrefix + l.code;
    fillCentral(list);

    const QString images = options_.webRoot + QStringLiteral("/imagenes");
    // mkpath also creates the imagenes folder itself, as the parent of LOGOS_LIGAS.
    if (!QDir().mkpath(images + QStringLiteral("/LOGOS_LIGAS")))
        throw db::DbError(QStringLiteral("No se puede crear la carpeta %1.").arg(images));
    Artwork::silhouette(images);
    // silhouette writes two files, a PNG and a JPEG.
    report.images += 2;

    const LeagueDatabase builder(options_.server, options_.schemaDir + QStringLiteral("/league.sql"));
    const QColor colours[] = {QColor(0x0b, 0x2e, 0x59), QColor(0x8a, 0x1c, 0x1c)};
    // live counts only generated leagues, so their logo colours alternate: 01 takes the first
    // colour and 02 the second.
    int live = 0;
    for (const DemoLeague& l : list) {
        if (l.serverDown)
            continue;
        const LeagueModel model = LeagueModel::build(leagueOptions(l, options_.seed, options_.today));
        report.leagues << builder.build(model, l.database, options_.workDir + QLatin1Char('/') + l.database);
        QString initials;
        // Skips "de" and "del": "Liga Demo del Norte" gives LDN.
        for (const QString& word : l.name.split(QLatin1Char(' ')))
            if (word != QLatin1String("de") && word != QLatin1String("del"))
                initials += word.left(1).toUpper();
        Artwork::leagueLogo(images + QStringLiteral("/LOGOS_LIGAS/") + l.code + QStringLiteral(".png"),
                            initials, colours[live++ % 2]);
        // Start from an empty folder, so the pictures left out on purpose are really missing.
        QDir(options_.webRoot + l.imageFolder).removeRecursively();
        // The 1 counts the league logo written above.
        report.images += 1 + Artwork::leagueImages(model, options_.webRoot + l.imageFolder);
    }
    report.seconds = double(timer.nsecsElapsed()) / 1e9;
    return report;
}

} // namespace demo
