#pragma once

#include <QString>
#include <QStringList>

namespace league {

// A category of the league: its code and the text the category boxes show for it.
struct Categoria {
    int codigo = 0;
    QString texto;
};

// The category box text of a category row: two-digit code, a space, the description.
QString textoCategoria(const QString& codigo, const QString& descripcion);

// The category number from a category box text ("01 Juvenil" -> 1, "3" -> 3). Throws std::runtime_error
// when the first two characters are not a number.
int categoriaNumero(const QString& comboText);

// The league's categories in the database's order, the code written with two digits.
QStringList sqlCategorias();

} // namespace league
