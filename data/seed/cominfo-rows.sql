-- Starting data set of the company store.
INSERT INTO XTCS (CSMC, ZFCS) VALUES ('SoftVer', '3.6');

-- Expressions that find a list's page count, tried in order; each has one capture for the
-- number and no comma, because the value is split at commas. They cover "共 N 页", "页次：1/N",
-- "总页数：N", "1/N页", the address of the last-page link, "Page 1 of N" and script variables.
INSERT INTO XTCS (CSMC, ZFCS) VALUES ('maxpagecs',
  '共(?:\s|&nbsp;|<[^<>]*>)*(\d+)(?:\s|&nbsp;|<[^<>]*>)*页' || ',' ||
  '(?:页次|页码|分页)(?:\s|&nbsp;|<[^<>]*>|[:：])*\d+(?:\s|&nbsp;|<[^<>]*>)*/(?:\s|&nbsp;|<[^<>]*>)*(\d+)' || ',' ||
  '总页数(?:\s|&nbsp;|<[^<>]*>|[:：])*(\d+)' || ',' ||
  '\d+(?:\s|&nbsp;|<[^<>]*>)*/(?:\s|&nbsp;|<[^<>]*>)*(\d+)(?:\s|&nbsp;|<[^<>]*>)*页' || ',' ||
  '(?i)[?&;](?:page|p|pn|pg|pageno|pageindex|curpage|currentpage)=(\d+)[^<>]*>(?:\s|&nbsp;|<[^<>]*>)*(?:尾页|末页|最后一页|最后页)' || ',' ||
  '(\d+)(?:\.s?html?|\.aspx?|\.php|\.jsp|/)?["''][^<>]*>(?:\s|&nbsp;|<[^<>]*>)*(?:尾页|末页|最后一页|最后页)' || ',' ||
  '(?i)page\s*\d+\s*of\s*(\d+)' || ',' ||
  '(?i)(?:total_?pages?|page_?count|total_?page_?count|max_?page)["'']?\s*[=:]\s*["'']?(\d+)');

-- The mail template; COMPANY_NAME and LINKNAME are filled from the record the mail goes to.
INSERT INTO mailmb (title, body) VALUES ('COMPANY_NAME，您好！诚邀合作', '尊敬的COMPANY_NAME LINKNAME：

您好！

我们在网上看到了贵公司的信息，对贵公司的产品和服务很感兴趣，希望能与贵公司建立联系，寻求合作的机会。

如有打扰，敬请谅解。期待您的回复！

此致
敬礼！
');

-- The favourites root folder: new folders are made under a selected folder, and a folder
-- delivered with the store (image other than 2) cannot be deleted.
INSERT INTO fav (ID, Name, ParentID, imageindex) VALUES (1, '我的收藏', 0, 1);
