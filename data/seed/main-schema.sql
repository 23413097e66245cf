-- Engine store (main.jdb) at the current schema. Booleans are 0/1 integers, date-times are
-- texts "YYYY-MM-DD HH:MM:SS".
CREATE TABLE engine (
  id            INTEGER PRIMARY KEY,
  name          TEXT,
  note          TEXT,
  bz            INTEGER DEFAULT 0,
  hy            INTEGER DEFAULT 0,
  dq            INTEGER DEFAULT 0,
  sort          INTEGER DEFAULT 0,
  zdy           BOOLEAN DEFAULT 0,
  plid          INTEGER DEFAULT 0,
  plurl         TEXT,
  plvalue       TEXT,
  indexurl      TEXT,
  tableurl      TEXT,
  tabletemplate TEXT,
  pagecount     INTEGER DEFAULT 0,
  pagecs        TEXT,
  wcpage        INTEGER DEFAULT 0,
  PageIndex     INTEGER DEFAULT 0,
  zt            INTEGER DEFAULT 0,
  resultcount   INTEGER DEFAULT 0,
  wxresult      INTEGER DEFAULT 0,
  cookie        TEXT,
  bm            INTEGER DEFAULT 0,
  refererbz     BOOLEAN DEFAULT 0,
  ComName       TEXT,
  ComLxr        TEXT,
  ComZW         TEXT,
  ComJYFW       TEXT,
  ComTel        TEXT,
  ComFax        TEXT,
  ComAddress    TEXT,
  ComPostCode   TEXT,
  ComEmail      TEXT,
  ComUrl        TEXT,
  jj            TEXT,
  commobile     TEXT,
  updateDate    DATETIME,
  engineid      VARCHAR(50),
  cs1 TEXT, cs2 TEXT, cs3 TEXT, cs4 TEXT, cs5 TEXT, cs6 TEXT, cs7 TEXT, cs8 TEXT
);

CREATE TABLE dqb (
  id       INTEGER PRIMARY KEY,
  name     TEXT,
  ParentID INTEGER DEFAULT 0,
  keyword  TEXT,
  sortid   INT
);

CREATE TABLE hyb (
  id       INTEGER PRIMARY KEY,
  name     TEXT,
  ParentID INTEGER DEFAULT 0,
  keyword  TEXT,
  sortid   INT
);

CREATE TABLE dqlist (
  name   TEXT,
  sortid INTEGER
);

CREATE TABLE dqdyb (
  engineid INTEGER,
  dqname   TEXT,
  dycode   TEXT
);

CREATE TABLE fieldcaption (
  id           INTEGER PRIMARY KEY,
  tablename    TEXT,
  fieldname    TEXT,
  fieldcaption TEXT,
  comname      TEXT,
  keyword      TEXT
);

-- Each engine's last health check: the page count found, the company links of each list page
-- checked ("," joined), the company pages sampled and, per record field, on how many of them
-- it had a value ("code=count" pairs, "," joined).
CREATE TABLE enginecheck (
  engineid  INTEGER PRIMARY KEY,
  checkdate DATETIME,
  pagecount INTEGER,
  listlinks TEXT,
  sampled   INTEGER,
  fills     TEXT
);

CREATE INDEX engine_list ON engine (bz, dq, hy);
CREATE INDEX dqdyb_engine ON dqdyb (engineid, dqname);
