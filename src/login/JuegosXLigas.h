#pragma once

#include "platform/db/Query.h"

#include <QDate>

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

// The games uploaded to each league of the logged-in user in a period, kept in the central work table
// LIGAS_REPORTE under the user's code, and read back as the report's rows.
class JuegosXLigas {
public:
    explicit JuegosXLigas(Session& session);

    db::Query QryJuegos{QStringLiteral("QryJuegos")};             // on each league's own connection
    db::Query QryDatosLiga{QStringLiteral("QryDatosLiga")};       // each league's central record
    db::Query QryFilasUsuario{QStringLiteral("QryFilasUsuario")}; // the keys of the user's rows
    db::Query QryBorraPIVOT{QStringLiteral("QryBorraPIVOT")};     // one of them
    db::Query QryAgregaLiga{QStringLiteral("QryAgregaLiga")};     // one league's row
    db::Query QryJuegosXLigas{QStringLiteral("QryJuegosXLigas")}; // the user's leagues with games

    // Connects each of the user's leagues in turn on a connection of its own (each league once, however
    // often it is assigned), counts its games, then replaces the user's rows of the work table and opens
    // QryJuegosXLigas, all in one transaction. The league list (which must be open) keeps its row; the
    // window's league connection is not touched. A league that cannot be reached ends the walk with the
    // connection message, then the error is thrown; the work table is left as it was.
    void contar(const Periodo& periodo);

private:
    struct Fila; // one league's row of the work table
    Fila contarLiga(const Periodo& periodo);
    void escribir(const std::vector<Fila>& filas, const Periodo& periodo);

    Session& session_;
    int userId_ = 0;
};

} // namespace login
