#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace login {
class Session;
}

// The login dialog: user code and password checked against the central users.
class TFrPassWordEntrada : public QDialog {
    Q_OBJECT
public:
    explicit TFrPassWordEntrada(login::Session& session, QWidget* parent = nullptr);

    QLineEdit* EditUserID;
    QLineEdit* EditClave;
    QPushButton* BTn_Entrar;
    QPushButton* BT_Cancelar;
    QString XpermiteAcceso = QStringLiteral("No");

    void BTn_EntrarClick();
    void BT_CancelarClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override; // Esc ends the program like "Cancelar"

private:
    login::Session& session_;
};
