// The [publishing] settings and the account built from them.
#include "platform/config/Secrets.h"
#include "platform/config/Settings.h"
#include "publishing/Publishing.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace config;

namespace {

// A settings file with the given [publishing] lines; the password is stored enciphered.
class SettingsFile {
public:
    // Each SettingsFile makes a key of its own and stores it as kelmaro.key in its temporary
    // folder, beside the kelmaro.ini that write produces; the passwords are enciphered with that
    // same key.
    SettingsFile() {
        key_ = secrets::newKey();
        secrets::writeKeyFile(dir_.filePath("kelmaro.key"), key_);
    }
    // password: the value of ftp_password as written; by default "clave ftp" enciphered.
    QString write(const QString& publishing, const QString& password = {}) const {
        // Every call truncates and rewrites the same kelmaro.ini, so one SettingsFile serves all
        // the cases of a test one after another.
        const QString path = dir_.filePath("kelmaro.ini");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // With three arguments every %1 takes the enciphered "x" (the central password and aes_key
        // alike), %2 the given or default FTP password, and %3 the case's lines, appended to
        // [publishing] after ftp_user and ftp_password.
        f.write(QStringLiteral("[central]\nserver=db\ndatabase=k\nuser=u\npassword=%1\naes_key=%1\n"
                               "[web]\nbase_url=http://web\n[publishing]\nftp_user=pub\nftp_password=%2\n%3")
                    .arg(secrets::encrypt("x", key_),
                         password.isEmpty() ? secrets::encrypt("clave ftp", key_) : password, publishing)
                    .toUtf8());
        return path;
    }

private:
    QTemporaryDir dir_;
    QByteArray key_;
};

} // namespace

TEST(PublishingSettings, AccountFromTheSettings) {
    const SettingsFile file;
    // tls defaults to Try, so a case with no tls line and a case with tls=try both expect Try.
    struct Case {
        const char* lines;
        const char* host;
        int port;
        bool passive;
        int connectMs;
        int stallMs;
        net::FtpAccount::Tls tls = net::FtpAccount::Tls::Try;
    };
    // Worked cases: no port gives 21; "ftp.example.com:2121" splits into host and port;
    // "[::1]:990" loses its brackets; with no time-out lines the account gets 15000 and 30000 ms;
    // "required", "Off" and "try" all map whatever their letter case.
    const std::vector<Case> cases{
        {"ftp_server=ftp.example.com\n", "ftp.example.com", 21, false, 15000, 30000},
        {"ftp_server=ftp.example.com:2121\npassive=true\ntls=required\n", "ftp.example.com", 2121, true,
         15000, 30000, net::FtpAccount::Tls::Required},
        {"ftp_server=[::1]:990\npassive=0\nconnect_timeout_ms=2500\nstall_timeout_ms=900\ntls=Off\n", "::1",
         990, false, 2500, 900, net::FtpAccount::Tls::Off},
        {"ftp_server=ftp.example.com\ntls=try\n", "ftp.example.com", 21, false, 15000, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const Settings s = loadSettings(file.write(c.lines));
        // The loaded settings already hold the deciphered password, not the stored cipher text.
        EXPECT_EQ(s.ftpPassword, "clave ftp");
        const net::FtpAccount a = reports::publishingAccount(s);
        EXPECT_EQ(a.host, c.host);
        EXPECT_EQ(a.port, c.port);
        EXPECT_EQ(a.user, "pub");
        EXPECT_EQ(a.password, "clave ftp");
        EXPECT_EQ(a.passive, c.passive);
        EXPECT_EQ(a.connectTimeout.count(), c.connectMs);
        EXPECT_EQ(a.stallTimeout.count(), c.stallMs);
        EXPECT_EQ(a.tls, c.tls);
    }
}

TEST(PublishingSettings, BadValuesAreNamed) {
    const SettingsFile file;
    struct Case {
        QString lines;
        QString password; // as written; empty: enciphered
        const char* named;
    };
    // Each case must make loadSettings throw a ConfigError whose text names the offending key as
    // section/key; zero is refused as a connect time-out, and a password written in clear is
    // refused rather than used.
    for (const Case& c : {Case{"passive=quizas\n", {}, "publishing/passive"},
                          Case{"connect_timeout_ms=0\n", {}, "publishing/connect_timeout_ms"},
                          Case{"stall_timeout_ms=pronto\n", {}, "publishing/stall_timeout_ms"},
                          Case{"tls=siempre\n", {}, "publishing/tls"},
                          Case{"", "en-claro", "publishing/ftp_password"}}) { // never taken in clear
        SCOPED_TRACE(c.named);
        try {
            loadSettings(file.write(c.lines, c.password));
            // Reaching this line means the bad value was accepted.
            ADD_FAILURE() << "loaded";
        } catch (const ConfigError& e) {
            EXPECT_TRUE(e.text().contains(c.named)) << e.text().toStdString();
        }
    }
}
