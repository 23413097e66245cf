-- Starting data set of the engine store.

-- Region tree. The tree is read in sortid order and a row whose parent is not in the tree yet
-- lands at the top level, so every city sorts after its province. Region ids stay below 1000,
-- clear of the industry ids.
-- Provincial-level divisions: municipalities, provinces, autonomous regions, then the SARs.
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (1, '北京', 0, '北京,北京市,京', 1);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (2, '上海', 0, '上海,上海市,沪', 2);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (3, '天津', 0, '天津,天津市,津', 3);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (4, '重庆', 0, '重庆,重庆市,渝', 4);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (5, '河北', 0, '河北,河北省,冀', 5);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (6, '山西', 0, '山西,山西省,晋', 6);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (7, '辽宁', 0, '辽宁,辽宁省,辽', 7);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (8, '吉林', 0, '吉林,吉林省,吉', 8);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (9, '黑龙江', 0, '黑龙江,黑龙江省,黑', 9);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (10, '江苏', 0, '江苏,江苏省,苏', 10);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (11, '浙江', 0, '浙江,浙江省,浙', 11);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (12, '安徽', 0, '安徽,安徽省,皖', 12);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (13, '福建', 0, '福建,福建省,闽', 13);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (14, '江西', 0, '江西,江西省,赣', 14);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (15, '山东', 0, '山东,山东省,鲁', 15);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (16, '河南', 0, '河南,河南省,豫', 16);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (17, '湖北', 0, '湖北,湖北省,鄂', 17);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (18, '湖南', 0, '湖南,湖南省,湘', 18);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (19, '广东', 0, '广东,广东省,粤', 19);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (20, '海南', 0, '海南,海南省,琼', 20);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (21, '四川', 0, '四川,四川省,川,蜀', 21);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (22, '贵州', 0, '贵州,贵州省,黔,贵', 22);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (23, '云南', 0, '云南,云南省,滇,云', 23);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (24, '陕西', 0, '陕西,陕西省,陕,秦', 24);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (25, '甘肃', 0, '甘肃,甘肃省,甘,陇', 25);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (26, '青海', 0, '青海,青海省,青', 26);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (27, '台湾', 0, '台湾,台湾省,台', 27);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (28, '内蒙古', 0, '内蒙古,内蒙古自治区,蒙', 28);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (29, '广西', 0, '广西,广西壮族自治区,桂', 29);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (30, '西藏', 0, '西藏,西藏自治区,藏', 30);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (31, '宁夏', 0, '宁夏,宁夏回族自治区,宁', 31);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (32, '新疆', 0, '新疆,新疆维吾尔自治区,新', 32);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (33, '香港', 0, '香港,香港特别行政区,港', 33);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (34, '澳门', 0, '澳门,澳门特别行政区,澳', 34);

-- Prefecture-level cities of Hebei
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (35, '石家庄', 5, '石家庄,石家庄市', 35);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (36, '唐山', 5, '唐山,唐山市', 36);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (37, '秦皇岛', 5, '秦皇岛,秦皇岛市', 37);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (38, '邯郸', 5, '邯郸,邯郸市', 38);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (39, '邢台', 5, '邢台,邢台市', 39);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (40, '保定', 5, '保定,保定市', 40);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (41, '张家口', 5, '张家口,张家口市', 41);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (42, '承德', 5, '承德,承德市', 42);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (43, '沧州', 5, '沧州,沧州市', 43);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (44, '廊坊', 5, '廊坊,廊坊市', 44);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (45, '衡水', 5, '衡水,衡水市', 45);

-- Prefecture-level cities of Shanxi
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (46, '太原', 6, '太原,太原市', 46);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (47, '大同', 6, '大同,大同市', 47);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (48, '阳泉', 6, '阳泉,阳泉市', 48);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (49, '长治', 6, '长治,长治市', 49);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (50, '晋城', 6, '晋城,晋城市', 50);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (51, '朔州', 6, '朔州,朔州市', 51);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (52, '晋中', 6, '晋中,晋中市', 52);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (53, '运城', 6, '运城,运城市', 53);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (54, '忻州', 6, '忻州,忻州市', 54);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (55, '临汾', 6, '临汾,临汾市', 55);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (56, '吕梁', 6, '吕梁,吕梁市', 56);

-- Prefecture-level cities of Liaoning
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (57, '沈阳', 7, '沈阳,沈阳市', 57);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (58, '大连', 7, '大连,大连市', 58);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (59, '鞍山', 7, '鞍山,鞍山市', 59);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (60, '抚顺', 7, '抚顺,抚顺市', 60);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (61, '本溪', 7, '本溪,本溪市', 61);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (62, '丹东', 7, '丹东,丹东市', 62);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (63, '锦州', 7, '锦州,锦州市', 63);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (64, '营口', 7, '营口,营口市', 64);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (65, '阜新', 7, '阜新,阜新市', 65);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (66, '辽阳', 7, '辽阳,辽阳市', 66);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (67, '盘锦', 7, '盘锦,盘锦市', 67);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (68, '铁岭', 7, '铁岭,铁岭市', 68);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (69, '朝阳', 7, '朝阳,朝阳市', 69);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (70, '葫芦岛', 7, '葫芦岛,葫芦岛市', 70);

-- Prefecture-level cities of Jilin
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (71, '长春', 8, '长春,长春市', 71);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (72, '吉林', 8, '吉林,吉林市', 72);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (73, '四平', 8, '四平,四平市', 73);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (74, '辽源', 8, '辽源,辽源市', 74);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (75, '通化', 8, '通化,通化市', 75);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (76, '白山', 8, '白山,白山市', 76);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (77, '松原', 8, '松原,松原市', 77);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (78, '白城', 8, '白城,白城市', 78);

-- Prefecture-level cities of Heilongjiang
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (79, '哈尔滨', 9, '哈尔滨,哈尔滨市', 79);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (80, '齐齐哈尔', 9, '齐齐哈尔,齐齐哈尔市', 80);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (81, '鸡西', 9, '鸡西,鸡西市', 81);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (82, '鹤岗', 9, '鹤岗,鹤岗市', 82);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (83, '双鸭山', 9, '双鸭山,双鸭山市', 83);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (84, '大庆', 9, '大庆,大庆市', 84);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (85, '伊春', 9, '伊春,伊春市', 85);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (86, '佳木斯', 9, '佳木斯,佳木斯市', 86);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (87, '七台河', 9, '七台河,七台河市', 87);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (88, '牡丹江', 9, '牡丹江,牡丹江市', 88);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (89, '黑河', 9, '黑河,黑河市', 89);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (90, '绥化', 9, '绥化,绥化市', 90);

