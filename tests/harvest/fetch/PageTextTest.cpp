#include <gtest/gtest.h>

#include "harvest/fetch/PageText.h"

namespace qorvane::harvest {
namespace {

TEST(DecodePage, ChoosesTheEncodingByBmAndNeverEmptiesAPageForABadByte) {
  EXPECT_EQ(DecodePage("\xB9\xAB\xCB\xBE", 0), "公司");
  EXPECT_EQ(DecodePage("公司", 1), "公司");
  EXPECT_EQ(DecodePage("公\xFF司", 1), "公\xEF\xBF\xBD司");
  EXPECT_EQ(DecodePage("\xB9\xAB\xFF", 0), "公\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qorvane::harvest
