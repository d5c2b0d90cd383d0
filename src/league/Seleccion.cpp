/*
 * Holds the program's one selection and signals each change to it. Every change of category, year
 * or series goes through ponerSerie, which clears the chosen game and day. A category change also
 * clears the division. reset keeps only top when a new league starts.
 */
#include "league/Seleccion.h"

namespace league {

namespace {
// Sets the series and clears numJuego, fechaJuego and fecha, so no game or day chosen under the
// previous series stays chosen.
void ponerSerie(Seleccion& s, const QString& serie, const QString& descripcion) {
    s.serie = serie;
    s.descripcionSerie = descripcion;
    s.numJuego = 0;
    s.fechaJuego = {};
    s.fecha = {};
}
} // namespace

QString condicionYear(const QString& columna, const QString& parametro) {
    // With columna "Serie" and parametro "Xyear" this gives "Serie LIKE CONCAT(:Xyear, '%') and
    // left(Serie,4) =:Xyear". The one parameter name appears twice, so one bound value serves both
    // tests.
    return QStringLiteral("%1 LIKE CONCAT(:%2, '%') and left(%1,4) =:%2").arg(columna, parametro);
}

void SeleccionActual::cambiarCategoria(int codigo, const QString& descripcion, const QString& year,
                                       const QString& serie, const QString& descripcionSerie) {
    valor_.categoria = codigo;
    valor_.descripcionCategoria = descripcion;
    valor_.division = 0;
    valor_.year = year;
    ponerSerie(valor_, serie, descripcionSerie);
    Q_EMIT categoriaCambiada(valor_);
}

void SeleccionActual::cambiarYear(const QString& year, const QString& serie,
                                  const QString& descripcionSerie) {
    valor_.year = year;
    ponerSerie(valor_, serie, descripcionSerie);
    Q_EMIT yearCambiado(valor_);
}

void SeleccionActual::cambiarSerie(const QString& serie, const QString& descripcionSerie) {
    // The first signal carries the value before the change, so a listener can act on the series
    // being left before the new one is set.
    Q_EMIT serieAntesDeCambiar(valor_);
    ponerSerie(valor_, serie, descripcionSerie);
    Q_EMIT serieCambiada(valor_);
}

void SeleccionActual::setVista(Vista vista) {
    valor_.vista = vista;
}

void SeleccionActual::setDivision(int division) {
    valor_.division = division;
    Q_EMIT divisionCambiada(valor_);
}

void SeleccionActual::setJuego(int numJuego, const QDateTime& fecha) {
    valor_.numJuego = numJuego;
    valor_.fechaJuego = fecha;
    valor_.fecha = fecha.date(); // the players of the day are those of the game's day
}

void SeleccionActual::reset() {
    // top is saved and put back, so the leaders count survives a reset while every other field
    // returns to its default.
    const int top = valor_.top;
    valor_ = Seleccion{};
    valor_.top = top;
    Q_EMIT reiniciada();
}

} // namespace league
