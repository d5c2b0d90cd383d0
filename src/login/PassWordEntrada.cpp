/*
 * Shows the frameless login dialog and passes what is typed to Session::entrar, reacting to each
 * Entrada case: focus back on an empty code, both boxes cleared on rejection, the dialog rejected
 * when the user is blocked, and accepted with XpermiteAcceso set to "Si" on success. Cancelar and
 * every reject, Esc included, go through BT_CancelarClick, which closes the three data-module
 * connections and ends the program. An event filter on both boxes clears a box the user moves into
 * and turns Enter in the password box into Entrar.
 */
#include "login/PassWordEntrada.h"

#include "login/Session.h"
#include "platform/ui/Ui.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Focus set by code, as setFocus does with OtherFocusReason, or regained when a window is
// reactivated, is left out, so the box keeps its text in those cases.
bool movedByUser(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}
} // namespace

TFrPassWordEntrada::TFrPassWordEntrada(login::Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("FrPassWordEntrada"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(419, 313);
    setModal(true);
    // Scoped to the dialog's own panel: the message boxes it raises must keep the normal style.
    setStyleSheet(
        QStringLiteral("TFrPassWordEntrada { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                       "stop:0 #0b2e59, stop:1 #1f6fb2); }"
                       "QGroupBox#Panel_Acceso { color: white; font-weight: bold; "
                       "border: 1px solid #9cc3e6; border-radius: 6px; margin-top: 14px; padding: 12px; }"
                       "QGroupBox#Panel_Acceso::title { subcontrol-origin: margin; left: 10px; }"
                       "QGroupBox#Panel_Acceso > QLabel { color: white; }"));

    auto* panel = new QGroupBox(QStringLiteral("  Acceso al Sistema"), this);
    panel->setObjectName(QStringLiteral("Panel_Acceso"));
    auto* labelUser = new QLabel(QStringLiteral("Usuario"), panel);
    EditUserID = new QLineEdit(panel);
    EditUserID->setObjectName(QStringLiteral("EditUserID"));
    auto* labelClave = new QLabel(QStringLiteral("Clave de Acceso"), panel);
    EditClave = new QLineEdit(panel);
    EditClave->setObjectName(QStringLiteral("EditClave"));
    EditClave->setEchoMode(QLineEdit::Password);
    EditClave->setMaxLength(30);
    BTn_Entrar = new QPushButton(QStringLiteral("Entrar"), panel);
    BTn_Entrar->setObjectName(QStringLiteral("BTn_Entrar"));
    // Neither button is auto-default, so Enter in the user box presses nothing; only the filter's
    // Enter in the password box submits.
    BTn_Entrar->setAutoDefault(false);
    BT_Cancelar = new QPushButton(QStringLiteral("Cancelar"), panel);
    BT_Cancelar->setObjectName(QStringLiteral("BT_Cancelar"));
    BT_Cancelar->setAutoDefault(false);

    auto* form = new QVBoxLayout(panel);
    form->addWidget(labelUser);
    form->addWidget(EditUserID);
    form->addWidget(labelClave);
    form->addWidget(EditClave);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BTn_Entrar);
    buttons->addWidget(BT_Cancelar);
    form->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(40, 40, 40, 40);
    outer->addWidget(panel);

    EditUserID->installEventFilter(this);
    EditClave->installEventFilter(this);
    ui::connectGuarded(BTn_Entrar, &QPushButton::clicked, this, &TFrPassWordEntrada::BTn_EntrarClick);
    connect(BT_Cancelar, &QPushButton::clicked, this, [this] { BT_CancelarClick(); });
}

void TFrPassWordEntrada::showEvent(QShowEvent* event) {
    // Centred on its screen's available area each time it is shown, before the base show handling.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // Cleared explicitly because this setFocus is not a user move, so the filter would not clear
    // the box.
    EditUserID->clear();
    EditUserID->setFocus();
}

bool TFrPassWordEntrada::eventFilter(QObject* watched, QEvent* event) {
    // Each box is emptied when the user moves into it (not when the window gets the focus back after a
    // message); Enter in the password box is "Entrar".
    if (event->type() == QEvent::FocusIn && movedByUser(static_cast<QFocusEvent*>(event)->reason())) {
        if (watched == EditUserID)
            EditUserID->clear();
        else if (watched == EditClave)
            EditClave->clear();
    } else if (event->type() == QEvent::KeyPress && watched == EditClave) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Guarded here as well, since the filter calls the handler directly rather than
            // through connectGuarded; returning true keeps the key from the line edit and the
            // dialog.
            ui::guarded([this] { BTn_EntrarClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrPassWordEntrada::BTn_EntrarClick() {
    // Reset before each attempt, so a refused attempt or one that throws leaves "No".
    XpermiteAcceso = QStringLiteral("No");
    const login::Entrada result = session_.entrar(EditUserID->text(), EditClave->text());
    switch (result) {
    case login::Entrada::UsuarioVacio:
        EditUserID->setFocus();
        break;
    case login::Entrada::Rechazado:
        // Both boxes are emptied so the user starts over from the code box.
        EditUserID->clear();
        EditClave->clear();
        EditUserID->setFocus();
        break;
    case login::Entrada::Bloqueado:
        // The base reject, not the override, so a blocked user does not go through
        // BT_CancelarClick; entrar has already closed the access connection.
        QDialog::reject();
        break;
    case login::Entrada::Aceptado:
        XpermiteAcceso = QStringLiteral("Si");
        accept();
        break;
    }
}

void TFrPassWordEntrada::BT_CancelarClick() {
    session_.dm().ZOV_Connection.disconnect();
    session_.dm().ACCESS_CONNETION.disconnect();
    session_.dm().LIGA_CONNETION.disconnect();
    ui::current().endProgram(0);
    // The base reject is called directly, since calling the override here would recurse back into
    // this method.
    QDialog::reject();
}

void TFrPassWordEntrada::reject() {
    // Any reject, Esc included, therefore closes every connection and ends the program.
    BT_CancelarClick();
}
