/*
 * Holds the fixed Spanish word lists and age categories the demo draws its people, clubs and
 * places from, plus a helper that reduces accented text to plain upper-case ASCII. Each list is a
 * function-local static built on the first call and returned by const reference, so every caller
 * shares one copy that lives until the program ends. plainUpper works on that accented text by
 * decomposing it and keeping only the ASCII letters and digits that remain.
 */
#include "demo/Names.h"

#include <QVector>

namespace demo::names {

const QStringList& givenNames() {
    // Built once, on the first call; C++ makes that first initialisation thread-safe. Anything
    // that picks from a list by index with a seeded generator gets different names for the same
    // seed if entries are added, removed or moved.
    static const QStringList list{
        "José",    "Luis",    "Carlos",   "Juan",      "Miguel",  "Pedro",  "Ramón",     "Rafael",
        "Manuel",  "Jorge",   "Ángel",    "Andrés",    "Víctor",  "Julio",  "Félix",     "Héctor",
        "Raúl",    "Óscar",   "Fernando", "Francisco", "Diego",   "Pablo",  "Alejandro", "Eduardo",
        "Ricardo", "Roberto", "Sergio",   "Martín",    "Tomás",   "Nelson", "Wilson",    "Edwin",
        "Yunior",  "Wander",  "Esteban",  "Gabriel",   "Daniel",  "Samuel", "Joel",      "Emilio",
        "Ismael",  "Iván",    "Adrián",   "Elías",     "Rubén",   "Hugo",   "Marcos",    "Leonel",
        "Darío",   "Germán",  "Nicolás",  "Agustín",   "Joaquín", "Simón",  "Cristian",  "Jesús",
        "Alberto", "Enrique", "Gustavo",  "Mauricio"};
    return list;
}

const QStringList& surnames() {
    static const QStringList list{
        "García",  "Rodríguez",   "Martínez", "Pérez",   "Gómez",     "Sánchez", "Díaz",     "Ramírez",
        "Torres",  "Flores",      "Rivera",   "Jiménez", "Hernández", "Núñez",   "Peña",     "Castillo",
        "Reyes",   "Cruz",        "Morales",  "Ortiz",   "Gutiérrez", "Vargas",  "Castro",   "Romero",
        "Suárez",  "Méndez",      "Guzmán",   "Rosario", "Medina",    "Herrera", "Aquino",   "Batista",
        "Cabrera", "Encarnación", "Féliz",    "Tejada",  "Polanco",   "Almonte", "Mejía",    "Santana",
        "Acosta",  "Báez",        "Marte",    "Paulino", "Valdez",    "Soto",    "Guerrero", "Fermín",
        "Beltré",  "Ogando",      "Lantigua", "Abreu",   "Cordero",   "Espinal", "Frías",    "Liriano",
        "Montero", "Objío",       "Quezada",  "Ureña",   "Vásquez",   "Zapata",  "Muñoz",    "Ibáñez"};
    return list;
}

const QStringList& nicknames() {
    static const QStringList list{
        "Tigres",    "Leones",    "Águilas",    "Toros",     "Gigantes",   "Estrellas", "Azucareros",
        "Caimanes",  "Delfines",  "Piratas",    "Halcones",  "Búhos",      "Lobos",     "Pumas",
        "Jaguares",  "Venados",   "Marineros",  "Vaqueros",  "Criollos",   "Potros",    "Titanes",
        "Cóndores",  "Gallos",    "Petroleros", "Mineros",   "Cafeteros",  "Bravos",    "Cardenales",
        "Panteras",  "Tiburones", "Osos",       "Centauros", "Cocodrilos", "Guerreros", "Orioles",
        "Pelícanos", "Truenos",   "Relámpagos", "Huracanes", "Volcanes"};
    return list;
}

const QStringList& towns() {
    static const QStringList list{
        "Moca",       "Bonao",        "Baní",      "Azua",       "Higüey",      "La Vega",
        "Cotuí",      "Nagua",        "Samaná",    "Mao",        "Dajabón",     "Neiba",
        "Barahona",   "Jarabacoa",    "Constanza", "Salcedo",    "Tamboril",    "Licey",
        "Gurabo",     "Puñal",        "Esperanza", "Sabana",     "Yamasá",      "Hato Mayor",
        "El Seibo",   "Miches",       "Sosúa",     "Cabrera",    "Villa Tapia", "Peralvillo",
        "Haina",      "Nizao",        "Ocoa",      "Pedernales", "Monción",     "Loma",
        "Jánico",     "Altamira",     "Imbert",    "Luperón",    "Guerra",      "Boca Chica",
        "Bayaguana",  "Monte Plata",  "Sabaneta",  "Partido",    "Castañuelas", "Villa Vásquez",
        "Duvergé",    "Tenares",      "Jima",      "Fantino",    "Maimón",      "Cevicos",
        "Enriquillo", "Vicente Noble"};
    return list;
}

// The age ranges run from 7 to 50 without gaps or overlaps (7-9, 10-12, 13-15, 16-18, 19-35,
// 36-50), but the list is not in age order: the youngest category comes last.
const QVector<CategoryName>& categories() {
    static const QVector<CategoryName> list{{"Infantil", 10, 12},  {"Juvenil", 13, 15},
                                            {"Junior", 16, 18},    {"Mayores", 19, 35},
                                            {"Veteranos", 36, 50}, {"Pre-Infantil", 7, 9}};
    return list;
}

// The result has no spaces, punctuation or accents: "Águilas" becomes "AGUILAS", "La Vega" becomes
// "LAVEGA" and "Ñ" becomes "N". Empty input gives an empty string.
QString plainUpper(const QString& text) {
    // Form D splits an accented letter into its base letter and a combining mark ("Á" into "A" and
    // an acute accent), so the base letter can survive the ASCII test below.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    // Combining marks are neither letters nor numbers, so they are dropped here. A non-ASCII
    // letter that has no decomposition is dropped entirely.
    for (QChar c : decomposed)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c.toUpper();
    return out;
}

} // namespace demo::names
