#pragma once

// Qt's own dialogs (files, printing, the grid filter's buttons) speak the program's language: Qt's Spanish
// translations, from the system's Qt (Debian: qt6-translations-l10n). False when they are not installed:
// those dialogs then speak English and the program goes on.
bool instalarTraduccionesQt();
