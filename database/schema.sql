-- Tables of the QZ-MOX database (dialect 3, default character set UTF8).
-- No foreign keys: the program deletes rows in orders that would break them.
-- Keys have a descending index as well, so that MAX(key) is fast.

-- Addresses of every person in every role.
create table ADR (
  ADNR integer not null primary key,
  TYP smallint,
  MGNR integer,
  ANNR smallint,
  TITL varchar(15),
  INST varchar(50),
  NNAM varchar(20),
  VNAM varchar(20),
  LKZ varchar(4),
  PLZ varchar(10),
  ORTKZ varchar(10),
  ORT varchar(40),
  STR varchar(40),
  HNR varchar(7),
  MEMO varchar(240),
  POST varchar(15),
  BZRK varchar(10),
  OGNR integer,
  LGNR integer,
  STAT smallint
);
create descending index ADR_ADNR_DESC on ADR (ADNR);
create index ADR_NNAM on ADR (NNAM);
create index ADR_NNAM_VNAM on ADR (NNAM, VNAM);
create index ADR_ORT on ADR (ORT);
create index ADR_INST on ADR (INST);
create index ADR_TYP on ADR (TYP);

-- Dogs.
create table HUND (
  LFNR integer not null primary key,
  ZBNR varchar(20),
  NAME varchar(60),
  RNAM varchar(20),
  SEX varchar(1),
  TATO varchar(20),
  CHIP varchar(20),
  RASS varchar(10),
  KKL varchar(5),
  RAUM varchar(20),
  ZBEW varchar(30),
  ABKZ varchar(20),
  HAAR varchar(10),
  WUID integer,
  FARB varchar(100),
  STAT smallint,
  ZUNR integer,
  ZNAM varchar(60),
  DREH varchar(1),
  ETNR integer,
  METNR integer default 0,
  AMMENWELPE varchar(1) default 'N' not null,
  NLES varchar(1),
  AUSF varchar(1),
  GLCH varchar(1),
  TRKZ date,
  CARD varchar(1),
  AUSW varchar(1),
  ARCH varchar(1),
  ENTN date,
  WILL varchar(1)
);
create descending index HUND_LFNR_DESC on HUND (LFNR);
create index HUND_NAME on HUND (NAME);
-- The dog selection of fathers or mothers: one sex in name order.
create index HUND_SEX_NAME on HUND (SEX, NAME);
create index HUND_ZBNR on HUND (ZBNR);
create index HUND_TATO on HUND (TATO);
create index HUND_CHIP on HUND (CHIP);
create index HUND_WUID on HUND (WUID);
create index HUND_ZUNR on HUND (ZUNR);
create index HUND_ETNR on HUND (ETNR);

-- Litters, single-dog rows and birth records.
create table WURF (
  WUID integer not null primary key,
  STAT smallint,
  WTAG date,
  DTAG date,
  WDTA varchar(100),
  BUCH varchar(20),
  PAPA integer,
  MAMA integer,
  ETNR integer,
  ETNR2 integer,
  AZNR integer,
  ZUNR integer,
  IDBE integer,
  TARZ integer,
  RECH integer,
  OGAT integer,
  WTNR integer,
  WTNA varchar(40),
  WTOG varchar(40),
  OGNR varchar(10),
  ZNAM varchar(60),
  DREH varchar(1),
  BESI date,
  WEIT varchar(100),
  ARZT varchar(1),
  WEOK varchar(1),
  MAOK varchar(1),
  KAIS varchar(1),
  BEA1 varchar(240),
  BEA2 varchar(240),
  MEMO varchar(1000),
  AHOK varchar(1),
  ABEAN varchar(240),
  AWOK varchar(1),
  WBEAN varchar(240),
  RASS varchar(10),
  ANZW integer,
  AVON date,
  ABIS date,
  DATUM date,
  IMFUN date
);
create descending index WURF_WUID_DESC on WURF (WUID);
create index WURF_STAT on WURF (STAT);
-- Litters or single dogs (a kind with a positive number) in one range of one index.
create index WURF_STAT_WUID on WURF (STAT, WUID);
create index WURF_WTAG on WURF (WTAG);
-- The litter overview sorts by each of its columns, both ways: an index for every
-- order gives its first rows without the whole table sorted first.
create index WURF_BUCH on WURF (BUCH);
create descending index WURF_BUCH_DESC on WURF (BUCH);
create index WURF_ZNAM on WURF (ZNAM);
create descending index WURF_ZNAM_DESC on WURF (ZNAM);
create descending index WURF_WTAG_DESC on WURF (WTAG);
create index WURF_DATUM on WURF (DATUM);
create descending index WURF_DATUM_DESC on WURF (DATUM);
-- Whether a dog is a parent: asked before it is deleted.
create index WURF_PAPA on WURF (PAPA);
create index WURF_MAMA on WURF (MAMA);

-- Ownership of a dog: TYP 0 owner, 1 co-owner.
create table ET (
  ADNR integer,
  HUND integer,
  MGNR integer,
  KAUF date,
  VERK varchar(60),
  TYP smallint default 0 not null
);
create index ET_ADNR_HUND on ET (ADNR, HUND);
create index ET_HUND on ET (HUND);

-- Litter statistics, counts as text; R males, H females.
create table WURFSCHEMA (
  WUID integer not null primary key,
  RSTRK varchar(5),
  HSTRK varchar(5),
  RTOTG varchar(5),
  HTOTG varchar(5),
  RVERE varchar(5),
  HVERE varchar(5),
  RSPAE varchar(5),
  HSPAE varchar(5),
  RAMME varchar(5),
  HAMME varchar(5),
  RIMWU varchar(5),
  HIMWU varchar(5),
  RQB varchar(5),
  HQB varchar(5),
  NNG varchar(5)
);

-- Orders of transponders and Go-Cards.
create table BESTELLUNG (
  LFNR integer not null primary key,
  DATUM date,
  CHIP smallint,
  CARD smallint,
  STAT smallint
);
create descending index BESTELLUNG_LFNR_DESC on BESTELLUNG (LFNR);

-- Hair types. No key and exactly these columns in this order: the program
-- empties the table and inserts its rows without naming columns.
create table HAAR (
  HAARID integer,
  HAARKZ varchar(10),
  BEZ varchar(60)
);

-- Local groups.
create table OG (
  OG integer not null primary key,
  LG integer,
  BEZ varchar(60),
  AKT integer,
  STAT integer
);

-- Regional groups.
create table LG (
  LGNR integer not null primary key,
  LGNAME varchar(60)
);

-- Salutations.
create table ANR (
  ANNR smallint not null primary key,
  BEZ varchar(30)
);

-- Countries.
create table LAND (
  LKZ varchar(4) not null primary key,
  BEZ varchar(60)
);

-- Breeds.
create table RASSE (
  ABK varchar(10) not null primary key,
  BEZ varchar(80)
);