-- Prefecture-level cities of Jiangsu
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (91, '南京', 10, '南京,南京市', 91);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (92, '无锡', 10, '无锡,无锡市', 92);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (93, '徐州', 10, '徐州,徐州市', 93);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (94, '常州', 10, '常州,常州市', 94);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (95, '苏州', 10, '苏州,苏州市', 95);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (96, '南通', 10, '南通,南通市', 96);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (97, '连云港', 10, '连云港,连云港市', 97);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (98, '淮安', 10, '淮安,淮安市', 98);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (99, '盐城', 10, '盐城,盐城市', 99);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (100, '扬州', 10, '扬州,扬州市', 100);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (101, '镇江', 10, '镇江,镇江市', 101);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (102, '泰州', 10, '泰州,泰州市', 102);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (103, '宿迁', 10, '宿迁,宿迁市', 103);

-- Prefecture-level cities of Zhejiang
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (104, '杭州', 11, '杭州,杭州市', 104);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (105, '宁波', 11, '宁波,宁波市', 105);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (106, '温州', 11, '温州,温州市', 106);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (107, '嘉兴', 11, '嘉兴,嘉兴市', 107);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (108, '湖州', 11, '湖州,湖州市', 108);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (109, '绍兴', 11, '绍兴,绍兴市', 109);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (110, '金华', 11, '金华,金华市', 110);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (111, '衢州', 11, '衢州,衢州市', 111);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (112, '舟山', 11, '舟山,舟山市', 112);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (113, '台州', 11, '台州,台州市', 113);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (114, '丽水', 11, '丽水,丽水市', 114);

-- Prefecture-level cities of Anhui
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (115, '合肥', 12, '合肥,合肥市', 115);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (116, '芜湖', 12, '芜湖,芜湖市', 116);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (117, '蚌埠', 12, '蚌埠,蚌埠市', 117);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (118, '淮南', 12, '淮南,淮南市', 118);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (119, '马鞍山', 12, '马鞍山,马鞍山市', 119);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (120, '淮北', 12, '淮北,淮北市', 120);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (121, '铜陵', 12, '铜陵,铜陵市', 121);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (122, '安庆', 12, '安庆,安庆市', 122);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (123, '黄山', 12, '黄山,黄山市', 123);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (124, '滁州', 12, '滁州,滁州市', 124);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (125, '阜阳', 12, '阜阳,阜阳市', 125);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (126, '宿州', 12, '宿州,宿州市', 126);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (127, '六安', 12, '六安,六安市', 127);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (128, '亳州', 12, '亳州,亳州市', 128);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (129, '池州', 12, '池州,池州市', 129);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (130, '宣城', 12, '宣城,宣城市', 130);

-- Prefecture-level cities of Fujian
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (131, '福州', 13, '福州,福州市', 131);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (132, '厦门', 13, '厦门,厦门市', 132);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (133, '莆田', 13, '莆田,莆田市', 133);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (134, '三明', 13, '三明,三明市', 134);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (135, '泉州', 13, '泉州,泉州市', 135);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (136, '漳州', 13, '漳州,漳州市', 136);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (137, '南平', 13, '南平,南平市', 137);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (138, '龙岩', 13, '龙岩,龙岩市', 138);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (139, '宁德', 13, '宁德,宁德市', 139);

-- Prefecture-level cities of Jiangxi
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (140, '南昌', 14, '南昌,南昌市', 140);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (141, '景德镇', 14, '景德镇,景德镇市', 141);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (142, '萍乡', 14, '萍乡,萍乡市', 142);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (143, '九江', 14, '九江,九江市', 143);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (144, '新余', 14, '新余,新余市', 144);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (145, '鹰潭', 14, '鹰潭,鹰潭市', 145);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (146, '赣州', 14, '赣州,赣州市', 146);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (147, '吉安', 14, '吉安,吉安市', 147);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (148, '宜春', 14, '宜春,宜春市', 148);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (149, '抚州', 14, '抚州,抚州市', 149);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (150, '上饶', 14, '上饶,上饶市', 150);

-- Prefecture-level cities of Shandong
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (151, '济南', 15, '济南,济南市', 151);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (152, '青岛', 15, '青岛,青岛市', 152);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (153, '淄博', 15, '淄博,淄博市', 153);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (154, '枣庄', 15, '枣庄,枣庄市', 154);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (155, '东营', 15, '东营,东营市', 155);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (156, '烟台', 15, '烟台,烟台市', 156);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (157, '潍坊', 15, '潍坊,潍坊市', 157);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (158, '济宁', 15, '济宁,济宁市', 158);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (159, '泰安', 15, '泰安,泰安市', 159);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (160, '威海', 15, '威海,威海市', 160);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (161, '日照', 15, '日照,日照市', 161);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (162, '临沂', 15, '临沂,临沂市', 162);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (163, '德州', 15, '德州,德州市', 163);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (164, '聊城', 15, '聊城,聊城市', 164);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (165, '滨州', 15, '滨州,滨州市', 165);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (166, '菏泽', 15, '菏泽,菏泽市', 166);

-- Prefecture-level cities of Henan
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (167, '郑州', 16, '郑州,郑州市', 167);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (168, '开封', 16, '开封,开封市', 168);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (169, '洛阳', 16, '洛阳,洛阳市', 169);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (170, '平顶山', 16, '平顶山,平顶山市', 170);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (171, '安阳', 16, '安阳,安阳市', 171);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (172, '鹤壁', 16, '鹤壁,鹤壁市', 172);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (173, '新乡', 16, '新乡,新乡市', 173);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (174, '焦作', 16, '焦作,焦作市', 174);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (175, '濮阳', 16, '濮阳,濮阳市', 175);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (176, '许昌', 16, '许昌,许昌市', 176);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (177, '漯河', 16, '漯河,漯河市', 177);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (178, '三门峡', 16, '三门峡,三门峡市', 178);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (179, '南阳', 16, '南阳,南阳市', 179);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (180, '商丘', 16, '商丘,商丘市', 180);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (181, '信阳', 16, '信阳,信阳市', 181);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (182, '周口', 16, '周口,周口市', 182);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (183, '驻马店', 16, '驻马店,驻马店市', 183);

