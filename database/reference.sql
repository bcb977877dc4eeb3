-- Reference data of the delivered database. Every name is invented.

-- Regional groups.
insert into LG (LGNR, LGNAME) values (1, 'Nordküste');
insert into LG (LGNR, LGNAME) values (2, 'Heide-Moor');
insert into LG (LGNR, LGNAME) values (3, 'Elbtal-Börde');
insert into LG (LGNR, LGNAME) values (4, 'Rhein-Ruhr-Land');
insert into LG (LGNR, LGNAME) values (5, 'Hessisches Bergland');
insert into LG (LGNR, LGNAME) values (6, 'Erzgebirgsvorland');
insert into LG (LGNR, LGNAME) values (7, 'Frankenhöhe');
insert into LG (LGNR, LGNAME) values (8, 'Alb-Donau-Land');
insert into LG (LGNR, LGNAME) values (9, 'Oberland');

-- Local groups: number, regional group, name, active, state.
insert into OG (OG, LG, BEZ, AKT, STAT) values (101, 1, 'Altenmoor', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (102, 1, 'Deichhausen', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (103, 1, 'Hafenstedt', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (104, 1, 'Möwenwarf', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (105, 1, 'Norderbrück', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (106, 1, 'Seefeld-Ost', 0, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (201, 2, 'Birkenheide', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (202, 2, 'Grünhagen', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (203, 2, 'Lüttenmoor', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (204, 2, 'Wacholderbach', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (205, 2, 'Schäferkamp', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (206, 2, 'Torfstedt', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (301, 3, 'Auenwalde', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (302, 3, 'Bördelingen', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (303, 3, 'Elbhaven', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (304, 3, 'Kranichsee', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (305, 3, 'Weidenau-Süd', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (306, 3, 'Zollbrück', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (401, 4, 'Kohlenberg', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (402, 4, 'Rheinwiesen', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (403, 4, 'Zechenhausen', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (404, 4, 'Mühlendorf', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (405, 4, 'Hüttental', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (406, 4, 'Brückenstadt', 0, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (501, 5, 'Buchenrode', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (502, 5, 'Eichelbach', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (503, 5, 'Fuchshain', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (504, 5, 'Hohenquell', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (505, 5, 'Ködernau', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (506, 5, 'Waldgrünbach', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (601, 6, 'Silberhain', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (602, 6, 'Glückaufberg', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (603, 6, 'Schwarzenstein', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (604, 6, 'Tännichtal', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (605, 6, 'Zinnwalde', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (606, 6, 'Rübenau-Nord', 0, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (701, 7, 'Hopfenau', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (702, 7, 'Kellerberg', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (703, 7, 'Rebenheim', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (704, 7, 'Weißenfurt', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (705, 7, 'Dürrenbach', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (706, 7, 'Steinachtal', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (801, 8, 'Albersheim', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (802, 8, 'Donauried', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (803, 8, 'Höhlenstein', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (804, 8, 'Kalkweiler', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (805, 8, 'Schlehenbuch', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (806, 8, 'Wacholderhöh', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (901, 9, 'Almrausch', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (902, 9, 'Enzianfeld', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (903, 9, 'Gämsental', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (904, 9, 'Kirchsee', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (905, 9, 'Moosach-Land', 1, 0);
insert into OG (OG, LG, BEZ, AKT, STAT) values (906, 9, 'Seeberg am Wald', 0, 0);

-- Salutations.
insert into ANR (ANNR, BEZ) values (1, 'Herr');
insert into ANR (ANNR, BEZ) values (2, 'Frau');
insert into ANR (ANNR, BEZ) values (3, 'Familie');
insert into ANR (ANNR, BEZ) values (4, 'Firma');
insert into ANR (ANNR, BEZ) values (5, 'Dr.');

-- Countries; "D" is the default.
insert into LAND (LKZ, BEZ) values ('D', 'Deutschland');
insert into LAND (LKZ, BEZ) values ('A', 'Österreich');
insert into LAND (LKZ, BEZ) values ('CH', 'Schweiz');
insert into LAND (LKZ, BEZ) values ('NL', 'Niederlande');
insert into LAND (LKZ, BEZ) values ('B', 'Belgien');
insert into LAND (LKZ, BEZ) values ('F', 'Frankreich');
insert into LAND (LKZ, BEZ) values ('DK', 'Dänemark');
insert into LAND (LKZ, BEZ) values ('PL', 'Polen');
insert into LAND (LKZ, BEZ) values ('CZ', 'Tschechien');
insert into LAND (LKZ, BEZ) values ('I', 'Italien');
insert into LAND (LKZ, BEZ) values ('L', 'Luxemburg');
insert into LAND (LKZ, BEZ) values ('GB', 'Großbritannien');
insert into LAND (LKZ, BEZ) values ('S', 'Schweden');
insert into LAND (LKZ, BEZ) values ('N', 'Norwegen');
insert into LAND (LKZ, BEZ) values ('FIN', 'Finnland');
insert into LAND (LKZ, BEZ) values ('H', 'Ungarn');
insert into LAND (LKZ, BEZ) values ('E', 'Spanien');
insert into LAND (LKZ, BEZ) values ('SK', 'Slowakei');
insert into LAND (LKZ, BEZ) values ('SLO', 'Slowenien');
insert into LAND (LKZ, BEZ) values ('USA', 'Vereinigte Staaten');

-- Breeds; "XRV" is the default.
insert into RASSE (ABK, BEZ) values ('XRV', 'Xeravischer Revier- und Vorstehhund');
insert into RASSE (ABK, BEZ) values ('HBR', 'Holmwalder Bracke');
insert into RASSE (ABK, BEZ) values ('BFT', 'Brakenfelder Terrier');
insert into RASSE (ABK, BEZ) values ('KHH', 'Kleiner Heidehütehund');
insert into RASSE (ABK, BEZ) values ('NSS', 'Nordischer Sennspitz');
insert into RASSE (ABK, BEZ) values ('MIX', 'Mischling');

-- Hair types; the program rewrites these rows at every start.
insert into HAAR (HAARID, HAARKZ, BEZ) values (1, '', '');
insert into HAAR (HAARID, HAARKZ, BEZ) values (2, 'st', 'stockhaarig');
insert into HAAR (HAARID, HAARKZ, BEZ) values (3, 'lsth', 'langstockhaarig mit Unterwolle');
insert into HAAR (HAARID, HAARKZ, BEZ) values (4, 'lstho', 'langstockhaarig ohne Unterwolle');
insert into HAAR (HAARID, HAARKZ, BEZ) values (5, 'lh', 'langhaarig');

-- The placeholder parents: no father, no mother.
insert into HUND (LFNR, NAME, SEX, RASS, STAT, WUID, ZUNR, ETNR, DREH, AMMENWELPE)
  values (9999999, 'unbekannt', 'R', 'XRV', 1, 0, 0, 0, 'N', 'N');
insert into HUND (LFNR, NAME, SEX, RASS, STAT, WUID, ZUNR, ETNR, DREH, AMMENWELPE)
  values (8888888, 'unbekannt', 'H', 'XRV', 1, 0, 0, 0, 'N', 'N');
