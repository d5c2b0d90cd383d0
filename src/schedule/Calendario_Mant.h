#pragma once

#include "login/LeagueContext.h"
#include "platform/jobs/JobRunner.h"
#include "schedule/CalendarMaintenance.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
namespace ui {
class JobFeedback;
}

// "Mantenimiendo de Calendario": the games of a series one at a time, to add new ones and edit them.
// The data panel is enabled only while a game is being added or edited; the tool bar follows
// ControlBotones. A game is stored only by "Guardar", and only when it is complete.
class TFrCalendario_Mant : public QDialog {
    Q_OBJECT
public:
    explicit TFrCalendario_Mant(const login::LeagueContext& league, QWidget* parent = nullptr);
    TFrCalendario_Mant(login::LeagueContext&&, QWidget* = nullptr) = delete; // it keeps a reference

    // Shows the maintenance of a series' calendar modally; the teams are those of the category.
    static void mostrar(const login::LeagueContext& league, int categoria, const QString& serie);

    schedule::CalendarioMant datos;
    int XcodigoCategoria = 0;
    QString XcodigoSerie;
    QDateTime ahora; // the moment a new game takes its day and time from; invalid: the clock's

    QToolButton* Image_Editar;
    QToolButton* Image_Cancelar;
    QToolButton* Image_Agregar;
    QToolButton* Image_Grabar;
    // Navigator: first, previous, next, last, and a search over the series' games.
    QToolButton* Btn_Primero;
    QToolButton* Btn_Anterior;
    QToolButton* Btn_Siguiente;
    QToolButton* Btn_Ultimo;
    QLineEdit* Edit_Buscar;
    QToolButton* Btn_Buscar;
    QLabel* Label_Registro; // "Juego 3 de 12"
    QWidget* Panel_Datos;
    QDateEdit* DTP_Fecha;
    QLineEdit* DTP_Hora; // hh:mm
    QComboBox* CB_Visitante;
    QComboBox* CB_HomeClub;
    QLineEdit* DBEdit_Estadio;
    QPlainTextEdit* DBMemo_Nota;
    QCheckBox* DBCheckBox_Suspendido;
    QLineEdit* DBEdit_Serie;
    QLineEdit* DBEdit_ID; // hidden

    // Reads the lists and the games and shows the dialog; returns how it closed.
    int run();

    void FormShow();
    void FormClose();
    void Image_AgregarClick();
    void Image_EditarClick();
    void Image_GrabarClick();
    void Image_CancelarClick();
    void Btn_BuscarClick();
    void ControlBotones(const QString& accion);

    // The game as the editors show it.
    schedule::JuegoCalendario leerEditores() const;

    void done(int result) override;

    // Where "Guardar" stores, off the window's thread: the dialog waits meanwhile, "Cancelar" past a
    // second stores nothing.
    jobs::JobRunner trabajos;
    ui::JobFeedback* avisos;

private:
    void mostrarRegistro();
    void terminarEdicion(const QString& accion);
    void irA(int row);
    QDateTime momento() const { return ahora.isValid() ? ahora : QDateTime::currentDateTime(); }
    static void llenarEquipos(QComboBox* combo, const QVector<league::Equipo>& equipos);

    const login::LeagueContext& league_; // modal: no league change while it is open
};