-- Prefecture-level cities of Hubei
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (184, '武汉', 17, '武汉,武汉市', 184);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (185, '黄石', 17, '黄石,黄石市', 185);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (186, '十堰', 17, '十堰,十堰市', 186);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (187, '宜昌', 17, '宜昌,宜昌市', 187);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (188, '襄阳', 17, '襄阳,襄阳市', 188);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (189, '鄂州', 17, '鄂州,鄂州市', 189);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (190, '荆门', 17, '荆门,荆门市', 190);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (191, '孝感', 17, '孝感,孝感市', 191);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (192, '荆州', 17, '荆州,荆州市', 192);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (193, '黄冈', 17, '黄冈,黄冈市', 193);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (194, '咸宁', 17, '咸宁,咸宁市', 194);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (195, '随州', 17, '随州,随州市', 195);

-- Prefecture-level cities of Hunan
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (196, '长沙', 18, '长沙,长沙市', 196);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (197, '株洲', 18, '株洲,株洲市', 197);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (198, '湘潭', 18, '湘潭,湘潭市', 198);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (199, '衡阳', 18, '衡阳,衡阳市', 199);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (200, '邵阳', 18, '邵阳,邵阳市', 200);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (201, '岳阳', 18, '岳阳,岳阳市', 201);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (202, '常德', 18, '常德,常德市', 202);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (203, '张家界', 18, '张家界,张家界市', 203);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (204, '益阳', 18, '益阳,益阳市', 204);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (205, '郴州', 18, '郴州,郴州市', 205);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (206, '永州', 18, '永州,永州市', 206);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (207, '怀化', 18, '怀化,怀化市', 207);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (208, '娄底', 18, '娄底,娄底市', 208);

-- Prefecture-level cities of Guangdong
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (209, '广州', 19, '广州,广州市', 209);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (210, '韶关', 19, '韶关,韶关市', 210);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (211, '深圳', 19, '深圳,深圳市', 211);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (212, '珠海', 19, '珠海,珠海市', 212);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (213, '汕头', 19, '汕头,汕头市', 213);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (214, '佛山', 19, '佛山,佛山市', 214);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (215, '江门', 19, '江门,江门市', 215);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (216, '湛江', 19, '湛江,湛江市', 216);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (217, '茂名', 19, '茂名,茂名市', 217);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (218, '肇庆', 19, '肇庆,肇庆市', 218);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (219, '惠州', 19, '惠州,惠州市', 219);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (220, '梅州', 19, '梅州,梅州市', 220);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (221, '汕尾', 19, '汕尾,汕尾市', 221);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (222, '河源', 19, '河源,河源市', 222);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (223, '阳江', 19, '阳江,阳江市', 223);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (224, '清远', 19, '清远,清远市', 224);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (225, '东莞', 19, '东莞,东莞市', 225);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (226, '中山', 19, '中山,中山市', 226);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (227, '潮州', 19, '潮州,潮州市', 227);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (228, '揭阳', 19, '揭阳,揭阳市', 228);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (229, '云浮', 19, '云浮,云浮市', 229);

-- Prefecture-level cities of Hainan
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (230, '海口', 20, '海口,海口市', 230);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (231, '三亚', 20, '三亚,三亚市', 231);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (232, '三沙', 20, '三沙,三沙市', 232);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (233, '儋州', 20, '儋州,儋州市', 233);

-- Prefecture-level cities of Sichuan
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (234, '成都', 21, '成都,成都市', 234);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (235, '自贡', 21, '自贡,自贡市', 235);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (236, '攀枝花', 21, '攀枝花,攀枝花市', 236);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (237, '泸州', 21, '泸州,泸州市', 237);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (238, '德阳', 21, '德阳,德阳市', 238);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (239, '绵阳', 21, '绵阳,绵阳市', 239);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (240, '广元', 21, '广元,广元市', 240);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (241, '遂宁', 21, '遂宁,遂宁市', 241);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (242, '内江', 21, '内江,内江市', 242);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (243, '乐山', 21, '乐山,乐山市', 243);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (244, '南充', 21, '南充,南充市', 244);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (245, '眉山', 21, '眉山,眉山市', 245);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (246, '宜宾', 21, '宜宾,宜宾市', 246);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (247, '广安', 21, '广安,广安市', 247);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (248, '达州', 21, '达州,达州市', 248);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (249, '雅安', 21, '雅安,雅安市', 249);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (250, '巴中', 21, '巴中,巴中市', 250);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (251, '资阳', 21, '资阳,资阳市', 251);

-- Prefecture-level cities of Guizhou
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (252, '贵阳', 22, '贵阳,贵阳市', 252);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (253, '六盘水', 22, '六盘水,六盘水市', 253);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (254, '遵义', 22, '遵义,遵义市', 254);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (255, '安顺', 22, '安顺,安顺市', 255);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (256, '毕节', 22, '毕节,毕节市', 256);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (257, '铜仁', 22, '铜仁,铜仁市', 257);

-- Prefecture-level cities of Yunnan
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (258, '昆明', 23, '昆明,昆明市', 258);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (259, '曲靖', 23, '曲靖,曲靖市', 259);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (260, '玉溪', 23, '玉溪,玉溪市', 260);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (261, '保山', 23, '保山,保山市', 261);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (262, '昭通', 23, '昭通,昭通市', 262);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (263, '丽江', 23, '丽江,丽江市', 263);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (264, '普洱', 23, '普洱,普洱市', 264);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (265, '临沧', 23, '临沧,临沧市', 265);

-- Prefecture-level cities of Shaanxi
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (266, '西安', 24, '西安,西安市', 266);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (267, '铜川', 24, '铜川,铜川市', 267);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (268, '宝鸡', 24, '宝鸡,宝鸡市', 268);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (269, '咸阳', 24, '咸阳,咸阳市', 269);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (270, '渭南', 24, '渭南,渭南市', 270);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (271, '延安', 24, '延安,延安市', 271);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (272, '汉中', 24, '汉中,汉中市', 272);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (273, '榆林', 24, '榆林,榆林市', 273);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (274, '安康', 24, '安康,安康市', 274);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (275, '商洛', 24, '商洛,商洛市', 275);

