#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <vector>

namespace login {

class Session;

// The days of the games-per-league report, "Desde" to "Hasta", both whole.
struct Periodo {
    QDate desde;
    QDate hasta;
};

// What the date dialog opens with: the thirty days up to today.
Periodo periodoInicial(const QDate& hoy);

// The message for a period that cannot be counted; empty when it can.
QString problemaPeriodo(const Periodo& periodo);

// One of the user's leagues as the count needs it: plain values, so that any thread may connect it.
struct LigaDelUsuario {
    QString codigo;
    QString nombre;
    db::ConnectionSettings conexion;
};

// What a count needs from the session, read on its thread: the user, the user's leagues (each once, in the
// list's order, however often it is assigned) and where the central database is.
struct Recorrido {
    int userId = 0;
    std::vector<LigaDelUsuario> ligas;
    db::ConnectionSettings central;
};

// The session's user and league list (which must be open); the list keeps its row.
Recorrido recorridoDe(Session& session);

// The games uploaded to each league of the logged-in user in a period, kept in the central work table
// LIGAS_REPORTE under the user's code, and read back as the report's rows.
class JuegosXLigas {
public:
    // Leagues counted at the same time, each on a thread and connection of its own.
    static constexpr int LigasALaVez = 4;

    // On the session's central connection.
    explicit JuegosXLigas(Session& session);
    // On central, a connection to the central database of the caller's thread (a job's).
    JuegosXLigas(Recorrido recorrido, db::Connection& central);

    db::Query QryJuegos{QStringLiteral("QryJuegos")};             // run on each league's own connection
    db::Query QryDatosLiga{QStringLiteral("QryDatosLiga")};       // each league's central record
    db::Query QryFilasUsuario{QStringLiteral("QryFilasUsuario")}; // the keys of the user's rows
    db::Query QryBorraPIVOT{QStringLiteral("QryBorraPIVOT")};     // one of them
    db::Query QryAgregaLiga{QStringLiteral("QryAgregaLiga")};     // one league's row
    db::Query QryJuegosXLigas{QStringLiteral("QryJuegosXLigas")}; // the user's leagues with games

    // Counts the games of the user's leagues, up to LigasALaVez at once, each on a connection of its own
    // opened on its own thread (the window's league connection is not touched), the league being counted
    // shown as the step; then replaces the user's rows of the work table and opens QryJuegosXLigas, all in
    // one transaction. A league that cannot be reached stops the count (no other league is started): the
    // connection message, then the error of the first such league in the list's order is thrown, and the
    // work table is left as it was. A cancelled count writes nothing.
    void contar(const Periodo& periodo);

private:
    struct Fila; // one league's row of the work table
    void preparar(db::Connection& central);
    std::vector<Fila> contarLigas(const Periodo& periodo);
    void leerDatos(std::vector<Fila>& filas);
    void escribir(const std::vector<Fila>& filas, const Periodo& periodo);

    Recorrido recorrido_;
    db::Connection& central_;
};

} // namespace login
