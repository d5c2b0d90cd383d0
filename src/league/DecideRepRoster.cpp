/*
 * Builds the non-modal dialog that asks how a roster is ordered and then starts its preview.
 * mostrar() stores the league and the range of team codes, then shows the window. entrada() turns
 * those fields and the numbers box into a RosterInput. Button1Click passes that input, together
 * with mostrarReporte as the page set it, to reports::verPaginas, then closes the dialog. The
 * click handlers make the two check boxes behave as an exclusive pair, although both may be left
 * unchecked.
 */
#include "league/DecideRepRoster.h"

#include "platform/report/PreviewDialog.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrDecideRepRoster::TFrDecideRepRoster(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrDecideRepRoster"));
    setWindowTitle(QStringLiteral("Decisión de Impresión"));
    // A title without window buttons: the dialog ends through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Not modal, so the page behind keeps taking input while the dialog is open.
    setModal(false);

    auto* group = new QGroupBox(QStringLiteral("Como desea Ordenar el Roster?"));
    CheckBox_Numeros = new QCheckBox(QStringLiteral("Por Numeros"));
    CheckBox_Numeros->setObjectName(QStringLiteral("CheckBox_Numeros"));
    CheckBox_Apellidos = new QCheckBox(QStringLiteral("Por Apellidos"));
    CheckBox_Apellidos->setObjectName(QStringLiteral("CheckBox_Apellidos"));
    auto* boxes = new QVBoxLayout(group);
    boxes->addWidget(CheckBox_Numeros);
    boxes->addWidget(CheckBox_Apellidos);

    Button1 = new QPushButton(QStringLiteral("Ok."));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Cancelar"));
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // clicked() comes from the user only, so a box unchecked by the other's handler runs no handler.
    connect(CheckBox_Numeros, &QCheckBox::clicked, this, [this] { CheckBox_NumerosClick(); });
    connect(CheckBox_Apellidos, &QCheckBox::clicked, this, [this] { CheckBox_ApellidosClick(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, &TFrDecideRepRoster::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TFrDecideRepRoster::mostrar(login::LeagueRef liga, const QString& equipo01, const QString& equipo02) {
    league = std::move(liga);
    Xequipo_01 = equipo01;
    Xequipo_02 = equipo02;
    show();
    raise();
    activateWindow();
}

RosterInput TFrDecideRepRoster::entrada() const {
    RosterInput input;
    input.equipoDesde = Xequipo_01;
    input.equipoHasta = Xequipo_02;
    // Only the numbers box is read: while it is unchecked, porNumeros is false whatever the
    // surname box shows.
    input.porNumeros = CheckBox_Numeros->isChecked();
    return input;
}

void TFrDecideRepRoster::CheckBox_NumerosClick() {
    // Unchecks the other box whatever state this one now has, so clicking a checked box off leaves
    // neither box checked.
    CheckBox_Apellidos->setChecked(false);
}

void TFrDecideRepRoster::CheckBox_ApellidosClick() {
    CheckBox_Numeros->setChecked(false);
}

void TFrDecideRepRoster::Button1Click() {
    // The lambda holds its own copy of entrada(), taken at the click, so the report keeps that
    // range and order after the dialog closes. league is dereferenced here, so mostrar() must have
    // set it first.
    reports::verPaginas(
        mostrarReporte, QStringLiteral("Estructura"), *league,
        [input = entrada()](const login::LeagueContext& liga) { return TFRepROSTERS::run(liga, input); });
    close();
}

void TFrDecideRepRoster::Button2Click() {
    close();
}
