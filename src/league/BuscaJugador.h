#pragma once

#include <QLineEdit>

class QCompleter;
class QAbstractItemView;
namespace league {
class JugadoresData;
}
namespace db {
class QueryModel;
}
class FiltroJugadores;

// The search box of the "Jugadores" page: a drop-down of every player in three columns (name, code,
// team) that narrows as one types to the players whose name, code or team contain the text, the first
// one selected. Choosing one puts his code into the box and signals it. Entering the box empties it.
class BuscadorJugadores : public QLineEdit {
    Q_OBJECT
public:
    explicit BuscadorJugadores(league::JugadoresData& datos, QWidget* parent = nullptr);

    // The full list was read again (or closed).
    void recargar();
    // Narrows the drop-down to the text and shows it; hides it when nothing matches.
    void filtrar(const QString& texto);
    // Chooses a row of the drop-down as it stands: its code goes into the box and is signalled.
    void elegir(int fila);

    QAbstractItemView* lista() const;
    int coincidencias() const; // rows of the drop-down

Q_SIGNALS:
    void elegido(const QString& codigo);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    db::QueryModel* modelo_;
    FiltroJugadores* filtro_;
    QCompleter* completer_;
};
