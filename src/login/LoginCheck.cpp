/*
 * Checks a typed user code and password against the central users query and turns the result into
 * an Entrada case with its message. entrar runs VerificaCliente only for a non-empty code and
 * tests the block before the password, so a blocked user whose row is found is told so and
 * disconnected even with a wrong password.
 */
#include "login/LoginCheck.h"

#include "login/DataModulo.h"

namespace login {

const char* const MsgUsuarioVacio = "Debe entrar el Codigo de su Usuario.!!!";
const char* const MsgClaveIncorrecta = "Uusario o Clave incorrectos.!!";

Verificacion VerificaCliente(TDMtablas& dm, const QString& userText, const QString& password) {
    db::Query& q = dm.QryVerificaUsuario;
    q.reopen({{QStringLiteral("XuserID"), userText}, {QStringLiteral("XclaveDigitada"), password}});

    Verificacion v;
    if (q.isEmpty())
        return v;
    // Compared as text: if typing 0042 finds the row of user 42, "42" still differs from "0042",
    // so access is refused.
    const bool codeMatches = QString::number(q.value(QStringLiteral("UserID")).toLongLong()) == userText;
    const QVariant stored = q.value(QStringLiteral("ClaveRegistrada"));
    // A NULL stored password never matches, not even an empty typed one.
    const bool passwordMatches = !stored.isNull() && stored.toString() == password;
    if (codeMatches && passwordMatches)
        v.XpermiteAcceso = QStringLiteral("Si");
    v.bloqueado = q.asInt(QStringLiteral("Bloqueado")) == 1;
    v.nombre = q.text(QStringLiteral("nombre"));
    return v;
}

QString mensajeBloqueado(const QString& nombre) {
    return QStringLiteral("HOLA.!!! ") + nombre +
           QStringLiteral(
               " , Disculpanos... por el momento no es posible el acceso al Sistema, Favor Comunicarse "
               "con LA ADMINISTRACION !!!");
}

Ingreso entrar(TDMtablas& dm, const QString& userText, const QString& password) {
    if (userText.isEmpty())
        return {Entrada::UsuarioVacio, QString::fromUtf8(MsgUsuarioVacio)};
    const Verificacion v = VerificaCliente(dm, userText, password);
    if (v.bloqueado) {
        dm.ACCESS_CONNETION.disconnect();
        return {Entrada::Bloqueado, mensajeBloqueado(v.nombre)};
    }
    if (v.XpermiteAcceso != QLatin1String("Si"))
        return {Entrada::Rechazado, QString::fromUtf8(MsgClaveIncorrecta)};
    return {Entrada::Aceptado, {}};
}

} // namespace login
