/*
 * Lays out a check box and a text box for each entry of kFields, then a load-date row, a new-only
 * box and the query and clear buttons, and reads the checked boxes back into a RecordQuery. Each
 * FieldBox keeps its spec's column name, so Query walks fields_ in table order with no lookup. The
 * query button only emits QueryRequested; the owner then calls Query to collect the conditions.
 * Clearing empties the texts but leaves the check boxes and dates as they are.
 */
#include "records/ui/QueryPanel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qorvane::ui {
namespace {

struct FieldSpec {
  const char* caption;
  const char* checkName;
  const char* textName;
  const char* column;
};

// Each row gives the caption, the check box name, the text box name and the column passed into the
// query; table order is grid row order.
constexpr FieldSpec kFields[] = {
    {"公司名称", "chkName", "edtComName", "name"},
    {"联 系 人", "chkLXR", "edtComLxr", "lxr"},
    {"职务", "chkZW", "edtComZW", "zw"},
    {"联系电话", "chkTel", "edtComTel", "tel"},
    {"手机", "chkMobile", "edtComMobile", "mobile"},
    {"传真号码", "chkFax", "edtComFax", "fax"},
    {"Email", "chkEmail", "edtComEmail", "email"},
    {"通信地址", "chkAddress", "edtComAddress", "address"},
    {"经营范围", "chkJYFW", "edtComJYFW", "jyfw"},
    {"数据来源", "chkSource", "edtComUrl", "notefrom"},
};

QDateEdit* MakeDatePicker(const char* name, QDate today, QWidget* parent) {
  auto* picker = new QDateEdit(today, parent);
  picker->setObjectName(QString::fromLatin1(name));
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  return picker;
}

// Qt::ISODate gives a four-digit year, then a two-digit month and day, joined by hyphens.
std::string DayText(const QDateEdit& picker) {
  return picker.date().toString(Qt::ISODate).toStdString();
}

}  // namespace

QueryPanel::QueryPanel(QDate today, QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  int row = 0;
  for (const FieldSpec& spec : kFields) {
    auto* check = new QCheckBox(QString::fromUtf8(spec.caption), this);
    check->setObjectName(QString::fromLatin1(spec.checkName));
    auto* text = new QLineEdit(this);
    text->setObjectName(QString::fromLatin1(spec.textName));
    grid->addWidget(check, row, 0);
    // The text box spans columns 1 to 3, lining up with the date row's start picker, its label and
    // its end picker.
    grid->addWidget(text, row, 1, 1, 3);
    fields_.push_back({check, text, spec.column});
    ++row;
  }

  loadTime_ = new QCheckBox(QStringLiteral("搜索时间"), this);
  loadTime_->setObjectName(QStringLiteral("chkLoadTime"));
  start_ = MakeDatePicker("dtStart", today, this);
  end_ = MakeDatePicker("dtEnd", today, this);
  grid->addWidget(loadTime_, row, 0);
  grid->addWidget(start_, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("至"), this), row, 2);
  grid->addWidget(end_, row, 3);
  ++row;

  newOnly_ = new QCheckBox(QStringLiteral("只看新数据"), this);
  newOnly_->setObjectName(QStringLiteral("chkNewOnly"));
  grid->addWidget(newOnly_, row, 0, 1, 4);
  ++row;

  auto* buttons = new QHBoxLayout();
  auto* query = new QPushButton(QStringLiteral("查询(&S)"), this);
  query->setObjectName(QStringLiteral("btnQuery"));
  auto* clear = new QPushButton(QStringLiteral("清空(&C)"), this);
  clear->setObjectName(QStringLiteral("BitBtn2"));
  buttons->addStretch();
  buttons->addWidget(query);
  buttons->addWidget(clear);
  grid->addLayout(buttons, row, 0, 1, 4);
  // The empty row below the buttons takes the spare height and keeps the fields at the top;
  // columns 1 and 3 take the spare width.
  grid->setRowStretch(row + 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  connect(query, &QPushButton::clicked, this, &QueryPanel::QueryRequested);
  connect(clear, &QPushButton::clicked, this, &QueryPanel::ClearTexts);
}

records::RecordQuery QueryPanel::Query() const {
  records::RecordQuery query;
  for (const FieldBox& field : fields_) {
    if (field.check->isChecked()) {
      // A checked box with empty text still adds a condition, with an empty value.
      query.fields.push_back({field.column, field.text->text().toStdString()});
    }
  }
  if (loadTime_->isChecked()) {
    // The range is added only while the time box is checked; a start after the end is passed on
    // unchanged.
    query.loadDates = records::LoadDateRange{DayText(*start_), DayText(*end_)};
  }
  query.newOnly = newOnly_->isChecked();
  return query;
}

void QueryPanel::ClearTexts() {
  for (const FieldBox& field : fields_) {
    // Only the field texts are cleared; the check boxes, dates and new-only box keep their state.
    field.text->clear();
  }
}

}  // namespace qorvane::ui
