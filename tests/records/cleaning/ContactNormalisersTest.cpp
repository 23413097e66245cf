// Contact values as directory pages write them, cleaned into one written form.

#include <gtest/gtest.h>

#include "records/cleaning/ContactNormalisers.h"

namespace qorvane::records {
namespace {

TEST(ContactNormalisers, EmailRecoversDisguisedAddresses) {
  const struct {
    const char* value;
    const char* normalised;
  } cases[] = {
      {"Sales@Example.COM", "sales@example.com"},
      {"sales(at)hztextile.com", "sales@hztextile.com"},
      {"sales[at]hztextile dot com", "sales@hztextile.com"},
      {"sales#hztextile.com", "sales@hztextile.com"},
      {"ｓａｌｅｓ＠ｈｚｔｅｘｔｉｌｅ．ｃｏｍ", "sales@hztextile.com"},
      {"sales＠163。com", "sales@163.com"},
      {"sales @ 163.com", "sales@163.com"},
      {"mailto:Info@Szled.cn", "info@szled.cn"},
      {"邮箱：service@szled.cn", "service@szled.cn"},
      {"a@qq.com; b@qq.com，A@QQ.com", "a@qq.com^b@qq.com"},
      {"a@qq.com 、b@126.com.", "a@qq.com^b@126.com"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormaliseEmail(c.value), c.normalised) << c.value;
  }
}

// If any part stays invalid, the whole input comes back unchanged, so in the mixed case even the
// valid address keeps its capitals.
TEST(ContactNormalisers, EmailThatStaysInvalidIsLeftAsItWas) {
  for (const char* value : {"", "暂无", "sales@localhost", "张三@公司.com", "a@b@c.com",
                            "Ok@Example.com 和 bad@nodot", "@example.com", "see website"}) {
    EXPECT_EQ(NormaliseEmail(value), value) << value;
  }
}

// Country codes 86 and +86 become a leading 0, and brackets and blanks give one hyphen after the
// area code. Every extension form becomes 转 plus digits, repeats are dropped and numbers are
// joined with ^.
TEST(ContactNormalisers, PhonesAreWrittenInOneForm) {
  const struct {
    const char* value;
    const char* phones;
    const char* mobile;
  } cases[] = {
      {"0755-12345678", "0755-12345678", ""},
      {"电话：０７５５－１２３４５６７８", "0755-12345678", ""},
      {"(0755)12345678", "0755-12345678", ""},
      {"（0571）8765 4321", "0571-87654321", ""},
      {"+86-755-12345678", "0755-12345678", ""},
      {"86 10 12345678", "010-12345678", ""},
      {"075512345678", "0755-12345678", ""},
      {"01012345678", "010-12345678", ""},
      {"12345678", "12345678", ""},
      {"0755-12345678转801", "0755-12345678转801", ""},
      {"0755-12345678 分机 801", "0755-12345678转801", ""},
      {"0755-12345678 Ext.801", "0755-12345678转801", ""},
      {"0755-12345678-801", "0755-12345678转801", ""},
      {"0755-12345678 0755-87654321", "0755-12345678^0755-87654321", ""},
      {"0755-12345678、87654321", "0755-12345678^87654321", ""},
      {"0755-12345678/0755-12345678", "0755-12345678", ""},
      {"13812345678", "13812345678", "13812345678"},
      {"手机：138 1234 5678", "13812345678", "13812345678"},
      {"+86 138-1234-5678", "13812345678", "13812345678"},
      {"0755-12345678，13812345678；13987654321", "0755-12345678^13812345678^13987654321",
       "13812345678"},
  };
  // mobileFound carries only the first mobile number: in the mixed case 13812345678 is reported
  // while 13987654321 stays only in phones. A bare 075512345678 splits after 0755, but 01012345678
  // splits after 010.
  for (const auto& c : cases) {
    const NormalisedPhones result = NormalisePhones(c.value);
    EXPECT_EQ(result.phones, c.phones) << c.value;
    EXPECT_EQ(result.mobileFound, c.mobile) << c.value;
  }
}

// A text with no readable number, including six digits alone, is returned as it came and no mobile
// is reported.
TEST(ContactNormalisers, PhonesWithoutANumberAreLeftAsTheyWere) {
  for (const char* value : {"", "面议", "请来电咨询", "518000"}) {
    const NormalisedPhones result = NormalisePhones(value);
    EXPECT_EQ(result.phones, value);
    EXPECT_EQ(result.mobileFound, "");
  }
}

// http is added when no scheme is given, and scheme and host are lower-cased while path and query
// keep their case. Full-width punctuation and surrounding blanks go, and one trailing slash is
// dropped.
TEST(ContactNormalisers, WebAddressGetsSchemeAndLowerCaseHost) {
  const struct {
    const char* value;
    const char* normalised;
  } cases[] = {
      {"www.Szled.cn", "http://www.szled.cn"},
      {"WWW.SZLED.CN/", "http://www.szled.cn"},
      {"HTTP://WWW.Szled.CN/Products/List.html", "http://www.szled.cn/Products/List.html"},
      {"https://Shop.Example.com/Item?ID=5", "https://shop.example.com/Item?ID=5"},
      {"http：／／www.szled.cn", "http://www.szled.cn"},
      {"  www.szled.cn  ", "http://www.szled.cn"},
      {"http://www.szled.cn/about/", "http://www.szled.cn/about"},
      {"http://中文.公司/", "http://中文.公司"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormaliseWebAddress(c.value), c.normalised) << c.value;
  }
  // Empty text, a bare word, an ftp address, blanks in place of dots and a host without a dot all
  // come back unchanged.
  for (const char* value : {"", "暂无", "ftp://files.example.com", "www szled cn", "localhost"}) {
    EXPECT_EQ(NormaliseWebAddress(value), value) << value;
  }
}

}  // namespace
}  // namespace qorvane::records
