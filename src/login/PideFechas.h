#pragma once

#include "login/JuegosXLigas.h"
#include "platform/jobs/JobRunner.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;
namespace ui {
class JobFeedback;
}

// "Fechas": the period of the games-per-league report, asked from the league dialog.
class TFrPideFechas : public QDialog {
    Q_OBJECT
public:
    explicit TFrPideFechas(login::Session& session, QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1; // "Desde"
    QDateEdit* DateTimePicker2; // "Hasta"
    QPushButton* Button1;       // "Salir"
    QPushButton* Button2;       // "Ok"

    QDate hoy; // the day the period ends on; invalid: the current date

    // Shows the dialog modally from the thirty days up to its day.
    int run();

    void FormShow();
    // Stops a count under way, leaves the league connection disconnected and closes.
    void Button1Click();
    // Counts the games of the user's leagues in the period and previews the report; the dialog stays. The
    // count runs as a job, on connections of its own; the dates and "Ok" wait for it.
    void Button2Click();

    // Where the count runs, off the window's thread.
    jobs::JobRunner trabajos;
    ui::JobFeedback* avisos; // busy cursor, disabled controls, step and "Cancelar"

    login::Periodo periodo() const;

protected:
    void reject() override; // the close box: as "Salir"

private:
    login::Session& session_;
};
