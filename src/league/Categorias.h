#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Query;
}

namespace league {

// A category of the league: its code and the text the category boxes show for it.
struct Categoria {
    int codigo = 0;
    QString texto;
};

// The category box text of a category row: two-digit code, a space, the description.
QString textoCategoria(const QString& codigo, const QString& descripcion);

// What the report captions take of a category box text: its characters 3 to 22 (the space after the code
// and the description, cut at 20 characters).
inline QString descripcionCaption(const QString& textoCategoria) {
    return textoCategoria.mid(2, 20);
}

// The category number from a category box text ("01 Juvenil" -> 1, "3" -> 3). Throws std::runtime_error
// when the first two characters are not a number.
int categoriaNumero(const QString& comboText);

// The league's categories in the database's order, the code written with two digits.
QStringList sqlCategorias();

// The categories of an open sqlCategorias() query, with their box texts.
QVector<Categoria> categoriasDe(const db::Query& categorias);

} // namespace league
