-- Company store (cominfo.jdb) at the current schema. The widths of the text columns are CP936
-- bytes; SQLite keeps them as declarations and every writer cuts texts to them.
CREATE TABLE cominfo (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  name     VARCHAR(30),
  lxr      VARCHAR(16),
  zw       VARCHAR(16),
  jyfw     VARCHAR(150),
  tel      VARCHAR(26),
  mobile   VARCHAR(30),
  fax      VARCHAR(26),
  address  VARCHAR(100),
  postcode VARCHAR(10),
  email    VARCHAR(30),
  url      VARCHAR(200),
  jj       TEXT,
  notefrom VARCHAR(200),
  engineid INTEGER,
  loaddate DATETIME,
  lastseen DATETIME,
  LastExport DATETIME,
  favid    INTEGER DEFAULT 0,
  cs1 TEXT, cs2 TEXT, cs3 TEXT, cs4 TEXT, cs5 TEXT, cs6 TEXT, cs7 TEXT, cs8 TEXT
);

CREATE INDEX cominfo_engine ON cominfo (engineid);
-- A record's identity: a harvest that meets it again refreshes it.
CREATE UNIQUE INDEX cominfo_identity ON cominfo (engineid, notefrom, name);
CREATE INDEX cominfo_loaddate ON cominfo (loaddate);
CREATE INDEX cominfo_fav ON cominfo (favid);
-- When an engine last saw a record (older records: when they were stored).
CREATE INDEX cominfo_seen ON cominfo (engineid, coalesce(lastseen, loaddate));

-- How many records each engine (kind 0) and each favourites folder (kind 1) holds, kept by
-- the triggers below so a listing's page count needs no count of the records; a record
-- without an engine or folder is tallied under -1.
CREATE TABLE cominfo_tally (
  kind    INTEGER NOT NULL,
  key     INTEGER NOT NULL,
  records INTEGER NOT NULL,
  PRIMARY KEY (kind, key)
);
CREATE TRIGGER cominfo_tally_insert AFTER INSERT ON cominfo BEGIN
  INSERT INTO cominfo_tally VALUES (0, coalesce(new.engineid, -1), 1),
                                   (1, coalesce(new.favid, -1), 1)
    ON CONFLICT (kind, key) DO UPDATE SET records = records + 1;
END;
CREATE TRIGGER cominfo_tally_delete AFTER DELETE ON cominfo BEGIN
  UPDATE cominfo_tally SET records = records - 1 WHERE kind = 0 AND key = coalesce(old.engineid, -1);
  UPDATE cominfo_tally SET records = records - 1 WHERE kind = 1 AND key = coalesce(old.favid, -1);
END;
CREATE TRIGGER cominfo_tally_update AFTER UPDATE OF engineid, favid ON cominfo BEGIN
  UPDATE cominfo_tally SET records = records - 1 WHERE kind = 0 AND key = coalesce(old.engineid, -1);
  UPDATE cominfo_tally SET records = records - 1 WHERE kind = 1 AND key = coalesce(old.favid, -1);
  INSERT INTO cominfo_tally VALUES (0, coalesce(new.engineid, -1), 1),
                                   (1, coalesce(new.favid, -1), 1)
    ON CONFLICT (kind, key) DO UPDATE SET records = records + 1;
END;

CREATE TABLE XTCS (
  CSMC VARCHAR(50) PRIMARY KEY,
  ZFCS TEXT
);

CREATE TABLE fav (
  ID         INTEGER PRIMARY KEY,
  Name       TEXT,
  ParentID   INTEGER DEFAULT 0,
  imageindex INTEGER DEFAULT 2
);

CREATE TABLE mailmb (
  title TEXT,
  body  TEXT
);

CREATE TABLE MsgMod (
  modCode    INTEGER PRIMARY KEY AUTOINCREMENT,
  tag        INT,
  modName    VARCHAR(120),
  modText    VARCHAR(254),
  modEdtName VARCHAR(254),
  remarks    VARCHAR(250)
);

CREATE TABLE LinkLog (
  code     INTEGER PRIMARY KEY AUTOINCREMENT,
  LDate    DATETIME,
  LType    VARCHAR(64),
  LCusName VARCHAR(120),
  LSJ      VARCHAR(120),
  LDH      VARCHAR(120),
  LQQ      VARCHAR(120),
  LEMail   VARCHAR(120),
  LWW      VARCHAR(120),
  LMSN     VARCHAR(120),
  LConect  VARCHAR(254)
);

-- The mail merge: addresses and domains never to be mailed, the runs, and one result a
-- record a run, written before and after each send so a stopped run resumes without mailing
-- anyone twice.
CREATE TABLE mailblock (
  entry TEXT PRIMARY KEY,  -- an address, or a domain without "@"; lower case
  added DATETIME
);
CREATE TABLE mailrun (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  source   TEXT NOT NULL,  -- the listing it mails, as its caller names it
  started  DATETIME,
  finished DATETIME
);
CREATE TABLE mailresult (
  run      INTEGER NOT NULL,
  recordid INTEGER NOT NULL,
  email    TEXT,     -- lower case
  outcome  TEXT NOT NULL,  -- sending, sent, refused, skipped
  reason   TEXT,
  sentat   INTEGER,  -- seconds since 1970 (UTC) when the send began
  PRIMARY KEY (run, recordid)
);

-- The pages a search gave up on after its retries, one row an engine and address, until a
-- later fetch of the page succeeds.
CREATE TABLE failedpage (
  engineid INTEGER NOT NULL,
  address  TEXT NOT NULL,     -- the page's address, whole
  kind     TEXT NOT NULL,     -- list, company
  status   INTEGER,           -- HTTP status of the last answer; 0 when none came
  error    TEXT,              -- the last error; empty when the status says it
  tries    INTEGER,
  failedat DATETIME,
  PRIMARY KEY (engineid, address)
);
