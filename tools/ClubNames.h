/*
 * Constant word lists from which the club database's texts are drawn, one list per kind of text,
 * with no code and no state shared between them. Each list is a C++17 inline variable, so every
 * file that includes the header sees one and the same object. They are built by dynamic
 * initialization, and the language leaves the order against globals in other files unspecified, so
 * no other global's initializer should read them. QString takes the literals as UTF-8, so the
 * header must stay saved in UTF-8 or every umlaut turns into two wrong characters.
 */
#pragma once
// Word lists of the generated club database: people, places, streets, kennels
// and dogs as a German club's file holds them, umlauts and apostrophes included.
// Every text fits its column (first and last names 20, places 40).
#include <QStringList>

namespace clubnames {

// Mostly German given names, with Irish, Italian, French, Hungarian and Czech forms among them.
// Hyphenated double names such as "Hans-Peter" are one entry, and so one value of a first-name
// column, not two names.
inline const QStringList kMaleFirstNames = {
    "Jürgen", "Jörg", "Günter", "Björn", "Sören", "Uwe", "Klaus", "Hans-Peter", "Karl-Heinz",
    "Wolfgang", "Dieter", "Horst", "Manfred", "Bernd", "Rüdiger", "Thomas", "Michael", "Stefan",
    "Andreas", "Frank", "Matthias", "Jan", "Lars", "Jens", "Sven", "Tobias", "Florian", "Lukas",
    "Jonas", "Niklas", "Felix", "Maximilian", "Paul", "Günther", "Jörn", "Sönke", "Hannes",
    "Ulrich", "Heinz", "Helmut", "Gerd", "Rolf", "Volker", "Werner", "Martin", "Christian",
    "Sebastian", "Markus", "Patrick", "Dominik", "Seán", "Pádraig", "Luca", "Giuseppe", "René",
    "André", "Jérôme", "Zoltán", "Mikuláš", "Ole", "Hauke", "Malte", "Bjarne", "Fritz", "Otto",
};

// Several names begin with an umlaut ("Änne", "Ännchen"). QString compares UTF-16 code units, and
// Ä is above Z there, so a plain sort puts these names after every name beginning with Z, not
// among the A names.
inline const QStringList kFemaleFirstNames = {
    "Bärbel", "Dörte", "Käthe", "Jürgine", "Gisela", "Ursula", "Monika", "Petra", "Sabine",
    "Andrea", "Claudia", "Susanne", "Birgit", "Karin", "Heike", "Anke", "Silke", "Kerstin",
    "Tanja", "Nicole", "Stefanie", "Julia", "Katharina", "Anna", "Lea", "Lena", "Hannah", "Marie",
    "Sophie", "Laura", "Jana", "Sünje", "Wiebke", "Frauke", "Maren", "Inka", "Gesa", "Röschen",
    "Hildegard", "Brigitte", "Renate", "Helga", "Ingrid", "Elke", "Martina", "Christiane",
    "Doris", "Gudrun", "Siobhán", "Aoife", "Chiara", "Zoë", "Chloé", "Hélène", "Agnès", "Mária",
    "Tereza", "Signe", "Britt", "Lotte", "Greta", "Ilse", "Änne", "Ännchen", "Lüdia",
};

// The 20-character limit counts characters, not bytes: "Müller-Lüdenscheidt" is 19 characters but
// 21 bytes in UTF-8, so a column sized in bytes would not hold it. The list also holds lowercase
// particles ("de Vries", "von der Heydt"), apostrophes and hyphens. "Dvořák" and "Łukasiewicz"
// hold letters that neither Latin-1 nor Windows-1252 has, so only a Unicode path keeps them.
// "Günther" is also in the male first names.
inline const QStringList kLastNames = {
    "Müller", "Schäfer", "Bäcker", "Köhler", "Jäger", "Krüger", "Möller", "Günther", "Böhm",
    "Schröder", "Hoffmann", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner",
    "Becker", "Schulz", "Koch", "Richter", "Klein", "Wolf", "Neumann", "Schwarz", "Zimmermann",
    "Braun", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner", "Schmitz", "Krause", "Meier",
    "Lehmann", "Schmid", "Schulze", "Maier", "Köster", "Huber", "Kaiser", "Fuchs", "Peters",
    "Lang", "Scholz", "Möller", "Weiß", "Jung", "Hahn", "Schubert", "Vogel", "Friedrich",
    "Keller", "Günzel", "Frank", "Berger", "Winkler", "Roth", "Beck", "Lorenz", "Baumann",
    "Franke", "Albrecht", "Schuster", "Simon", "Ludwig", "Böttcher", "Kühn", "Pohl", "Engel",
    "Horn", "Busch", "Bergmann", "Thomas", "Voigt", "Sauer", "Arnold", "Wolff", "Pfeiffer",
    "Brückner", "Dürr", "Göbel", "Hübner", "Jürgens", "Kämmerer", "Lühr", "Nöth", "Öhlschläger",
    "Pöschl", "Rößler", "Sänger", "Tölke", "Ückermann", "Wächter", "Zöllner", "Grünewald",
    "Büttner", "Mühlbauer", "Schlüter", "Dreßler", "Gärtner", "Lührs", "Thönnissen",
    "O'Brien", "O'Connor", "O'Neill", "D'Angelo", "D'Alberti", "D'Souza", "Dell'Orto",
    "D'Amico", "O'Sullivan", "Dall'Acqua", "de Vries", "van der Berg", "von Bülow",
    "von der Heydt", "Ó Súilleabháin", "Nørgaard", "Jørgensen", "Åkesson", "Dvořák",
    "Nováková", "Łukasiewicz", "Müller-Lüdenscheidt", "Schmidt-Rübsam", "Krüger-Hölz",
};

// Towns of the addresses; further places are made from kPlacePrefixes and kPlaceStems.
inline const QStringList kTowns = {
    "München", "Köln", "Nürnberg", "Lübeck", "Würzburg", "Göttingen", "Düsseldorf", "Fürth",
    "Tübingen", "Saarbrücken", "Osnabrück", "Mönchengladbach", "Gütersloh", "Lüneburg",
    "Bückeburg", "Lüdenscheid", "Völklingen", "Mülheim an der Ruhr", "Füssen", "Bad Tölz",
    "Günzburg", "Jülich", "Sömmerda", "Rüsselsheim am Main", "Zwönitz", "Königs Wusterhausen",
    "Frankfurt am Main", "Hamburg", "Berlin", "Bremen", "Hannover", "Kassel", "Bielefeld",
    "Dortmund", "Essen", "Leipzig", "Dresden", "Erfurt", "Rostock", "Kiel", "Flensburg",
    "Oldenburg", "Regensburg", "Passau", "Augsburg", "Ulm", "Freiburg im Breisgau", "Konstanz",
    "Trier", "Koblenz", "Mainz", "Wiesbaden", "Darmstadt", "Heidelberg", "Karlsruhe",
    "Stuttgart", "Bamberg", "Bayreuth", "Hof", "Coburg", "Gießen", "Marburg", "Fulda",
};
// Only "Bad " and "Sankt " end in a space, so whatever follows them stands as a second word. Every
// other prefix joins the stem into one word: "Ober" + "bach" gives "Oberbach".
inline const QStringList kPlacePrefixes = {
    "Ober", "Unter", "Nieder", "Neu", "Alt", "Groß", "Klein", "Hohen", "Bad ", "Sankt ",
    "Mühl", "Stein", "Birken", "Eichen", "Linden", "Grün", "Rot", "Weiß", "Schön", "Wald",
};
// The stems are lowercase so that they continue the prefix's word. The longest pairing, "Sankt " +
// "münster" (and likewise "Birken" + "münster"), is 13 characters, well inside the 40 of a place
// column.
inline const QStringList kPlaceStems = {
    "bach", "dorf", "hausen", "feld", "heim", "ingen", "brück", "münster", "rode", "hagen",
    "au", "berg", "wörth", "stätt", "büttel", "höfen", "kirchen", "stedt", "wiesen", "furt",
};

// The street names carry ß, hyphens, articles and a period ("St.-Jürgen-Straße"), and none has a
// house number. The longest, "Bürgermeister-Müller-Straße", is 27 characters.
inline const QStringList kStreets = {
    "Hauptstraße", "Bahnhofstraße", "Mühlenweg", "Am Königsberg", "Lindenallee",
    "Schützenstraße", "Jägerpfad", "Birkenweg", "Gänseweide", "Brückenstraße", "Kirchgasse",
    "Schulstraße", "Gartenweg", "Am Mühlbach", "Höhenweg", "Bürgermeister-Müller-Straße",
    "Fürstenwall", "Rosenstraße", "Tulpenweg", "Am Sportplatz", "Waldstraße", "Feldweg",
    "Dorfstraße", "Ringstraße", "Goethestraße", "Schillerstraße", "Uhlandstraße",
    "Lessingstraße", "Kastanienallee", "Am Schäferberg", "Zum Jägerhof", "Försterweg",
    "Auf dem Hüls", "In der Aue", "Hünenburgweg", "Königsteiner Straße", "Grüner Weg",
    "Mönchsgasse", "Ölmühlenweg", "St.-Jürgen-Straße", "Große Bäckerstraße", "Kleine Fischerstraße",
};

// Kennel names: most stand after the call name ("Asta vom Mühlbach"), a few
// before it ("Haus Lindenhof Asta", "Müllers Bello").
inline const QStringList kKennelsAfter = {
    "vom Mühlbach", "aus dem Erlengrund", "vom Höllental", "vom Jägerhof", "vom Schäferberg",
    "vom Königsforst", "vom Lindenhof", "vom Birkenhain", "vom Gänsewinkel", "vom Fuchsbau",
    "vom Hünenstein", "vom Bärenbruch", "vom Rehwinkel", "aus dem Haselgrund", "vom Dachsberg",
    "vom Krähenwald", "vom Möwennest", "vom Schwanensee", "vom Eulenturm", "aus der Wolfsgrube",
    "vom Heidekrug", "vom Torfmoor", "vom Weidenhof", "vom Brückenhof", "von der Teufelsmühle",
    "vom Hochwald", "von der Moorkate", "vom Sonnenhang", "vom Kiebitzmoor", "vom Lärchenwald",
    "vom Ährenfeld", "aus der Drosselgasse", "aus dem Öhringer Land", "von der Ölmühle",
    "von den Tännichten", "zum Jägerstübchen", "von D'Alberti", "von O'Brien's Hof",
    "von Dell'Orto", "von der Höh'", "vom Haus Löwenstein", "vom Rübezahlgrund",
};
// Most entries here are possessives ending in s, and "Jürgens'" ends in an apostrophe. Like
// "O'Briens" and "D'Angelos", it ends an SQL string literal early unless each apostrophe is
// doubled before it goes into statement text.
inline const QStringList kKennelsFirst = {
    "Haus Lindenhof", "Haus Mühlbach", "Haus Jägerhof", "Haus Sonnenhang", "Müllers",
    "Schäfers", "Jürgens'", "Köhlers", "Brückners", "O'Briens", "D'Angelos",
};

// Call names, the litter's letter first as breeders keep it.
inline const QStringList kMaleCallNames = {
    "Arko", "Asko", "Ajax", "Amor", "Bello", "Bodo", "Bruno", "Björn", "Cäsar", "Carlo",
    "Chico", "Cito", "Dino", "Dux", "Dörk", "Enzo", "Eros", "Emil", "Falko", "Fürst",
    "Felix", "Gero", "Greif", "Götz", "Hasso", "Harras", "Hektor", "Ingo", "Iwan", "Jäger",
    "Jörn", "Jago", "Kuno", "Kalle", "Kröte", "Lux", "Lümmel", "Lord", "Max", "Mäxchen",
    "Moritz", "Nero", "Nöck", "Nando", "Odin", "Ole", "Öskar", "Pascha", "Prinz", "Pit",
    "Quax", "Quirin", "Rex", "Rüdiger", "Rambo", "Sultan", "Sönke", "Strolch", "Tyras",
    "Timo", "Tölpel", "Ulf", "Urs", "Ümit", "Vito", "Viktor", "Wotan", "Waldi", "Wölfchen",
    "Xaver", "Xenos", "Yago", "Yukon", "Zeus", "Zorro", "Zündi", "D'Artagnan", "O'Malley",
};
// In this list, as in the male one, every letter from A to Z has at least one name. Names with an
// umlaut stand under their base letter ("Ära" with A, "Öhrchen" with O, "Üte" with U), and the
// names with an apostrophe come last, outside the letter order.
inline const QStringList kFemaleCallNames = {
    "Asta", "Anka", "Ära", "Bella", "Blümchen", "Biene", "Cora", "Cilly", "Cäcilie", "Dörte",
    "Diana", "Dolly", "Elli", "Emma", "Eike", "Fee", "Flöckchen", "Fünkchen", "Gräfin",
    "Gina", "Gesa", "Hexe", "Heidi", "Hörnchen", "Ina", "Ilka", "Jule", "Jette", "Jöli",
    "Käthe", "Kira", "Krümel", "Lotte", "Lüttje", "Luna", "Maja", "Märchen", "Mücke", "Nora",
    "Nelly", "Nöle", "Olga", "Olli", "Öhrchen", "Paula", "Polly", "Perle", "Quendel", "Quinta",
    "Resi", "Rübe", "Rike", "Senta", "Söckchen", "Susi", "Tessa", "Trüffel", "Tinka", "Uschi",
    "Ulla", "Üte", "Vroni", "Vesta", "Wanda", "Wilma", "Wühlmaus", "Xena", "Xanthe", "Yara",
    "Ylvi", "Zora", "Zenzi", "Zölle", "D'Arcy", "O'Hara",
};

// The colours are lowercase German, some with a marking after a comma ("braun, Blesse"). A writer
// that separates values by commas must therefore quote them. The longest, "braunschimmel, Platte
// am Kopf", is 29 characters.
inline const QStringList kColours = {
    "braun", "braunschimmel", "dunkelbraun", "hellbraun", "schwarz", "schwarzschimmel",
    "braun mit weißer Brust", "braunschimmel, Platte am Kopf", "schwarz mit Abzeichen",
    "dunkelbraun, weiße Pfoten", "hellbraunschimmel", "braun, Blesse",
};

} // namespace clubnames
