#pragma once

#include "login/Session.h"

#include <QDialog>

class QPushButton;
class QTableView;
namespace db {
class QueryModel;
}

// The league dialog: the user's leagues, and the connection to the chosen one.
class TFrLigas_CONECTAR : public QDialog {
    Q_OBJECT
public:
    // How the dialog ended: a league connected, "Salir" (the program ends), or the window's close box.
    enum Outcome { Closed = QDialog::Rejected, Connected = QDialog::Accepted, Exit = 2 };

    explicit TFrLigas_CONECTAR(login::Session& session, QWidget* parent = nullptr);

    login::Session& session;
    db::Query& QryLigas;

    QTableView* Grid_LIGAS;
    QPushButton* Btn_Conectar;
    QPushButton* Btn_Salir;
    QPushButton* Btn_ReporteJuegos;

    // Runs the dialog modally from a fresh list.
    Outcome run();

    void FormShow();
    void Btn_ConectarClick();
    void Btn_SalirClick();
    // Opens the date dialog of the games-per-league report, once it is wired (see setReporteJuegos).
    void Btn_ReporteJuegosClick();
    void setReporteJuegos(std::function<void()> open);

private:
    void selectGridRow(int row);

    db::QueryModel* model_;
    std::function<void()> reporteJuegos_;
};
