#pragma once

// Reading and driving widgets in tests: the texts of a grid's column, the entries of a combo box, a click
// on a grid's row.

#include <QAbstractItemModel>
#include <QComboBox>
#include <QStringList>
#include <QTableView>
#include <QTest>

inline QStringList column(QAbstractItemModel* model, int c, int role = Qt::DisplayRole) {
    QStringList values;
    for (int r = 0; r < model->rowCount(); ++r)
        values << model->index(r, c).data(role).toString();
    return values;
}

inline QStringList items(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

inline void clickRow(QTableView* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}
