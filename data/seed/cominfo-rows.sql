-- Starting data set of the company store.
INSERT INTO XTCS (CSMC, ZFCS) VALUES ('SoftVer', '3.6');
