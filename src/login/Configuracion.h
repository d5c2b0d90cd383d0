#pragma once

#include "platform/config/Settings.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

// The first start without a settings file: asks for the central server, the web address, the publishing
// account and the backup folder, and writes the settings file (secrets enciphered under a new key file).
class TFrConfiguracion : public QDialog {
    Q_OBJECT
public:
    // `path`: where the settings file is written.
    explicit TFrConfiguracion(QString path, QWidget* parent = nullptr);

    QLineEdit* Edt_Servidor;
    QSpinBox* Spin_Puerto;
    QLineEdit* Edt_BaseDeDatos;
    QLineEdit* Edt_Usuario;
    QLineEdit* Edt_Clave;
    QLineEdit* Edt_LlaveAES;
    QLineEdit* Edt_Web;
    QLineEdit* Edt_FtpServidor;
    QLineEdit* Edt_FtpUsuario;
    QLineEdit* Edt_FtpClave;
    QLineEdit* Edt_Respaldos;
    QPushButton* Btn_Carpeta;
    QPushButton* Btn_Guardar;
    QPushButton* Btn_Cancelar;

    void Btn_CarpetaClick();
    void Btn_GuardarClick();

    const QString& path() const { return path_; }

private:
    config::Settings fromWidgets() const;
    QString path_;
};

// The first-start dialog when `path` does not exist: true once a settings file is there (written now or
// already present), false when the user cancelled.
bool pideConfiguracion(const QString& path, QWidget* parent = nullptr);
