/*
 * Asks for a "Desde"/"Hasta" period and runs the games-per-league report as a background job.
 * run() fills both pickers through FormShow, centres the dialog over its parent's window and shows
 * it modally. Button2Click checks the period, reads the league list from the session on the
 * window's thread, and gives trabajos a job that builds the document from copied values; the
 * closure the job returns shows either a message or the preview. While the job named
 * "JuegosXLigas" runs, avisos holds the pickers and "Ok". Salir, Escape and the close box all
 * cancel jobs under way before closing.
 */
#include "login/PideFechas.h"

#include "login/RepJuegosXLigas.h"
#include "login/Session.h"
#include "platform/report/PreviewDialog.h"
#include "platform/ui/JobFeedback.h"
#include "platform/ui/Ui.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A date field with a calendar popup that shows day/month/year; the object name lets it be looked
// up by name.
QDateEdit* datePicker(const QString& name, QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}
} // namespace

// session_ is a reference, so the Session must outlive the dialog.
TFrPideFechas::TFrPideFechas(login::Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("FrPideFechas"));
    setWindowTitle(QStringLiteral("Fechas"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"), this);
    DateTimePicker2 = datePicker(QStringLiteral("DateTimePicker2"), this);
    Button1 = new QPushButton(QStringLiteral("Salir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Salir never becomes the default when it has focus, so Enter keeps going to "Ok".
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("Ok"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);

    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Desde"), DateTimePicker1);
    dates->addRow(QStringLiteral("Hasta"), DateTimePicker2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    // The job name passed to setControls must match the one passed to trabajos.start in
    // Button2Click, or the controls would not be tied to that job.
    avisos = new ui::JobFeedback(trabajos, this);
    avisos->setControls(QStringLiteral("JuegosXLigas"), {DateTimePicker1, DateTimePicker2, Button2});

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, &TFrPideFechas::Button2Click);
}

// FormShow runs on every call, so each showing starts from the default period again. adjustSize
// comes first so rect() has its final size: the top-left corner is the window's centre minus half
// the dialog's size.
int TFrPideFechas::run() {
    FormShow();
    adjustSize();
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    return exec();
}

void TFrPideFechas::FormShow() {
    // A default-constructed hoy is invalid, so the period is then built around today's date.
    const login::Periodo inicial = login::periodoInicial(hoy.isValid() ? hoy : QDate::currentDate());
    DateTimePicker1->setDate(inicial.desde);
    DateTimePicker2->setDate(inicial.hasta);
}

login::Periodo TFrPideFechas::periodo() const {
    return {DateTimePicker1->date(), DateTimePicker2->date()};
}

// QDialog::reject is called by its qualified name because reject() is overridden to come back
// here; an unqualified call would recurse forever.
void TFrPideFechas::Button1Click() {
    trabajos.cancelAll();
    QDialog::reject();
}

// Escape and the close box both arrive here, so they cancel jobs just as Salir does.
void TFrPideFechas::reject() {
    Button1Click();
}

void TFrPideFechas::Button2Click() {
    const login::Periodo p = periodo();
    // An invalid period is reported at once and no job starts; RepJuegosXLigas::run checks the
    // period again inside the job.
    if (const QString problema = login::problemaPeriodo(p); !problema.isEmpty()) {
        ui::current().message(problema);
        return;
    }
    // The league list is read here, on the window's thread; the job gets values and its own central
    // connection.
    const login::Recorrido recorrido = login::recorridoDe(session_);
    // The lambda captures recorrido and p by value, so the job never touches the session or the
    // widgets.
    trabajos.start(QStringLiteral("JuegosXLigas"), recorrido.central,
                   [recorrido, p](jobs::Job& job) -> jobs::JobRunner::Deliver {
                       // The document is held in a shared pointer to const, so the delivered
                       // closure captures only a pointer and never copies the pages.
                       auto pages = std::make_shared<const std::optional<report::Document>>(
                           RepJuegosXLigas::run(recorrido, job.connection(), p));
                       return [pages] {
                           // An empty optional means run already gave its own message about the
                           // period, so there is nothing more to show.
                           if (!*pages)
                               return;
                           if ((*pages)->pages.empty())
                               ui::current().message(QStringLiteral("No hay juegos subidos en ese periodo."));
                           else
                               report::preview(**pages);
                       };
                   });
}
