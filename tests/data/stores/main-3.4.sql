-- An engine store as version 3.4 wrote it: no updateDate/engineid, no extra-field template
-- columns, no sortid in the category tables, no extra-field captions.
CREATE TABLE engine (
  id INTEGER PRIMARY KEY, name TEXT, note TEXT, bz INTEGER DEFAULT 0, hy INTEGER DEFAULT 0,
  dq INTEGER DEFAULT 0, sort INTEGER DEFAULT 0, zdy BOOLEAN DEFAULT 0, plid INTEGER DEFAULT 0,
  plurl TEXT, plvalue TEXT, indexurl TEXT, tableurl TEXT, tabletemplate TEXT,
  pagecount INTEGER DEFAULT 0, pagecs TEXT, wcpage INTEGER DEFAULT 0, PageIndex INTEGER DEFAULT 0,
  zt INTEGER DEFAULT 0, resultcount INTEGER DEFAULT 0, wxresult INTEGER DEFAULT 0, cookie TEXT,
  bm INTEGER DEFAULT 0, refererbz BOOLEAN DEFAULT 0, ComName TEXT, ComLxr TEXT, ComZW TEXT,
  ComJYFW TEXT, ComTel TEXT, ComFax TEXT, ComAddress TEXT, ComPostCode TEXT, ComEmail TEXT,
  ComUrl TEXT, jj TEXT, commobile TEXT);
CREATE TABLE dqb (id INTEGER PRIMARY KEY, name TEXT, ParentID INTEGER DEFAULT 0, keyword TEXT);
CREATE TABLE hyb (id INTEGER PRIMARY KEY, name TEXT, ParentID INTEGER DEFAULT 0, keyword TEXT);
CREATE TABLE dqlist (name TEXT, sortid INTEGER);
CREATE TABLE dqdyb (engineid INTEGER, dqname TEXT, dycode TEXT);
CREATE TABLE fieldcaption (id INTEGER PRIMARY KEY, tablename TEXT, fieldname TEXT,
  fieldcaption TEXT, comname TEXT, keyword TEXT);
INSERT INTO engine (id, name, bz, dq) VALUES (3, '甲', 0, 1), (8, '乙', 1, 0);
INSERT INTO dqb (id, name, ParentID) VALUES (1, '北京', 0);
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname)
  VALUES (1, 'cominfo', 'ComName', '公司名称', 'name');
