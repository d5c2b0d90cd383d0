#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

namespace league {

// How the statistics are totalled: by year (every series of the year) or by one series.
enum class Vista { Ano, Serie };

// What the user has chosen, as the reports and the pages take it: codes as data, with the descriptions the
// captions print.
struct Seleccion {
    int categoria = 0; // category code
    QString descripcionCategoria;
    QString year;  // four characters
    QString serie; // series code, seven characters (2022-01)
    QString descripcionSerie;
    Vista vista = Vista::Serie;
    int division = 0; // 0: none chosen
    int numJuego = 0; // 0: no game chosen
    QDateTime fechaJuego;
    QDate fecha;    // a day (players of the day)
    QString equipo; // team code; empty: all teams
    QString orden;  // "numbers" or "surnames"
    int top = 5;    // leaders per category

    bool porAno() const { return vista == Vista::Ano; }
    bool hayCategoria() const { return categoria > 0; }
};

// "The series code `columna` is of the year in parameter `parametro`" as SQL: Left(code,4) says what is
// meant, and the LIKE on the code's beginning beside it lets the server range over an index on the code
// (the same rows), so a year costs its own lines, not the league's whole history.
QString condicionYear(const QString& columna, const QString& parametro);

// The one selection of the program: the statistics page writes it, the sheets and the reports read it, and
// each change is signalled in the order the pages reload.
class SeleccionActual : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const Seleccion& valor() const { return valor_; }

    // A category with the year and series the page shows for it (the newest ones).
    void cambiarCategoria(int codigo, const QString& descripcion, const QString& year, const QString& serie,
                          const QString& descripcionSerie);
    // A year with the series the page shows for it.
    void cambiarYear(const QString& year, const QString& serie, const QString& descripcionSerie);
    void cambiarSerie(const QString& serie, const QString& descripcionSerie);
    void setVista(Vista vista);
    void setTop(int top) { valor_.top = top; }
    void setDivision(int division);
    void setJuego(int numJuego, const QDateTime& fecha);
    // A new league: everything chosen before belongs to the old one.
    void reset();

Q_SIGNALS:
    void categoriaCambiada(const league::Seleccion& s);
    void yearCambiado(const league::Seleccion& s);
    void serieAntesDeCambiar(const league::Seleccion& s);
    void serieCambiada(const league::Seleccion& s);
    void divisionCambiada(const league::Seleccion& s);
    void reiniciada();

private:
    Seleccion valor_;
};

} // namespace league