-- Prefecture-level cities of Gansu
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (276, '兰州', 25, '兰州,兰州市', 276);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (277, '嘉峪关', 25, '嘉峪关,嘉峪关市', 277);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (278, '金昌', 25, '金昌,金昌市', 278);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (279, '白银', 25, '白银,白银市', 279);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (280, '天水', 25, '天水,天水市', 280);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (281, '武威', 25, '武威,武威市', 281);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (282, '张掖', 25, '张掖,张掖市', 282);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (283, '平凉', 25, '平凉,平凉市', 283);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (284, '酒泉', 25, '酒泉,酒泉市', 284);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (285, '庆阳', 25, '庆阳,庆阳市', 285);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (286, '定西', 25, '定西,定西市', 286);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (287, '陇南', 25, '陇南,陇南市', 287);

-- Prefecture-level cities of Qinghai
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (288, '西宁', 26, '西宁,西宁市', 288);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (289, '海东', 26, '海东,海东市', 289);

-- Prefecture-level cities of Inner Mongolia
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (290, '呼和浩特', 28, '呼和浩特,呼和浩特市', 290);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (291, '包头', 28, '包头,包头市', 291);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (292, '乌海', 28, '乌海,乌海市', 292);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (293, '赤峰', 28, '赤峰,赤峰市', 293);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (294, '通辽', 28, '通辽,通辽市', 294);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (295, '鄂尔多斯', 28, '鄂尔多斯,鄂尔多斯市', 295);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (296, '呼伦贝尔', 28, '呼伦贝尔,呼伦贝尔市', 296);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (297, '巴彦淖尔', 28, '巴彦淖尔,巴彦淖尔市', 297);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (298, '乌兰察布', 28, '乌兰察布,乌兰察布市', 298);

-- Prefecture-level cities of Guangxi
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (299, '南宁', 29, '南宁,南宁市', 299);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (300, '柳州', 29, '柳州,柳州市', 300);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (301, '桂林', 29, '桂林,桂林市', 301);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (302, '梧州', 29, '梧州,梧州市', 302);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (303, '北海', 29, '北海,北海市', 303);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (304, '防城港', 29, '防城港,防城港市', 304);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (305, '钦州', 29, '钦州,钦州市', 305);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (306, '贵港', 29, '贵港,贵港市', 306);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (307, '玉林', 29, '玉林,玉林市', 307);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (308, '百色', 29, '百色,百色市', 308);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (309, '贺州', 29, '贺州,贺州市', 309);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (310, '河池', 29, '河池,河池市', 310);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (311, '来宾', 29, '来宾,来宾市', 311);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (312, '崇左', 29, '崇左,崇左市', 312);

-- Prefecture-level cities of Tibet
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (313, '拉萨', 30, '拉萨,拉萨市', 313);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (314, '日喀则', 30, '日喀则,日喀则市', 314);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (315, '昌都', 30, '昌都,昌都市', 315);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (316, '林芝', 30, '林芝,林芝市', 316);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (317, '山南', 30, '山南,山南市', 317);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (318, '那曲', 30, '那曲,那曲市', 318);

-- Prefecture-level cities of Ningxia
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (319, '银川', 31, '银川,银川市', 319);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (320, '石嘴山', 31, '石嘴山,石嘴山市', 320);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (321, '吴忠', 31, '吴忠,吴忠市', 321);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (322, '固原', 31, '固原,固原市', 322);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (323, '中卫', 31, '中卫,中卫市', 323);

-- Prefecture-level cities of Xinjiang
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (324, '乌鲁木齐', 32, '乌鲁木齐,乌鲁木齐市', 324);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (325, '克拉玛依', 32, '克拉玛依,克拉玛依市', 325);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (326, '吐鲁番', 32, '吐鲁番,吐鲁番市', 326);
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (327, '哈密', 32, '哈密,哈密市', 327);

-- Regions offered by the region box of the keyword page.
INSERT INTO dqlist (name, sortid) VALUES ('北京', 1);
INSERT INTO dqlist (name, sortid) VALUES ('上海', 2);
INSERT INTO dqlist (name, sortid) VALUES ('天津', 3);
INSERT INTO dqlist (name, sortid) VALUES ('重庆', 4);
INSERT INTO dqlist (name, sortid) VALUES ('河北', 5);
INSERT INTO dqlist (name, sortid) VALUES ('山西', 6);
INSERT INTO dqlist (name, sortid) VALUES ('辽宁', 7);
INSERT INTO dqlist (name, sortid) VALUES ('吉林', 8);
INSERT INTO dqlist (name, sortid) VALUES ('黑龙江', 9);
INSERT INTO dqlist (name, sortid) VALUES ('江苏', 10);
INSERT INTO dqlist (name, sortid) VALUES ('浙江', 11);
INSERT INTO dqlist (name, sortid) VALUES ('安徽', 12);
INSERT INTO dqlist (name, sortid) VALUES ('福建', 13);
INSERT INTO dqlist (name, sortid) VALUES ('江西', 14);
INSERT INTO dqlist (name, sortid) VALUES ('山东', 15);
INSERT INTO dqlist (name, sortid) VALUES ('河南', 16);
INSERT INTO dqlist (name, sortid) VALUES ('湖北', 17);
INSERT INTO dqlist (name, sortid) VALUES ('湖南', 18);
INSERT INTO dqlist (name, sortid) VALUES ('广东', 19);
INSERT INTO dqlist (name, sortid) VALUES ('海南', 20);
INSERT INTO dqlist (name, sortid) VALUES ('四川', 21);
INSERT INTO dqlist (name, sortid) VALUES ('贵州', 22);
INSERT INTO dqlist (name, sortid) VALUES ('云南', 23);
INSERT INTO dqlist (name, sortid) VALUES ('陕西', 24);
INSERT INTO dqlist (name, sortid) VALUES ('甘肃', 25);
INSERT INTO dqlist (name, sortid) VALUES ('青海', 26);
INSERT INTO dqlist (name, sortid) VALUES ('台湾', 27);
INSERT INTO dqlist (name, sortid) VALUES ('内蒙古', 28);
INSERT INTO dqlist (name, sortid) VALUES ('广西', 29);
INSERT INTO dqlist (name, sortid) VALUES ('西藏', 30);
INSERT INTO dqlist (name, sortid) VALUES ('宁夏', 31);
INSERT INTO dqlist (name, sortid) VALUES ('新疆', 32);
INSERT INTO dqlist (name, sortid) VALUES ('香港', 33);
INSERT INTO dqlist (name, sortid) VALUES ('澳门', 34);
INSERT INTO dqlist (name, sortid) VALUES ('广州', 35);
INSERT INTO dqlist (name, sortid) VALUES ('深圳', 36);
INSERT INTO dqlist (name, sortid) VALUES ('东莞', 37);
INSERT INTO dqlist (name, sortid) VALUES ('佛山', 38);
INSERT INTO dqlist (name, sortid) VALUES ('杭州', 39);
INSERT INTO dqlist (name, sortid) VALUES ('宁波', 40);
INSERT INTO dqlist (name, sortid) VALUES ('温州', 41);
INSERT INTO dqlist (name, sortid) VALUES ('南京', 42);
INSERT INTO dqlist (name, sortid) VALUES ('苏州', 43);
INSERT INTO dqlist (name, sortid) VALUES ('无锡', 44);
INSERT INTO dqlist (name, sortid) VALUES ('青岛', 45);
INSERT INTO dqlist (name, sortid) VALUES ('厦门', 46);
INSERT INTO dqlist (name, sortid) VALUES ('武汉', 47);
INSERT INTO dqlist (name, sortid) VALUES ('成都', 48);
INSERT INTO dqlist (name, sortid) VALUES ('大连', 49);
INSERT INTO dqlist (name, sortid) VALUES ('沈阳', 50);
INSERT INTO dqlist (name, sortid) VALUES ('西安', 51);

