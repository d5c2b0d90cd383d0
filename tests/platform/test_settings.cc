/*
 * Checks the configuration layer: encrypting secrets with a key, key files, loading the settings
 * file with its defaults and checks, and writing it back. writeFile, fileMode and loadError are
 * helpers for the tests. All files live in a QTemporaryDir that is removed at the end. In the
 * error loop each case starts from the files the case before it left, so the order of cases
 * matters.
 */
#include "platform/config/Secrets.h"
#include "platform/config/Settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace config;

namespace {
// Opened with Truncate, so every call replaces the whole file. The ASSERT inside this void helper
// returns only from the helper, not from the test.
void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Returns the nine permission bits, e.g. 0600 for owner read and write only, or -1 when stat
// fails.
int fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Runs loadSettings and returns the error text ("" when it loaded).
QString loadError(const QString& path) {
    try {
        loadSettings(path);
        return {};
    } catch (const ConfigError& e) {
        return e.text();
    }
}
} // namespace

TEST(Secrets, RoundTripAndTampering) {
    const QByteArray key = secrets::newKey();
    const QString enc = secrets::encrypt("clave ñ:;=,", key);
    EXPECT_TRUE(enc.startsWith("enc:"));
    EXPECT_FALSE(enc.contains("clave"));
    // Two encryptions of the same text differ, so equal ciphertexts never show equal passwords.
    EXPECT_NE(enc, secrets::encrypt("clave ñ:;=,", key)); // fresh nonce each time
    EXPECT_EQ(secrets::decrypt(enc, key), "clave ñ:;=,");
    EXPECT_EQ(secrets::decrypt(secrets::encrypt("", key), key), "");

    // A wrong key throws; it never returns garbage text.
    EXPECT_THROW(secrets::decrypt(enc, secrets::newKey()), ConfigError);
    QByteArray blob = QByteArray::fromBase64(enc.mid(4).toLatin1());
    // Flipping one bit of the decoded body must make decryption fail rather than yield altered
    // text.
    blob[14] = char(blob[14] ^ 1);
    EXPECT_THROW(secrets::decrypt("enc:" + QString::fromLatin1(blob.toBase64()), key), ConfigError);
    // Text without the enc: prefix is refused; it is not passed through as plain.
    EXPECT_THROW(secrets::decrypt("plain", key), ConfigError);
}

