#pragma once

#include "login/LeagueContext.h"

#include <QVector>
#include <stdexcept>

namespace schedule {

// The code and description proposed for the next series of the database's current year.
struct Propuesta {
    QString codigo;      // 2023-08
    QString descripcion; // Serie: 2023-08
};

// A new row of Series as the dialog or kelmaro-cli gives it.
struct NuevaSerie {
    QString codigo;
    QString descripcion;
    int categoria = 0; // 0: none chosen
    QString tipo;      // Tipos_Series code; empty: none chosen
    QString dedicada;
};

// A code and the text a list shows for it (series types).
struct Opcion {
    QString codigo;
    QString descripcion;
};

inline constexpr int MaxSeriesPorAno = 99;
inline constexpr int MaxDescripcionSerie = 50;

// The message of a store that failed; the server's own text goes to the log.
inline const QString MsgDatosIncompletos = QStringLiteral("Datos Incompletos... Revise por favor.!!! ");
inline const QString MsgFaltaTipoOCategoria = QStringLiteral("Debe indicar el Tipo de Serie y la Categoria");
inline const QString MsgSerieCreada = QStringLiteral("Serie Creada .!!");

// The code of the series exists already (another user took it since it was proposed).
class SerieExistente : public std::runtime_error {
public:
    explicit SerieExistente(const QString& codigo);
    QString text() const { return QString::fromUtf8(what()); }
};

// One more than the highest series number of the current year in any category, "-01" for the first
// one. Throws ScheduleError when the year has used all its numbers.
Propuesta proximaSerie(const login::LeagueContext& league);

// The first reason the series cannot be stored, as the user reads it; empty when it can be.
QString validarSerie(const NuevaSerie& serie);

// Stores the series unless its code is taken. Nobody else creates a series meanwhile. Throws
// ScheduleError when the series is not valid, SerieExistente when its code exists (nothing is written), and
// ScheduleError(MsgDatosIncompletos) when the server refuses the row.
void crearSerie(const login::LeagueContext& league, const NuevaSerie& serie);

// Creates the next series of the year (kelmaro-cli): the proposal and the store as one step, so two
// users never get the same code. An empty description becomes the proposed one. Returns the code and
// description stored.
Propuesta crearSiguienteSerie(const login::LeagueContext& league, NuevaSerie serie);

// The series types of the new series dialog, in the database's order.
QVector<Opcion> tiposSeries(const login::LeagueContext& league);

} // namespace schedule
