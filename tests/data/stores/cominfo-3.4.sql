-- A company store as version 3.4 wrote it: no extra fields, no MsgMod and LinkLog.
CREATE TABLE cominfo (
  id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(30), lxr VARCHAR(16), zw VARCHAR(16),
  jyfw VARCHAR(150), tel VARCHAR(26), mobile VARCHAR(30), fax VARCHAR(26), address VARCHAR(100),
  postcode VARCHAR(10), email VARCHAR(30), url VARCHAR(200), jj TEXT, notefrom VARCHAR(200),
  engineid INTEGER, loaddate DATETIME, favid INTEGER DEFAULT 0);
CREATE TABLE XTCS (CSMC VARCHAR(50) PRIMARY KEY, ZFCS TEXT);
CREATE TABLE fav (ID INTEGER PRIMARY KEY, Name TEXT, ParentID INTEGER DEFAULT 0,
  imageindex INTEGER DEFAULT 2);
CREATE TABLE mailmb (title TEXT, body TEXT);
INSERT INTO XTCS (CSMC, ZFCS) VALUES ('SoftVer', '3.4');
INSERT INTO cominfo (name, engineid) VALUES ('某公司', 3);
