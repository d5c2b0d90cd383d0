#pragma once

#include "login/JuegosXLigas.h"
#include "platform/report/Layout.h"

#include <optional>

// "Reporte de Juegos Subidos por Ligas o Equipos": the games uploaded to each of the user's leagues in a
// period, with the fees they earn, the partner's share and what is left, by currency and by partner. Each
// currency and each partner starts a page of its own, numbered from 1.
class RepJuegosXLigas {
public:
    // Counts the games (see login::JuegosXLigas::contar) and lays the report out; no pages when no league
    // had games. Nothing, after a message, when the period cannot be counted.
    static std::optional<report::Document> run(login::Session& session, const login::Periodo& periodo,
                                               const report::LayoutOptions& layout = {});
    // The same on central, a connection of the caller's thread to the central database (a job's).
    static std::optional<report::Document> run(const login::Recorrido& recorrido, db::Connection& central,
                                               const login::Periodo& periodo,
                                               const report::LayoutOptions& layout = {});

    static report::ReportDefinition definition();
};

// Money and shares as the report prints them: two decimals and thousands separators (1,234.50).
QString dosDecimales(const QVariant& value);