TEST(Settings, LoadsAndDeciphersAndNamesWhatIsWrong) {
    QTemporaryDir dir;
    const QString keyPath = dir.filePath("kelmaro.key");
    const QByteArray key = secrets::newKey();
    secrets::writeKeyFile(keyPath, key);
    // A second write to an existing key path throws, so a working key cannot be lost by accident.
    EXPECT_THROW(secrets::writeKeyFile(keyPath, key), ConfigError); // never overwrites a key
    EXPECT_EQ(secrets::readKeyFile(keyPath), key);

    const QString ini = dir.filePath("kelmaro.ini");
    const QString good =
        QStringLiteral(
            "[central]\nserver=10.1.2.3:3307\ndatabase=kelmaro\nuser=svc\npassword=%1\naes_key=%2\n"
            "[web]\nbase_url=http://web.example/\nimage_timeout_ms=2500\n"
            "[publishing]\nftp_server=ftp.example:2121\nftp_user=pub\nftp_password=%3\n"
            "[report]\ncontact_line=Tel. 809-555-0101, info@example.com\nmaker=Nosotros\n")
            .arg(secrets::encrypt("central-pw", key), secrets::encrypt("0123456789", key),
                 secrets::encrypt("ftp-pw", key));
    writeFile(ini, good);
    const Settings s = loadSettings(ini);
    EXPECT_EQ(s.centralServer, "10.1.2.3:3307");
    EXPECT_EQ(s.centralPassword, "central-pw");
    EXPECT_EQ(s.aesKey, "0123456789");
    EXPECT_EQ(s.ftpPassword, "ftp-pw");
    EXPECT_EQ(s.webBaseUrl, "http://web.example");
    EXPECT_EQ(s.imageTimeoutMs, 2500);
    EXPECT_EQ(s.contactLine, "Tel. 809-555-0101, info@example.com");
    // backup_folder is absent from the file, yet a default folder is filled in.
    EXPECT_FALSE(s.backupFolder.isEmpty());
    EXPECT_EQ(s.connectTimeoutSeconds, 10); // defaults without a [database] section
    EXPECT_EQ(s.readTimeoutSeconds, 60);
    EXPECT_EQ(s.writeTimeoutSeconds, 60);
    // Appending a [database] section overrides each of the three defaults.
    writeFile(ini, good + "[database]\nconnect_timeout_s=5\nread_timeout_s=120\nwrite_timeout_s=30\n");
    const Settings timeouts = loadSettings(ini);
    EXPECT_EQ(timeouts.connectTimeoutSeconds, 5);
    EXPECT_EQ(timeouts.readTimeoutSeconds, 120);
    EXPECT_EQ(timeouts.writeTimeoutSeconds, 30);
    // The web site's settings: the defaults, then each given.
    EXPECT_EQ(s.siteTimeZone, "America/Santo_Domingo");
    EXPECT_EQ(s.siteGameMinutes, 180);
    EXPECT_FALSE(s.siteMinorsFull);
    // The site keys go in the [publishing] section, right after ftp_user, as the error keys below
    // also show.
    writeFile(ini, QString(good).replace(
                       "ftp_user=pub\n",
                       "ftp_user=pub\ntime_zone=America/New_York\ngame_minutes=150\nminors=full\n"));
    const Settings web = loadSettings(ini);
    EXPECT_EQ(web.siteTimeZone, "America/New_York");
    EXPECT_EQ(web.siteGameMinutes, 150);
    EXPECT_TRUE(web.siteMinorsFull);
    EXPECT_EQ(s.innings, InningsDisplay::Thirds); // as scorers write them unless the file says otherwise
    // Both "decimal" and "Thirds" are accepted, so letter case in the value does not matter.
    writeFile(ini, good + "[display]\ninnings=decimal\n");
    EXPECT_EQ(loadSettings(ini).innings, InningsDisplay::Decimal);
    writeFile(ini, good + "[display]\ninnings=Thirds\n");
    EXPECT_EQ(loadSettings(ini).innings, InningsDisplay::Thirds);

    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* expected; // part of the message
    };
    // The pattern also matches ftp_password, so both passwords end up in the clear.
    const QString plain =
        QString(good).replace(QRegularExpression("password=enc:[^\n]*"), "password=central-pw");
    const QString noAes = QString(good).replace(QRegularExpression("aes_key=[^\n]*\n"), "");
    // The cases run in order. The first removes the ini file and later ones write it again. "other
    // key file" restores the good ini under a new key, so its secrets no longer decrypt. The last
    // two then change and finally remove that key file. The expected texts are parts of the
    // program's own messages.
    const Case cases[] = {
        {"missing file", [&] { QFile::remove(ini); }, "No existe el archivo de configuracion"},
        {"missing aes key", [&] { writeFile(ini, noAes); }, "central/aes_key"},
        {"secret in the clear", [&] { writeFile(ini, plain); }, "no esta cifrado"},
        {"bad timeout", [&] { writeFile(ini, QString(good).replace("2500", "soon")); }, "image_timeout_ms"},
        {"zero read time-out", [&] { writeFile(ini, good + "[database]\nread_timeout_s=0\n"); },
         "database/read_timeout_s"},
        {"negative connect time-out", [&] { writeFile(ini, good + "[database]\nconnect_timeout_s=-1\n"); },
         "database/connect_timeout_s"},
        {"unknown time zone",
         [&] {
             writeFile(ini,
                       QString(good).replace("ftp_user=pub\n", "ftp_user=pub\ntime_zone=Santo Domingo\n"));
         },
         "publishing/time_zone"},
        {"minors neither initial nor full",
         [&] { writeFile(ini, QString(good).replace("ftp_user=pub\n", "ftp_user=pub\nminors=no\n")); },
         "publishing/minors"},
        {"write time-out not a number", [&] { writeFile(ini, good + "[database]\nwrite_timeout_s=1m\n"); },
         "database/write_timeout_s"},
        {"innings neither thirds nor decimal", [&] { writeFile(ini, good + "[display]\ninnings=outs\n"); },
         "display/innings"},
        {"other key file",
         [&] {
             writeFile(ini, good);
             QFile::remove(keyPath);
             secrets::writeKeyFile(keyPath, secrets::newKey());
         },
         "no se puede descifrar"},
        {"key file readable by others",
         [&] { QFile::setPermissions(keyPath, QFileDevice::ReadOwner | QFileDevice::ReadOther); },
         "chmod 600"},
        {"no key file", [&] { QFile::remove(keyPath); }, "No existe el archivo de llave"},
    };
    for (const Case& c : cases) {
        c.prepare();
        const QString error = loadError(ini);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << c.name << ": " << error.toStdString();
        // Besides naming what is wrong, no message may carry a decrypted secret.
        for (const char* secret : {"central-pw", "0123456789", "ftp-pw"})
            EXPECT_FALSE(error.contains(secret)) << c.name;
    }
}