-- Industry tree. Rows are read in descending id order and attached to the first node found
-- with their ParentID, so each industry's id is above those of its sub-industries, and the
-- ids (1000 and up) never meet a region id. Display order follows descending ids.
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1400, '机械设备', 0, '机械,设备,机床,机电,机器,机械设备');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1399, '通用机械', 1400, '通用机械,轴承,齿轮,减速机,传动');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1398, '工程机械', 1400, '工程机械,挖掘机,装载机,起重机,叉车');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1397, '农业机械', 1400, '农业机械,农机,拖拉机,收割机');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1396, '包装机械', 1400, '包装机械,包装机,灌装机,封口机');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1395, '食品机械', 1400, '食品机械,食品加工设备,饮料设备');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1394, '纺织机械', 1400, '纺织机械,织机,纺机,缝纫机');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1393, '机床', 1400, '机床,数控机床,车床,铣床,加工中心');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1392, '泵阀', 1400, '泵,阀门,水泵,油泵,管件');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1380, '电子电工', 0, '电子,电工,电气,电器,电子电工');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1379, '电子元器件', 1380, '电子元器件,元器件,集成电路,电容,电阻,芯片');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1378, '电工电气', 1380, '电工电气,开关,配电,变压器,断路器');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1377, '仪器仪表', 1380, '仪器仪表,仪器,仪表,传感器,测量');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1376, '照明灯具', 1380, '照明,灯具,LED,灯饰,光源');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1375, '电线电缆', 1380, '电线,电缆,电线电缆,线缆');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1374, '电池电源', 1380, '电池,电源,蓄电池,充电器,UPS');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1360, '化工', 0, '化工,化学,化工原料,化工产品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1359, '化工原料', 1360, '化工原料,有机化工,无机化工,化学试剂');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1358, '塑料橡胶', 1360, '塑料,橡胶,塑胶,树脂,塑料制品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1357, '涂料油漆', 1360, '涂料,油漆,颜料,油墨');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1356, '精细化工', 1360, '精细化工,助剂,添加剂,胶粘剂');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1355, '日用化学品', 1360, '日化,日用化学品,化妆品,洗涤用品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1340, '纺织服装', 0, '纺织,服装,服饰,纺织服装');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1339, '纺织面料', 1340, '面料,布料,纱线,纺织品,坯布');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1338, '服装', 1340, '服装,时装,制服,童装,内衣');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1337, '鞋帽', 1340, '鞋,鞋帽,鞋业,帽子');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1336, '皮革箱包', 1340, '皮革,箱包,皮具,皮包');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1335, '家纺', 1340, '家纺,床上用品,毛巾,窗帘');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1320, '建筑建材', 0, '建筑,建材,装修,装饰,建筑建材');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1319, '建筑材料', 1320, '建筑材料,水泥,钢筋,砂石,防水材料');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1318, '建筑装饰', 1320, '建筑装饰,装修,装潢,装饰工程');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1317, '陶瓷卫浴', 1320, '陶瓷,瓷砖,卫浴,洁具');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1316, '门窗', 1320, '门窗,铝合金门窗,塑钢门窗,防盗门');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1315, '石材', 1320, '石材,大理石,花岗岩');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1314, '建筑工程', 1320, '建筑工程,施工,工程承包,钢结构');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1300, '食品饮料', 0, '食品,饮料,食品饮料,食品加工');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1299, '食品加工', 1300, '食品加工,食品厂,肉制品,速冻食品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1298, '饮料酒水', 1300, '饮料,酒水,白酒,啤酒,葡萄酒,矿泉水');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1297, '粮油', 1300, '粮油,大米,面粉,食用油');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1296, '调味品', 1300, '调味品,酱油,食醋,味精,香料');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1295, '休闲食品', 1300, '休闲食品,糖果,饼干,糕点,零食');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1294, '茶叶', 1300, '茶叶,茶,绿茶,红茶');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1280, '医药保健', 0, '医药,药品,保健,医疗,医药保健');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1279, '药品', 1280, '药品,西药,制药,原料药');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1278, '医疗器械', 1280, '医疗器械,医疗设备,医用耗材');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1277, '保健品', 1280, '保健品,营养品,保健食品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1276, '中药材', 1280, '中药材,中药,中成药,药材');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1260, '汽车配件', 0, '汽车,汽配,汽车配件,汽车零部件');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1259, '汽车零部件', 1260, '汽车零部件,发动机配件,刹车片,底盘');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1258, '汽车用品', 1260, '汽车用品,汽车装饰,车载');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1257, '摩托车配件', 1260, '摩托车,摩托车配件,电动车');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1256, '汽车维修', 1260, '汽车维修,汽修,保养,汽车美容');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1240, '五金工具', 0, '五金,工具,五金工具,五金制品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1239, '五金配件', 1240, '五金配件,五金件,铰链,锁具');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1238, '手动工具', 1240, '手动工具,扳手,钳子,螺丝刀');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1237, '电动工具', 1240, '电动工具,电钻,切割机,角磨机');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1236, '紧固件', 1240, '紧固件,螺丝,螺栓,螺母,标准件');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1235, '模具', 1240, '模具,冲压模具,注塑模具,压铸模具');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1220, '办公文教', 0, '办公,文教,文具,办公用品,办公文教');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1219, '办公用品', 1220, '办公用品,办公设备,复印机,打印机,耗材');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1218, '文具', 1220, '文具,笔,本册,学生用品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1217, '体育用品', 1220, '体育用品,健身器材,运动器材');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1216, '乐器', 1220, '乐器,钢琴,吉他');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1215, '教学设备', 1220, '教学设备,教具,实验室设备');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1200, '家居用品', 0, '家居,家居用品,日用品,家用');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1199, '家具', 1200, '家具,办公家具,沙发,床,橱柜');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1198, '家用电器', 1200, '家用电器,家电,空调,冰箱,洗衣机,小家电');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1197, '厨具餐具', 1200, '厨具,餐具,锅具,刀具');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1196, '礼品工艺品', 1200, '礼品,工艺品,饰品,玩具');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1195, '日用百货', 1200, '日用百货,百货,日用品,塑料制品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1180, '印刷包装', 0, '印刷,包装,印刷包装');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1179, '印刷', 1180, '印刷,印务,彩印,印刷厂');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1178, '包装材料', 1180, '包装材料,包装制品,包装袋,包装盒');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1177, '纸制品', 1180, '纸,纸张,纸品,纸箱,纸制品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1176, '标签标牌', 1180, '标签,不干胶,标牌,商标');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1160, '农林牧渔', 0, '农业,林业,畜牧,渔业,农林牧渔');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1159, '种植', 1160, '种植,种子,种苗,花卉,苗木,蔬菜,水果');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1158, '养殖', 1160, '养殖,畜牧,禽,猪,牛,羊');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1157, '水产', 1160, '水产,渔业,海产品,水产品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1156, '饲料', 1160, '饲料,饲料添加剂,兽药');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1155, '农资', 1160, '农资,化肥,农药,农膜');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1154, '林业', 1160, '林业,木材,竹木,林产品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1140, '交通物流', 0, '交通,物流,运输,交通物流');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1139, '物流快递', 1140, '物流,快递,配送');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1138, '货运代理', 1140, '货运,货代,货运代理,海运,空运');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1137, '仓储', 1140, '仓储,仓库,冷库');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1136, '客运租车', 1140, '客运,租车,汽车租赁,旅游客运');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1120, '商务服务', 0, '商务,服务,商务服务');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1119, '广告传媒', 1120, '广告,传媒,设计,策划');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1118, '咨询', 1120, '咨询,顾问,管理咨询,投资咨询');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1117, '会展', 1120, '会展,展览,展会,会议');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1116, '法律服务', 1120, '法律,律师,律师事务所');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1115, '财务会计', 1120, '财务,会计,代理记账,审计,税务');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1114, '人力资源', 1120, '人力资源,人才,招聘,劳务,培训');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1113, '翻译', 1120, '翻译,翻译公司,口译');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1100, '计算机软件', 0, '计算机,电脑,软件,IT,计算机软件');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1099, '计算机硬件', 1100, '计算机硬件,电脑配件,服务器,显示器');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1098, '软件开发', 1100, '软件开发,软件,系统开发,应用软件');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1097, '网络服务', 1100, '网络,网站建设,网络服务,互联网');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1096, '系统集成', 1100, '系统集成,综合布线,弱电工程');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1080, '通讯产品', 0, '通讯,通信,通讯产品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1079, '手机及配件', 1080, '手机,手机配件,移动电话');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1078, '通讯设备', 1080, '通讯设备,通信设备,交换机,对讲机');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1077, '通信工程', 1080, '通信工程,光纤,基站');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1060, '冶金矿产', 0, '冶金,矿产,钢铁,金属,冶金矿产');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1059, '钢材', 1060, '钢材,钢铁,钢板,钢管,型材');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1058, '有色金属', 1060, '有色金属,铜,铝,锌,镍');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1057, '矿产品', 1060, '矿产,矿石,煤炭,非金属矿');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1056, '金属制品', 1060, '金属制品,铸件,锻件,金属加工');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1040, '能源环保', 0, '能源,环保,节能,能源环保');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1039, '电力', 1040, '电力,发电,电力设备,输变电');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1038, '石油燃料', 1040, '石油,燃料,燃气,天然气,油品');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1037, '新能源', 1040, '新能源,太阳能,风能,光伏,生物质');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1036, '环保设备', 1040, '环保设备,除尘,废气处理,环保工程');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1035, '水处理', 1040, '水处理,净水,污水处理,水处理设备');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1020, '安全防护', 0, '安全,防护,安防,安全防护');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1019, '安防监控', 1020, '安防,监控,门禁,报警');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1018, '消防', 1020, '消防,消防器材,灭火器');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1017, '劳保用品', 1020, '劳保,劳保用品,防护服,安全帽,手套');
INSERT INTO hyb (id, name, ParentID, keyword) VALUES (1016, '交通安全', 1020, '交通安全,交通设施,反光材料');

