#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace config {

// A problem with the settings or the key file; the text names what is wrong, never a secret.
class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Secrets in the settings file are "enc:" + base64(nonce[12] | ciphertext | tag[16]),
// AES-256-GCM under a 32-byte key kept in its own file, readable by its owner only.
namespace secrets {

constexpr int KeySize = 32;

QByteArray newKey();
// Creates the key file (owner read/write only). Refuses to overwrite an existing file.
void writeKeyFile(const QString& path, const QByteArray& key);
// Reads the key; refuses a file that others may read (on systems with POSIX permissions).
QByteArray readKeyFile(const QString& path);

bool isEnciphered(const QString& value);
QString encrypt(const QString& plain, const QByteArray& key);
// Throws ConfigError when the value is not "enc:..." or does not decipher with this key.
QString decrypt(const QString& value, const QByteArray& key);

} // namespace secrets
} // namespace config
