/*
 * Keeps settings secrets as "enc:" followed by base64 of nonce, ciphertext and tag, sealed with
 * AES-256-GCM through OpenSSL's EVP interface. The 32-byte key lives alone in a file as one base64
 * line, created and read only with owner-only permissions. encrypt draws a fresh random nonce on
 * each call; decrypt splits the blob and lets GCM verify the tag. Each failure throws ConfigError.
 */
#include "platform/config/Secrets.h"

#include <QFile>
#include <QFileInfo>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace config::secrets {

namespace {
constexpr int NonceSize = 12;
constexpr int TagSize = 16;
const QLatin1String Prefix("enc:");

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
// The unique_ptr frees the cipher context on every return and throw path.
CipherCtx newCtx() {
    return CipherCtx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}
} // namespace

QByteArray newKey() {
    // Fills KeySize bytes from OpenSSL's random generator and throws if it fails.
    QByteArray key(KeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), KeySize) != 1)
        throw ConfigError(QStringLiteral("No se pudo generar una llave aleatoria."));
    return key;
}

void writeKeyFile(const QString& path, const QByteArray& key) {
    if (QFileInfo::exists(path))
        throw ConfigError(QStringLiteral("El archivo de llave ya existe: %1").arg(path));
    QFile file(path);
    // NewOnly makes the open fail if the file appears after the exists() check.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ConfigError(QStringLiteral("No se pudo crear el archivo de llave: %1").arg(path));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(key.toBase64() + '\n');
}

QByteArray readKeyFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw ConfigError(QStringLiteral("No existe el archivo de llave: %1").arg(path));
#ifndef Q_OS_WIN
    // Checked on non-Windows systems only: any group or other bit is refused, so mode 644 fails
    // because of ReadGroup, while 600 passes.
    const auto others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (file.permissions() & others)
        throw ConfigError(
            QStringLiteral(
                "El archivo de llave %1 puede ser leido por otros usuarios; debe ser solo del dueño "
                "(chmod 600).")
                .arg(path));
#endif
    if (!file.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("No se pudo leer el archivo de llave: %1").arg(path));
    // trimmed() drops the newline writeKeyFile adds; text that does not decode to exactly KeySize
    // bytes fails the size check.
    const QByteArray key = QByteArray::fromBase64(file.readAll().trimmed());
    if (key.size() != KeySize)
        throw ConfigError(QStringLiteral("El archivo de llave %1 no contiene una llave valida.").arg(path));
    return key;
}

bool isEnciphered(const QString& value) {
    return value.startsWith(Prefix);
}

QString encrypt(const QString& plain, const QByteArray& key) {
    if (key.size() != KeySize)
        throw ConfigError(QStringLiteral("Llave de cifrado no valida."));
    const QByteArray in = plain.toUtf8();
    QByteArray nonce(NonceSize, '\0');
    // A new nonce on each call, so the same text enciphers differently every time.
    RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), NonceSize);
    // GCM adds no padding, so the ciphertext is as long as the text. A 5-byte password gives a
    // 12+5+16 = 33-byte blob, 44 base64 characters, and 48 with "enc:".
    QByteArray out(in.size() + 16, '\0');
    QByteArray tag(TagSize, '\0');
    auto ctx = newCtx();
    int len = 0, total = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* n = reinterpret_cast<const unsigned char*>(nonce.constData());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, n) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) != 1)
        throw ConfigError(QStringLiteral("No se pudo cifrar el valor."));
    total = len;
    // The tag can be read only after the Final call.
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) != 1)
        throw ConfigError(QStringLiteral("No se pudo cifrar el valor."));
    total += len;
    out.truncate(total);
    return Prefix + QString::fromLatin1((nonce + out + tag).toBase64());
}

QString decrypt(const QString& value, const QByteArray& key) {
    if (!isEnciphered(value))
        throw ConfigError(QStringLiteral("el valor no esta cifrado (debe empezar con enc:)"));
    const QByteArray blob = QByteArray::fromBase64(value.mid(Prefix.size()).toLatin1());
    // A blob shorter than 28 bytes cannot hold both the nonce and the tag. An empty text gives
    // exactly 28 bytes and an empty cipher part.
    if (blob.size() < NonceSize + TagSize || key.size() != KeySize)
        throw ConfigError(QStringLiteral("el valor cifrado no es valido"));
    const QByteArray nonce = blob.left(NonceSize);
    const QByteArray tag = blob.right(TagSize);
    const QByteArray cipher = blob.mid(NonceSize, blob.size() - NonceSize - TagSize);
    QByteArray out(cipher.size() + 16, '\0');
    auto ctx = newCtx();
    int len = 0, total = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* n = reinterpret_cast<const unsigned char*>(nonce.constData());
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, n) == 1 &&
              EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                                reinterpret_cast<const unsigned char*>(cipher.constData()),
                                int(cipher.size())) == 1;
    total = len;
    // The tag must be set before DecryptFinal, which checks it; a wrong key or a changed byte
    // fails there, and no plaintext is returned.
    ok = ok &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, const_cast<char*>(tag.constData())) ==
             1 &&
         EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    if (!ok)
        throw ConfigError(QStringLiteral("el valor no se puede descifrar con esta llave"));
    total += len;
    out.truncate(total);
    return QString::fromUtf8(out);
}

} // namespace config::secrets