-- dqdyb stays empty: region codes come with the keyword engines that use them.

-- Harvestable record fields: the engine column holding the template, its caption, the company
-- column it fills, and the labels that mark it on a company page. The ids give the display
-- order; the template wizard relies on name, contact person and title coming first. Labels are
-- tried in their order, and a page text goes to the first row holding one of them, so the
-- specific labels come first.
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (1, 'cominfo', 'ComName', '公司名称', 'name', '公司名称,企业名称,单位名称,商家名称,厂家名称,公司名');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (2, 'cominfo', 'ComLxr', '联系人', 'lxr', '联系人,联 系 人,联络人,负责人');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (3, 'cominfo', 'ComZW', '职务', 'zw', '职务,职 务,职位,职称');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (4, 'cominfo', 'ComJYFW', '经营范围', 'jyfw', '经营范围,主营产品,主营业务,主营项目,主要产品,经营产品,业务范围,经营项目,主营');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (5, 'cominfo', 'ComTel', '电话', 'tel', '联系电话,电话,电 话,Tel,TEL,固话,座机');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (6, 'cominfo', 'commobile', '手机', 'mobile', '手机,手 机,移动电话,Mobile,MOBILE');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (7, 'cominfo', 'ComFax', '传真', 'fax', '传真,传 真,Fax,FAX');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (8, 'cominfo', 'ComAddress', '地址', 'address', '公司地址,联系地址,详细地址,经营地址,地址,地 址,Address,ADDRESS');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (9, 'cominfo', 'ComPostCode', '邮编', 'postcode', '邮编,邮政编码,邮 编,Postcode,Zip,ZIP');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (10, 'cominfo', 'ComEmail', '电子邮件', 'email', '电子邮件,电子邮箱,邮箱,E-mail,E-Mail,Email,EMAIL');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (11, 'cominfo', 'ComUrl', '公司网址', 'url', '公司网址,网址,网 址,公司主页,主页,网站,Homepage,Website,URL');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (12, 'cominfo', 'jj', '公司简介', 'jj', '公司简介,企业简介,公司介绍,企业介绍,简介,关于我们');

