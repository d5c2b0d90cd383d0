#pragma once

#include <QString>
#include <QStringList>

namespace demo::names {

// Word lists for the demo's people, clubs and places (Spanish, with their accents).
const QStringList& givenNames();
const QStringList& surnames();
const QStringList& nicknames(); // club nicknames, plural ("Tigres")
const QStringList& towns();     // short town names, at most 13 characters

struct CategoryName {
    const char* name;
    int ageFrom;
    int ageTo;
};
// Age categories in the order the generator uses them.
const QVector<CategoryName>& categories();

// Upper-case letters without accents, for short names and initials.
QString plainUpper(const QString& text);

} // namespace demo::names
