#pragma once

#include <QString>

class TDMtablas;

namespace login {

extern const char* const MsgUsuarioVacio;
extern const char* const MsgClaveIncorrecta;

struct Verificacion {
    QString XpermiteAcceso = QStringLiteral("No"); // "Si" or "No"
    bool bloqueado = false;
    QString nombre;
};

// Runs the login query with the texts as typed and applies the strict comparison: the row's UserID
// written without leading zeros must equal the typed code, and the stored password the typed one exactly.
Verificacion VerificaCliente(TDMtablas& dm, const QString& userText, const QString& password);

// Greeting shown to a blocked user.
QString mensajeBloqueado(const QString& nombre);

enum class Entrada { UsuarioVacio, Rechazado, Bloqueado, Aceptado };

// What "Entrar" came to and the message the user is shown for it (none when accepted).
struct Ingreso {
    Entrada entrada = Entrada::Rechazado;
    QString mensaje;
};

// What "Entrar" does, without the widgets: a blocked user's central connection is closed (the caller
// shows the greeting and ends the program). Database errors are thrown to the caller's guard.
Ingreso entrar(TDMtablas& dm, const QString& userText, const QString& password);

} // namespace login