-- The eight extra fields, shipped so that start-up finds them in place.
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (14, 'cominfo', 'cs1', '附加1', 'cs1', NULL);
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (15, 'cominfo', 'cs2', '附加2', 'cs2', NULL);
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (16, 'cominfo', 'cs3', '附加3', 'cs3', NULL);
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (17, 'cominfo', 'cs4', '附加4', 'cs4', NULL);
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (18, 'cominfo', 'cs5', '附加5', 'cs5', NULL);
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (19, 'cominfo', 'cs6', '附加6', 'cs6', NULL);
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (20, 'cominfo', 'cs7', '附加7', 'cs7', NULL);
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (21, 'cominfo', 'cs8', '附加8', 'cs8', NULL);

-- Word lists of the template wizard. urlkey: inline tags passed over while reading link texts
-- (opening tags only: a closing tag must still end the link so that split link texts join).
-- comkey: words found in company names, contact-person texts and job titles.
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (101, 'urlkey', 'urlkey', '链接内忽略的标签', NULL, 'b,font,span,strong,em,i,u,small,big');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (102, 'comkey', 'comname', '公司名称用词', NULL, '公司,有限公司,厂,集团,商行,经营部,工作室,研究所,研究院,中心,店,门市部,事务所,批发部,合作社,商贸,贸易,实业');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (103, 'comkey', 'comlxr', '联系人用词', NULL, '先生,女士,小姐,经理,联系人,老板,厂长,主任');
INSERT INTO fieldcaption (id, tablename, fieldname, fieldcaption, comname, keyword) VALUES (104, 'comkey', 'comzw', '职务用词', NULL, '经理,总经理,副总经理,董事长,董事,总裁,主任,厂长,店长,销售经理,业务经理,业务员,销售员,总监,部长,主管,助理,秘书,法人代表,负责人');