TEST(Settings, WritesAFileThatLoadsBackWithItsOwnKey) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nueva/carpeta/kelmaro.ini");
    const QString keyPath = dir.filePath("nueva/carpeta/kelmaro.key");
    // The key path is the ini path with its suffix changed to .key, in the same folder.
    EXPECT_EQ(keyFileBeside(ini), keyPath);
    Settings s;
    s.centralServer = "db.example:3307";
    s.centralDatabase = "kelmaro";
    s.centralUser = "svc";
    s.centralPassword = "pw;#=, ñ";
    s.aesKey = "0123456789";
    s.webBaseUrl = "http://web.example";
    s.ftpServer = "ftp.example:21";
    s.ftpUser = "pub";
    s.ftpPassword = "ftp-secreta";
    s.backupFolder = "/tmp/copia, de seguridad/";
    // The folders nueva/carpeta do not exist yet; writeSettings creates them along with the key
    // file.
    writeSettings(ini, s);

    // Both files are left readable and writable by the owner only.
    EXPECT_EQ(fileMode(keyPath), 0600);
    EXPECT_EQ(fileMode(ini), 0600);
    QFile raw(ini);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(raw.readAll());
    // Only the start of the password is checked, so the check does not depend on how ';', '#' or
    // '=' would be escaped.
    for (const char* secret : {"pw;#", "0123456789", "ftp-secreta"})
        EXPECT_FALSE(text.contains(secret)) << secret;

    const Settings back = loadSettings(ini);
    EXPECT_EQ(back.centralServer, s.centralServer);
    EXPECT_EQ(back.centralDatabase, s.centralDatabase);
    EXPECT_EQ(back.centralUser, s.centralUser);
    EXPECT_EQ(back.centralPassword, s.centralPassword);
    EXPECT_EQ(back.aesKey, s.aesKey);
    EXPECT_EQ(back.webBaseUrl, s.webBaseUrl);
    EXPECT_EQ(back.ftpServer, s.ftpServer);
    EXPECT_EQ(back.ftpPassword, s.ftpPassword);
    // Unlike base_url, the folder keeps its comma and its trailing slash.
    EXPECT_EQ(back.backupFolder, s.backupFolder);
    EXPECT_EQ(back.keyFile, keyPath);

    // Never replaced without asking: neither the file nor the key beside it.
    Settings other = s;
    other.centralDatabase = "otra";
    // Without the replace flag an existing file is refused and left unchanged, as the next load
    // shows.
    EXPECT_THROW(writeSettings(ini, other), ConfigError);
    EXPECT_EQ(loadSettings(ini).centralDatabase, "kelmaro");
    const QString lonelyIni = dir.filePath("nueva/carpeta/sola.ini");
    secrets::writeKeyFile(keyFileBeside(lonelyIni), secrets::newKey());
    // A key file already beside a new ini also blocks the write, and no ini is created.
    EXPECT_THROW(writeSettings(lonelyIni, s), ConfigError);
    EXPECT_FALSE(QFile::exists(lonelyIni));

    // Replacing writes a new key: nothing of the old file survives, the old key opens nothing.
    const QByteArray oldKey = secrets::readKeyFile(keyPath);
    other.webBaseUrl.clear();
    other.ftpServer.clear();
    other.ftpUser.clear();
    other.ftpPassword.clear();
    // The third argument allows replacing: a new key is written, and the cleared fields load back
    // empty.
    writeSettings(ini, other, true);
    EXPECT_NE(secrets::readKeyFile(keyPath), oldKey);
    const Settings replaced = loadSettings(ini);
    EXPECT_EQ(replaced.centralDatabase, "otra");
    EXPECT_EQ(replaced.centralPassword, s.centralPassword);
    EXPECT_TRUE(replaced.webBaseUrl.isEmpty());
    EXPECT_TRUE(replaced.ftpServer.isEmpty());
    EXPECT_TRUE(replaced.ftpPassword.isEmpty());
    // kelmaro.ini, kelmaro.key and sola.key: no temporary files remain.
    EXPECT_EQ(QDir(dir.filePath("nueva/carpeta")).entryList(QDir::Files).size(), 3); // no leftovers
}
