/*
 * Builds what the login and league tests run against. It creates scratch central and league
 * databases filled with levels, users, leagues and access rows, takes a port nobody listens on for
 * league T3, and writes two pictures under the web root. settings() points the program at that
 * central database under the fixture's AES key. OpenSession logs user 7 in and connects a league
 * through the program's own session, throwing when either step is refused. The closed port is
 * taken once per process and shared by every fixture.
 */
#include "support/CentralFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTcpSocket>
#include <stdexcept>

QString closedServer() {
    // A port bound for the program's life and never listened on: a connection is refused at once, and no
    // other program (a test server started meanwhile) can take the port.
    static QTcpSocket* const held = [] {
        auto* socket = new QTcpSocket;
        // Port 0 lets the system pick a free port. DontShareAddress stops another socket from
        // binding the same one.
        if (!socket->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress))
            throw std::runtime_error("cannot hold a closed port: " + socket->errorString().toStdString());
        return socket;
    }();
    return QStringLiteral("127.0.0.1:%1").arg(held->localPort());
}

namespace {
void seedPicture(const QString& path, QSize size, Qt::GlobalColor colour) {
    // An existing picture is kept as it is, so test programs running at the same time never
    // rewrite one another's file.
    if (QFile::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces path only on commit, so a reader finds
    // either no file or the whole picture.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}
} // namespace

OpenSession::OpenSession(const config::Settings& settings, const QString& codigoLiga)
    : dm(settings), session(dm) {
    if (session.entrar(QStringLiteral("7"), QStringLiteral("Secreta1")).entrada != login::Entrada::Aceptado ||
        !session.listarYConectar(codigoLiga))
        throw std::runtime_error("no se pudo abrir la sesion de prueba en la liga " +
                                 codigoLiga.toStdString());
}

CentralFixture::CentralFixture(bool ownLeagueForT2) {
    const testsupport::ServicesEnv& env = testsupport::services();
    central = std::make_unique<testsupport::ScratchDatabase>("central", QStringList{"db/central.sql"});
    league = std::make_unique<testsupport::ScratchDatabase>("liga", QStringList{"db/league.sql"});
    league->exec("INSERT INTO Ligas_Liga VALUES ('01','ABC');");
    // Without ownLeagueForT2, the %7 argument falls back to the first league's name, so T1 and T2
    // share a database.
    if (ownLeagueForT2)
        league2 = std::make_unique<testsupport::ScratchDatabase>("liga2", QStringList{"db/league.sql"});
    const QString server = QStringLiteral("%1:%2").arg(env.dbHost).arg(env.dbPort);
    // T3's IP_SERVER is this port, so connecting to T3 is refused at once instead of waiting for a
    // timeout.
    closedPort_ = closedServer();
    // The passwords are enciphered in SQL under aesKey, the same key settings() hands the program,
    // so logins can decipher them. User 7's access rows list T1 twice, include XX (which has no
    // league row), and come in no name order.
    central->exec(
        QStringLiteral(
            "INSERT INTO Nivel_Usuarios VALUES ('01','Administrador');"
            "INSERT INTO Usuarios (UserID, nombre, Clave, Bloqueado, Tipo_Usuario) VALUES"
            " (7,'Ana Perez',AES_ENCRYPT('Secreta1','%1'),0,'01'),"
            " (8,'Bruno Diaz',AES_ENCRYPT('bloq','%1'),1,'01'),"
            " (9,'Carla Ruiz',AES_ENCRYPT('Nueve','%1'),0,'ZZ'),"
            " (10,'Dario Gil',AES_ENCRYPT('','%1'),0,'01');"
            "INSERT INTO LIGAS_Kelmaro (Codigo, Nombre, IP_SERVER, UserName, PasswordServer, BaseDeDatos,"
            " imagenesWEB, Innings_EFE) VALUES"
            " ('T1','Beta Liga','%2','%3','%4','%5','/imagenes/beta/',7),"
            " ('T2','Alfa Liga','%2','%3','%4','%7','/imagenes/alfa/',9),"
            " ('T3','Gamma Liga','%6','%3','x','nada','/imagenes/gamma/',9);"
            "INSERT INTO UserLeagueAccess (CodigoLiga, UserId) VALUES"
            " ('T3',7),('T1',7),('XX',7),('T2',7),('T1',7),('T1',8);")
            .arg(aesKey, server, env.dbUser, env.dbPassword, league->name(), closedPort_,
                 league2 ? league2->name() : league->name()));

    // The league T1 has a logo (red); the PNG silhouette is green. Other test programs read them at the
    // same time: each is written once, whole (under another name, then renamed), and never rewritten.
    const QString images = env.webRoot + QStringLiteral("/imagenes");
    seedPicture(images + QStringLiteral("/LOGOS_LIGAS/T1.png"), QSize(32, 32), Qt::red);
    seedPicture(images + QStringLiteral("/FotoSilueta.png"), QSize(40, 48), Qt::green);
}

config::Settings CentralFixture::settings() const {
    const testsupport::ServicesEnv& env = testsupport::services();
    config::Settings s;
    s.centralServer = QStringLiteral("%1:%2").arg(env.dbHost).arg(env.dbPort);
    s.centralDatabase = central->name();
    s.centralUser = env.dbUser;
    s.centralPassword = env.dbPassword;
    s.aesKey = aesKey;
    s.webBaseUrl = env.httpUrl;
    // 3000 ms bounds the program's wait for a picture from the web server.
    s.imageTimeoutMs = 3000;
    return s;
}