-- Demo directory site engines (served on 127.0.0.1:8765 by scripts/demo.sh)
INSERT INTO dqb (id, name, ParentID, keyword, sortid) VALUES (900, '演示目录', 0, '演示目录,演示', 9000);
INSERT INTO engine (id, name, note, bz, hy, dq, sort, zdy, indexurl, tableurl, tabletemplate, pagecount, pagecs, wcpage, PageIndex, zt, resultcount, wxresult, cookie, bm, refererbz, ComName, ComLxr, ComZW, ComJYFW, ComTel, ComFax, ComAddress, ComPostCode, ComEmail, ComUrl, jj, commobile, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8) VALUES (9001, '演示企业名录·企业库', '数字分页；重复链接；$N$排除资讯链接；联系方式在子页面；附加字段1为注册资本', 0, 0, 900, 1, 0, 'http://127.0.0.1:8765/gb/list_1.htm', 'http://127.0.0.1:8765/gb/list_(PAGENUM).htm', '<a href="([a-z]+/\d+\.htm)" target="_blank"$N$/news/||(ID)', 4, '', 0, 0, 0, 0, 0, '', 0, 0, '8737D3C922F943E35D63374EBBE4AAB500E8974B31E8CE4382A64F19B6C7E043A1BA0BDCDCE274D64E61EB6824857371C01D95DBC777BE5257DD04CF7FE15172E13190BEEC8D4F97497C6607AEF2F05E', '联 系 人：</td><td>(.*?)</td>', '职　　务：</td><td>(.*?)</td>', '主营产品：</td><td>(.*?)</td>', '电　　话：</td><td>(.*?)</td>', '传　　真：</td><td>(:SP:)</td>', '地　　址：</td><td>(.*?)</td>', '邮　　编：</td><td>(.*?)</td>', 'mailto:([^"]+)"', '公司网址：</td><td>(.*?)</td>', '<h3>公司简介</h3>#13#10<p>(.*?)</p>', '手　　机：</td><td>(.*?)</td>', '注册资本：</td><td>(.*?)</td>', '', '', '', '', '', '', '');
INSERT INTO engine (id, name, note, bz, hy, dq, sort, zdy, indexurl, tableurl, tabletemplate, pagecount, pagecs, wcpage, PageIndex, zt, resultcount, wxresult, cookie, bm, refererbz, ComName, ComLxr, ComZW, ComJYFW, ComTel, ComFax, ComAddress, ComPostCode, ComEmail, ComUrl, jj, commobile, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8) VALUES (9002, '演示企业名录·商铺库', '偏移分页（地址表达式）；重复链接；一个页面列出三家公司', 0, 0, 900, 2, 0, 'http://127.0.0.1:8765/gb/offset_0.htm', 'http://127.0.0.1:8765/gb/offset_<((PAGENUM)-1)*10>.htm', '<a href="(shop/[^"]+\.htm)" target="_blank"||(ID)', 3, '', 0, 0, 0, 0, 0, '', 0, 0, '68F72B67447EF5E5140DA8DF414758495F747EB7FB8D182FD7CF511C434A7B02', '<dt>联系人：</dt><dd>(.*?)</dd>', '<dt>职务：</dt><dd>(.*?)</dd>', '<dt>主营业务：</dt><dd>(.*?)</dd>', '<dt>联系电话：</dt><dd>(.*?)</dd>', '<dt>传真号码：</dt><dd>(.*?)</dd>', '<dt>公司地址：</dt><dd>(.*?)</dd>', '<dt>邮政编码：</dt><dd>(.*?)</dd>', '<dt>电子邮箱：</dt><dd>(.*?)</dd>', '<dt>公司主页：</dt><dd>(.*?)</dd>', '<dt>企业简介：</dt><dd>(.*?)</dd>', '<dt>移动电话：</dt><dd>(.*?)</dd>', '', '', '', '', '', '', '', '');
INSERT INTO engine (id, name, note, bz, hy, dq, sort, zdy, indexurl, tableurl, tabletemplate, pagecount, pagecs, wcpage, PageIndex, zt, resultcount, wxresult, cookie, bm, refererbz, ComName, ComLxr, ComZW, ComJYFW, ComTel, ComFax, ComAddress, ComPostCode, ComEmail, ComUrl, jj, commobile, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8) VALUES (9003, '演示企业名录·黄页(UTF-8)', 'UTF-8页面；链接由地址模板重组；起止文字模板', 0, 0, 900, 3, 0, 'http://127.0.0.1:8765/u8/list_1.htm', 'http://127.0.0.1:8765/u8/list_(PAGENUM).htm', '<a href="com/(\d+)\.htm" target="_blank"||com/(ID).htm', 3, '', 0, 0, 0, 0, 0, '', 1, 0, '750BA460CB69777CE438B342AFDE730353BF6FC113F6FE658F1A0A680924970A', '<li><span>联系人：</span>(:SP:)</li>', '<li><span>职位：</span>(:SP:)</li>', '<li><span>主营：</span>(:SP:)</li>', '<li><span>电话：</span>(:SP:)</li>', '<li><span>传真：</span>(:SP:)</li>', '<li><span>地址：</span>(:SP:)</li>', '<li><span>邮编：</span>(:SP:)</li>', '<li><span>邮箱：</span>(:SP:)</li>', '<li><span>网址：</span>(:SP:)</li>', '<h3>公司介绍</h3><p>(.*?)</p>', '<li><span>手机：</span>(:SP:)</li>', '', '', '', '', '', '', '', '');
INSERT INTO engine (id, name, note, bz, hy, dq, sort, zdy, indexurl, tableurl, tabletemplate, pagecount, pagecs, wcpage, PageIndex, zt, resultcount, wxresult, cookie, bm, refererbz, ComName, ComLxr, ComZW, ComJYFW, ComTel, ComFax, ComAddress, ComPostCode, ComEmail, ComUrl, jj, commobile, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8) VALUES (9004, '演示企业名录·名片库', '分块模式(SPLIT)：名片的每一行是一个字段', 0, 0, 900, 4, 0, 'http://127.0.0.1:8765/card/list_1.htm', 'http://127.0.0.1:8765/card/list_(PAGENUM).htm', 'c/\d+\.htm', 1, '', 0, 0, 0, 0, 0, '', 0, 0, '6908D3F5AEE6569204C3141DC24C1C4CCE188B30D3809571527452543F5294907390A4F99B4F6309887F33BA50C5BE0F', '1', '2', '3', '20||4', '5', '7', '8', '9', '10', '11', '6', '', '', '', '', '', '', '', '');
INSERT INTO engine (id, name, note, bz, hy, dq, sort, zdy, indexurl, tableurl, tabletemplate, pagecount, pagecs, wcpage, PageIndex, zt, resultcount, wxresult, cookie, bm, refererbz, ComName, ComLxr, ComZW, ComJYFW, ComTel, ComFax, ComAddress, ComPostCode, ComEmail, ComUrl, jj, commobile, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8) VALUES (9005, '演示企业名录·关键字搜索', '关键字搜索：(KEY2)与(DQ)；由“共N页”读出页数', 1, 0, 900, 5, 0, 'http://127.0.0.1:8765/kw/list1.htm?kw=%BB%FA%D0%B5&dq=110000', 'http://127.0.0.1:8765/kw/list(PAGENUM).htm?kw=(KEY2)&dq=(DQ)', '<a href="(/kw/com/\d+\.htm)" target="_blank"||(ID)', 1, '共(\d+)页', 0, 0, 0, 0, 0, '', 0, 0, 'C01D95DBC777BE5257DD04CF7FE15172E13190BEEC8D4F97497C6607AEF2F05E', '联 系 人：</td><td>(.*?)</td>', '职　　务：</td><td>(.*?)</td>', '主营产品：</td><td>(.*?)</td>', '电　　话：</td><td>(.*?)</td>', '传　　真：</td><td>(:SP:)</td>', '地　　址：</td><td>(.*?)</td>', '邮　　编：</td><td>(.*?)</td>', 'mailto:([^"]+)"', '公司网址：</td><td>(.*?)</td>', '<h3>公司简介</h3>#13#10<p>(.*?)</p>', '手　　机：</td><td>(.*?)</td>', '', '', '', '', '', '', '', '');
INSERT INTO engine (id, name, note, bz, hy, dq, sort, zdy, indexurl, tableurl, tabletemplate, pagecount, pagecs, wcpage, PageIndex, zt, resultcount, wxresult, cookie, bm, refererbz, ComName, ComLxr, ComZW, ComJYFW, ComTel, ComFax, ComAddress, ComPostCode, ComEmail, ComUrl, jj, commobile, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8) VALUES (9006, '演示企业名录·防盗链企业库', '公司页面检查Referer：以套接字方式取页并发送所在目录', 0, 0, 900, 6, 0, 'http://127.0.0.1:8765/ref/list_1.htm', 'http://127.0.0.1:8765/ref/list_(PAGENUM).htm', '/ref/com/\d+\.htm', 2, '', 0, 0, 0, 0, 0, '', 0, 1, '68F72B67447EF5E5140DA8DF414758495F747EB7FB8D182FD7CF511C434A7B02', '<dt>联系人：</dt><dd>(.*?)</dd>', '<dt>职务：</dt><dd>(.*?)</dd>', '<dt>主营业务：</dt><dd>(.*?)</dd>', '<dt>联系电话：</dt><dd>(.*?)</dd>', '<dt>传真号码：</dt><dd>(.*?)</dd>', '<dt>公司地址：</dt><dd>(.*?)</dd>', '<dt>邮政编码：</dt><dd>(.*?)</dd>', '<dt>电子邮箱：</dt><dd>(.*?)</dd>', '<dt>公司主页：</dt><dd>(.*?)</dd>', '<dt>企业简介：</dt><dd>(.*?)</dd>', '<dt>移动电话：</dt><dd>(.*?)</dd>', '', '', '', '', '', '', '', '');
INSERT INTO dqdyb (engineid, dqname, dycode) VALUES (9005, '北京', '110000');
