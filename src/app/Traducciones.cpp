/*
 * Makes Spanish the default locale and installs Qt's Spanish qtbase catalogue.
 */
#include "app/Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool instalarTraduccionesQt() {
    QLocale::setDefault(QLocale(QLocale::Spanish));
    // Static because installTranslator keeps only the pointer, so the object must outlive the
    // call.
    static QTranslator qtSpanish; // lives as long as the program
    if (!qtSpanish.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&qtSpanish);
}
